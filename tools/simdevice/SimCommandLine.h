#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "tools/simdevice/SimFaults.h"
#include "tools/simdevice/SimFirmware.h"

// The simulated device program's command line: the port, the wire log, and
// the faults of its replies.
struct SimOptions {
    struct StepFault {
        int step = 0;
        SimFirmwareFault kind = SimFirmwareFault::Refuse;
        int times = 1;
    };

    std::uint16_t port = 0;  // 0: the system picks one
    std::string logPath;
    SimFaults faults;
    std::vector<StepFault> stepFaults;
};

// Reads the arguments after the program's name into options. Returns the
// program's exit status when it is to end now: 0 after --help or -h (the
// usage on out), 2 for a wrong argument (what is wrong and the usage on
// err); nullopt when the device is to run.
std::optional<int> ReadSimOptions(std::span<const char* const> args, SimOptions& options,
                                  std::ostream& out, std::ostream& err);

// The usage text, one option a line.
std::string SimUsage();
