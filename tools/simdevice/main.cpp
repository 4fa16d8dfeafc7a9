// The simulated device as a program: its Wi-Fi module on the loopback
// address, for trying the desktop program without hardware.
//   simdevice [--port N] [--log FILE] [--seed S] [--refuse P] [--drop P]
//             [--corrupt P] [--delay P] [--delay-ms N]
// Port 0 (the default) lets the system pick one; the port is printed as
// "port N". Runs until SIGINT or SIGTERM.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/simdevice/SimDevice.h"
#include "tools/simdevice/SimTcpServer.h"
#include "tools/simdevice/WireLog.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "simdevice: %s\nusage: simdevice [--port N] [--log FILE] [--seed S] [--refuse P] "
                 "[--drop P] [--corrupt P] [--delay P] [--delay-ms N]\n",
                 why);
    return 2;
}

bool Probability(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out >= 0 && out <= 1;
}

bool Whole(const char* text, unsigned long high, unsigned long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoul(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && *text != '-' && out <= high;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long port = 0;
    std::string logPath;
    SimFaults faults;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) {
            return Usage("an option lacks its value");
        }
        const char* value = argv[++i];
        unsigned long n = 0;
        bool ok = true;
        if (name == "--log") {
            logPath = value;
        } else if (name == "--port") {
            ok = Whole(value, 65535, port);
        } else if (name == "--seed") {
            ok = Whole(value, 0xFFFFFFFFul, n);
            faults.seed = static_cast<std::uint32_t>(n);
        } else if (name == "--delay-ms") {
            ok = Whole(value, 600000, n);
            faults.delayBy = std::chrono::milliseconds(n);
        } else if (name == "--refuse") {
            ok = Probability(value, faults.refuse);
        } else if (name == "--drop") {
            ok = Probability(value, faults.drop);
        } else if (name == "--corrupt") {
            ok = Probability(value, faults.corrupt);
        } else if (name == "--delay") {
            ok = Probability(value, faults.delay);
        } else {
            return Usage("unknown option");
        }
        if (!ok) {
            return Usage("invalid value");
        }
    }

    // The signals are taken by sigwait below, never by a handler, so every
    // thread started from here on must not receive them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    WireLog log;
    if (!logPath.empty() && !log.OpenFile(logPath)) {
        return Usage("cannot open the log file");
    }
    SimDevice device(log);
    device.SetFaults(faults);
    SimTcpServer server(device);
    if (!server.Start(static_cast<std::uint16_t>(port))) {
        std::fprintf(stderr, "simdevice: cannot listen on 127.0.0.1:%lu\n", port);
        return 1;
    }
    std::printf("port %u\n", server.Port());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}
