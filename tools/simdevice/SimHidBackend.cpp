/*
 * Keeps the bus state of the single simulated HID interface and the list of open handles.
 * Enumerate and Open both ask OnBus, which ends a restart only when it is next asked, so the
 * device reappears only when someone looks. Open adds each handle to m_open, and the handle's
 * destructor removes it through Forget. Unplug and Restart walk that list to fail handles. They
 * take the backend's mutex before a handle's, so a handle calls Restart only after it has dropped
 * its own lock.
 */
#include "tools/simdevice/SimHidBackend.h"

#include <algorithm>

#include "tools/simdevice/SimHidDevice.h"

std::vector<HidDeviceInfo> SimHidBackend::Enumerate(std::uint16_t vendorId, std::uint16_t productId,
                                                    std::uint16_t version) {
    std::lock_guard lock(m_mutex);
    // All three ids must match exactly; any other query, or a device off the bus, yields an empty
    // list.
    if (!OnBus() || vendorId != kVendorId || productId != kProductId || version != kVersion) {
        return {};
    }
    return {HidDeviceInfo{m_path, kVendorId, kProductId, kVersion}};
}

std::unique_ptr<HidDevice> SimHidBackend::Open(const std::string& path, HidOpenError& error) {
    std::lock_guard lock(m_mutex);
    // A stale path, such as "sim-hid-0" after one restart, fails like an absent device; NoDevice
    // is checked before NoPermission.
    if (!OnBus() || path != m_path) {
        error = HidOpenError::NoDevice;
        return nullptr;
    }
    if (m_denied) {
        error = HidOpenError::NoPermission;
        return nullptr;
    }
    error = HidOpenError::None;
    auto handle = std::make_unique<SimHidDevice>(*this, m_device);
    m_open.push_back(handle.get());
    return handle;
}

bool SimHidBackend::OnBus() {
    // The delay is read here, not in Restart, so a delay set during a restart applies: answered at
    // t with a delay of 1000 ms, the first call at or after t+1000 ms clears the restart.
    if (m_restartedAt && Clock::now() >= *m_restartedAt + m_restartDelay) {
        m_restartedAt.reset();
        m_device.Log().Event("hid", "back on the bus as " + m_path);
    }
    return !m_unplugged && !m_restartedAt;
}

void SimHidBackend::Restart(SimHidDevice* from, Clock::time_point answered) {
    std::lock_guard lock(m_mutex);
    // The restarting handle is spared so it can still deliver its queued answer.
    for (SimHidDevice* handle : m_open) {
        if (handle != from) {
            handle->MarkGone();
        }
    }
    m_restartedAt = answered;
    if (!m_keepPath) {
        // Pre-increment, so the first restart gives "sim-hid-1".
        m_path = "sim-hid-" + std::to_string(++m_restarts);
    }
    m_device.Log().Event("hid", "restart: off the bus for " +
                                    std::to_string(m_restartDelay.count()) + " ms, back as " +
                                    m_path);
}

void SimHidBackend::Unplug() {
    {
        std::lock_guard lock(m_mutex);
        m_unplugged = true;
        for (SimHidDevice* handle : m_open) {
            handle->MarkGone();
        }
    }
    m_device.Log().Event("hid", "unplug");
}

void SimHidBackend::Replug() {
    {
        std::lock_guard lock(m_mutex);
        m_unplugged = false;
    }
    m_device.Log().Event("hid", "replug");
}

void SimHidBackend::DenyPermission(bool deny) {
    std::lock_guard lock(m_mutex);
    m_denied = deny;
}

void SimHidBackend::SetRestartDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(m_mutex);
    m_restartDelay = delay;
}

void SimHidBackend::SetKeepPathOnRestart(bool keep) {
    std::lock_guard lock(m_mutex);
    m_keepPath = keep;
}

std::string SimHidBackend::CurrentPath() const {
    std::lock_guard lock(m_mutex);
    return m_path;
}

void SimHidBackend::Forget(SimHidDevice* handle) {
    std::lock_guard lock(m_mutex);
    std::erase(m_open, handle);
}
