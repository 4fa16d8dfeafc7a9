#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "wire/HidBackend.h"

class SimHidBackend;

// The simulated device's bus as if `paths` devices of the kind were plugged
// in. With one the device is listed under its own path (which changes when
// it restarts); with more, under "usb1", "usb2", ..., each of which opens the
// device under its current path. Remembers the path every open asked for.
// Any thread.
class MultiPathBus final : public HidBackend {
public:
    explicit MultiPathBus(SimHidBackend& sim) : m_sim(sim) {}

    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId,
                                         std::uint16_t version) override;
    std::unique_ptr<HidDevice> Open(const std::string& path, HidOpenError& error) override;

    // The paths asked for, oldest first.
    std::vector<std::string> Opened() const;

    std::atomic<int> paths{1};

private:
    SimHidBackend& m_sim;
    mutable std::mutex m_mutex;  // guards m_opened (the worker reopens too)
    std::vector<std::string> m_opened;
};
