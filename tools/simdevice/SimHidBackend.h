#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/simdevice/SimDevice.h"
#include "wire/HidBackend.h"

class SimHidDevice;

// The simulated device on an in-process HID bus: one interface with the
// device's vendor id, product id and version that the link code enumerates
// and opens like a real one. Every handle must be destroyed before the
// backend.
//
// After it has answered the apply step of a firmware update the device
// restarts: the handle that took the step delivers that answer, then fails
// like an unplugged one; the device is off the bus for the restart delay
// (measured from the answer, judged whenever it is enumerated or opened) and
// comes back under a new path, "sim-hid-1", "sim-hid-2", ..., where the
// update goes on.
class SimHidBackend final : public HidBackend {
public:
    static constexpr std::uint16_t kVendorId = 0x0483;
    static constexpr std::uint16_t kProductId = 0x5750;
    static constexpr std::uint16_t kVersion = 0x0200;
    static constexpr std::string_view kPath = "sim-hid-0";
    static constexpr std::chrono::milliseconds kRestartDelay{1000};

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

    // How long a restart keeps the device off the bus; a change reaches a
    // restart under way too.
    void SetRestartDelay(std::chrono::milliseconds delay);
    // A restarted device comes back under the path it had.
    void SetKeepPathOnRestart(bool keep);
    // The path the device is listed under (during a restart, the one it
    // comes back under).
    std::string CurrentPath() const;

private:
    using Clock = std::chrono::steady_clock;

    friend class SimHidDevice;
    void Forget(SimHidDevice* handle);
    // The device restarts through `from`, whose answer goes out at
    // `answered`; every other handle fails at once.
    void Restart(SimHidDevice* from, Clock::time_point answered);
    // Under m_mutex: whether the device is on the bus now; notes its return.
    bool OnBus();

    SimDevice& m_device;
    mutable std::mutex m_mutex;  // guards the fields below
    bool m_unplugged = false;
    bool m_denied = false;
    std::string m_path{kPath};
    int m_restarts = 0;
    bool m_keepPath = false;
    std::chrono::milliseconds m_restartDelay{kRestartDelay};
    std::optional<Clock::time_point> m_restartedAt;  // while off the bus for a restart
    std::vector<SimHidDevice*> m_open;
};
