#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "device/ReachabilityProbe.h"

// The network adapters and the ping, faked for the Wi-Fi module on loopback:
// loopback is the module's subnet and answers unless a test says otherwise.
// An address off loopback is never judged reachable, so nothing can connect
// to it; it is counted in strays.
class LoopbackProbe final : public ReachabilityProbe {
public:
    bool IsOnDeviceSubnet(const std::string& address) override;
    // Pings answer at once; while hang is set a ping runs until abandoned.
    bool PingDevice(const std::string& address, std::chrono::milliseconds limit,
                    const std::function<bool()>& cancelled) override;

    std::atomic<bool> onSubnet{true};
    std::atomic<bool> answers{true};
    std::atomic<bool> hang{false};
    std::atomic<int> pings{0};   // of loopback
    std::atomic<int> strays{0};  // questions about an address off loopback

private:
    bool Stray(const std::string& address);
};
