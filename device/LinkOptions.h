#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where the links go. Every address, port and path can be overridden, first
// by the environment, then by the command line, so tests and a person trying
// the simulated device never reach a real network.
struct LinkOptions {
    // The Wi-Fi module's address and TCP port.
    std::string deviceAddress = "192.168.4.1";
    std::uint16_t devicePort = 8899;
    // A serial port to link through instead of USB or TCP; empty for none.
    std::string serialPort;
    // Folder of the per-device-path lock files; empty: $XDG_RUNTIME_DIR or /tmp.
    std::string lockDir;

    // VELTRO_DEVICE_ADDRESS, VELTRO_DEVICE_PORT, VELTRO_SERIAL_PORT, VELTRO_LOCK_DIR.
    void ApplyEnvironment();
    // --device-address A, --device-port N, --serial-port P, --lock-dir D (also
    // written --name=value). Returns the arguments it did not take; error
    // receives a message when an option lacks its value or a port is invalid.
    std::vector<std::string> ApplyArguments(const std::vector<std::string>& args,
                                            std::string& error);

    // The options and variables above for --help: one line each, with its
    // default.
    static std::string Usage();
};

// The options of this process, set once at start-up.
LinkOptions& TheLinkOptions();
