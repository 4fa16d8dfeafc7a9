#pragma once

#include <string>

#include "device/ReachabilityProbe.h"

// The system's adapters (getifaddrs) and its ping command, judged by the
// exit status. The command runs from an argument vector, never a shell, and
// only for a valid IPv4 address.
class SystemReachabilityProbe final : public ReachabilityProbe {
public:
    // command: the program to run as ping (found on PATH).
    explicit SystemReachabilityProbe(std::string command = "ping")
        : m_command(std::move(command)) {}

    bool IsOnDeviceSubnet(const std::string& address) override;
    bool PingDevice(const std::string& address, std::chrono::milliseconds limit,
                    const std::function<bool()>& cancelled) override;

private:
    std::string m_command;
};
