#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/ReachabilityProbe.h"
#include "wire/HidBackend.h"

// Nothing to link to, for views and dialogs shown without a device: no USB
// device, and the Wi-Fi module on no subnet, so nothing is ever probed.
class NoDevices final : public HidBackend {
public:
    std::vector<HidDeviceInfo> Enumerate(std::uint16_t, std::uint16_t, std::uint16_t) override {
        return {};
    }
    std::unique_ptr<HidDevice> Open(const std::string&, HidOpenError& error) override {
        error = HidOpenError::NoDevice;
        return nullptr;
    }
};

class NoModule final : public ReachabilityProbe {
public:
    bool IsOnDeviceSubnet(const std::string&) override { return false; }
    bool PingDevice(const std::string&, std::chrono::milliseconds,
                    const std::function<bool()>&) override {
        return false;
    }
};
