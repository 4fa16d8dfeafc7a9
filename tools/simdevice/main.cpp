// The simulated device as a program: its Wi-Fi module on the loopback
// address, for trying the desktop program without hardware.
//   simdevice [--port N] [--log FILE] [--seed S] [--refuse P] [--drop P]
//             [--corrupt P] [--delay P] [--delay-ms N]
//             [--fw-refuse STEP[:TIMES]] [--fw-silent STEP[:TIMES]]
// Port 0 (the default) lets the system pick one; the port is printed as
// "port N". Runs until SIGINT or SIGTERM.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/simdevice/SimDevice.h"
#include "tools/simdevice/SimTcpServer.h"
#include "tools/simdevice/WireLog.h"
#include "wire/FirmwareSteps.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "simdevice: %s\n"
                 "usage: simdevice [--port N] [--log FILE] [--seed S] [--refuse P] [--drop P]\n"
                 "                 [--corrupt P] [--delay P] [--delay-ms N]\n"
                 "                 [--fw-refuse STEP[:TIMES]] [--fw-silent STEP[:TIMES]]\n"
                 "  P is a probability (0..1) for every reply.\n"
                 "  --fw-refuse / --fw-silent: the next TIMES frames (default 1, -1 every one)\n"
                 "  of firmware step STEP (0x36..0x3C, hex or decimal) are refused or go\n"
                 "  unanswered, and change nothing; repeat for more steps.\n",
                 why);
    return 2;
}

struct StepFault {
    int step = 0;
    SimFirmwareFault kind = SimFirmwareFault::Refuse;
    int times = 1;
};

// STEP[:TIMES], the step in hex (0x3A) or decimal.
bool ParseStepFault(const char* text, SimFirmwareFault kind, StepFault& out) {
    const std::string_view s = text;
    const bool hex = s.starts_with("0x") || s.starts_with("0X");
    char* end = nullptr;
    errno = 0;
    const long step = std::strtol(text, &end, hex ? 16 : 10);
    if (end == text || errno != 0 || !IsFirmwareStep(step)) {
        return false;
    }
    out = StepFault{static_cast<int>(step), kind, 1};
    if (*end == '\0') {
        return true;
    }
    if (*end != ':') {
        return false;
    }
    const char* count = end + 1;
    const long times = std::strtol(count, &end, 10);
    if (end == count || *end != '\0' || errno != 0 || times < -1 || times == 0 || times > 1000000) {
        return false;
    }
    out.times = static_cast<int>(times);
    return true;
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
    std::vector<StepFault> stepFaults;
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
        } else if (name == "--fw-refuse" || name == "--fw-silent") {
            StepFault fault;
            const auto kind =
                name == "--fw-refuse" ? SimFirmwareFault::Refuse : SimFirmwareFault::Silent;
            ok = ParseStepFault(value, kind, fault);
            stepFaults.push_back(fault);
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
    for (const StepFault& f : stepFaults) {
        device.SetFirmwareFault(f.step, f.kind, f.times);
    }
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
