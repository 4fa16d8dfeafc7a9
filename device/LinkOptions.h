#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Where the links go. Every address, port and path can be overridden, first
// by the environment, then by the command line, so tests and a person trying
// the simulated device never reach a real network.
//
// The Wi-Fi module's address and port are set at start-up and may change
// while the program runs (the advanced window applies the user's, a reset
// of the module brings back the start-up ones) while the network watch and
// the link worker read them: they are read as copies under a mutex. The
// serial port and the lock folder are set at start-up only.
class LinkOptions {
public:
    // The module's address and port as one pair.
    struct Endpoint {
        std::string address;
        std::uint16_t port = 0;
    };

    LinkOptions() = default;
    LinkOptions(const LinkOptions&) = delete;
    LinkOptions& operator=(const LinkOptions&) = delete;

    // A serial port to link through instead of USB or TCP; empty for none.
    std::string serialPort;
    // Folder of the per-device-path lock files; empty: $XDG_RUNTIME_DIR or /tmp.
    std::string lockDir;

    // The module's address and port now. Any thread.
    std::string DeviceAddress() const;
    std::uint16_t DevicePort() const;
    Endpoint DeviceEndpoint() const;
    // The address and port the links use from now on. Any thread.
    void SetDeviceEndpoint(std::string address, std::uint16_t port);

    // The start-up address or port: the link's from now on, and the one a
    // reset of the module brings back.
    void SetStartAddress(std::string address);
    void SetStartPort(std::uint16_t port);
    Endpoint StartEndpoint() const;
    // The start-up address and port become the link's again.
    void RestoreStartEndpoint();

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

private:
    mutable std::mutex m_mutex;  // guards the two endpoints below
    Endpoint m_current{"192.168.4.1", 8899};
    Endpoint m_start{"192.168.4.1", 8899};
};

// The options of this process, set at start-up.
LinkOptions& TheLinkOptions();
