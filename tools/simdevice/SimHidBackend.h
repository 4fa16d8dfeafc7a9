#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "device/HidBackend.h"
#include "tools/simdevice/SimDevice.h"

class SimHidDevice;

// The simulated device on an in-process HID bus: one interface with the
// device's vendor id, product id and version that the link code enumerates
// and opens like a real one. Every handle must be destroyed before the
// backend.
class SimHidBackend final : public HidBackend {
public:
    static constexpr std::uint16_t kVendorId = 0x0483;
    static constexpr std::uint16_t kProductId = 0x5750;
    static constexpr std::uint16_t kVersion = 0x0200;
    static constexpr std::string_view kPath = "sim-hid-0";

    explicit SimHidBackend(SimDevice& device) : m_device(device) {}

    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId,
                                         std::uint16_t version) override;
    std::unique_ptr<HidDevice> Open(const std::string& path, HidOpenError& error) override;

    // The device leaves the bus: enumeration no longer lists it, opens fail
    // with NoDevice, and open handles fail (a read under way returns Error at
    // once) until Replug.
    void Unplug();
    void Replug();
    // Opens fail with NoPermission while set, like a device node without
    // access rights.
    void DenyPermission(bool deny);

private:
    friend class SimHidDevice;
    void Forget(SimHidDevice* handle);

    SimDevice& m_device;
    std::mutex m_mutex;  // guards the fields below
    bool m_unplugged = false;
    bool m_denied = false;
    std::vector<SimHidDevice*> m_open;
};
