#pragma once

#include <mutex>

#include "wire/HidBackend.h"

// The system's HID devices through hidapi on hidraw. A device node the user
// may not open (no udev rule) is told apart from a missing one.
class HidapiBackend final : public HidBackend {
public:
    HidapiBackend();
    ~HidapiBackend() override;
    HidapiBackend(const HidapiBackend&) = delete;
    HidapiBackend& operator=(const HidapiBackend&) = delete;

    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId,
                                         std::uint16_t version) override;
    std::unique_ptr<HidDevice> Open(const std::string& path, HidOpenError& error) override;
    // hidraw's nodes.
    std::optional<HidNodePlace> NodePlace() const override {
        return HidNodePlace{"/dev", "hidraw"};
    }

private:
    std::mutex m_mutex;  // hidapi's enumeration and open keep global state
};
