/*
 * Wraps the simulated HID bus. When paths is 2 or more, enumeration repeats the first device found
 * under "usb1" to "usbN", and opening any of those reaches the device at its current path. Every
 * requested path is recorded under the mutex.
 */
#include "tests/support/simlink/MultiPathBus.h"

#include "tools/simdevice/SimHidBackend.h"

std::vector<HidDeviceInfo> MultiPathBus::Enumerate(std::uint16_t vendorId, std::uint16_t productId,
                                                   std::uint16_t version) {
    std::vector<HidDeviceInfo> found = m_sim.Enumerate(vendorId, productId, version);
    // Reads paths once, so the check and the loop agree even if a test changes it meanwhile.
    const int count = paths;
    if (found.empty() || count < 2) {
        return found;
    }
    std::vector<HidDeviceInfo> out;
    for (int i = 1; i <= count; ++i) {
        out.push_back(found.front());
        out.back().path = "usb" + std::to_string(i);
    }
    return out;
}

std::unique_ptr<HidDevice> MultiPathBus::Open(const std::string& path, HidOpenError& error) {
    {
        std::lock_guard lock(m_mutex);
        m_opened.push_back(path);
    }
    return m_sim.Open(paths < 2 ? path : m_sim.CurrentPath(), error);
}

std::vector<std::string> MultiPathBus::Opened() const {
    std::lock_guard lock(m_mutex);
    return m_opened;
}
