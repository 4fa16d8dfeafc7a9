// The simulated device as a program: its Wi-Fi module on the loopback
// address, for trying the desktop program without hardware. `simdevice
// --help` lists the options (SimCommandLine). Runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <span>

#include "tools/simdevice/SimCommandLine.h"
#include "tools/simdevice/SimDevice.h"
#include "tools/simdevice/SimTcpServer.h"
#include "tools/simdevice/WireLog.h"

int main(int argc, char** argv) {
    SimOptions options;
    const std::span<const char* const> args(argv + 1, static_cast<std::size_t>(argc - 1));
    if (const auto status = ReadSimOptions(args, options, std::cout, std::cerr)) {
        return *status;
    }

    // The signals are taken by sigwait below, never by a handler, so every
    // thread started from here on must not receive them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    WireLog log;
    if (!options.logPath.empty() && !log.OpenFile(options.logPath)) {
        std::cerr << "simdevice: cannot open the log file\n" << SimUsage();
        return 2;
    }
    SimDevice device(log);
    device.SetFaults(options.faults);
    for (const SimOptions::StepFault& f : options.stepFaults) {
        device.SetFirmwareFault(f.step, f.kind, f.times);
    }
    SimTcpServer server(device);
    if (!server.Start(options.port)) {
        std::fprintf(stderr, "simdevice: cannot listen on 127.0.0.1:%u\n", options.port);
        return 1;
    }
    std::printf("port %u\n", server.Port());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}
