#include "tools/simdevice/SimHidBackend.h"

#include <algorithm>

#include "tools/simdevice/SimHidDevice.h"

std::vector<HidDeviceInfo> SimHidBackend::Enumerate(std::uint16_t vendorId, std::uint16_t productId,
                                                    std::uint16_t version) {
    std::lock_guard lock(m_mutex);
    if (m_unplugged || vendorId != kVendorId || productId != kProductId || version != kVersion) {
        return {};
    }
    return {HidDeviceInfo{std::string(kPath), kVendorId, kProductId, kVersion}};
}

std::unique_ptr<HidDevice> SimHidBackend::Open(const std::string& path, HidOpenError& error) {
    std::lock_guard lock(m_mutex);
    if (m_unplugged || path != kPath) {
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

void SimHidBackend::Forget(SimHidDevice* handle) {
    std::lock_guard lock(m_mutex);
    std::erase(m_open, handle);
}
