/*
 * Wraps hidapi behind the backend interface: construction and destruction pair hid_init with
 * hid_exit, Enumerate narrows hidapi's list to one vendor, product and release, and Open turns a
 * failed hid_open_path into a reason by trying the node itself.
 */
#include "device/HidapiBackend.h"

#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <unistd.h>

#include <cerrno>

#include "device/HidapiDevice.h"

namespace {

// Why the device node at path cannot be opened, found by opening it as hidapi
// would.
HidOpenError ClassifyOpenFailure(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    // A node that opens now failed inside hidapi for another reason, so it is reported as neither
    // missing nor forbidden.
    if (fd >= 0) {
        ::close(fd);
        return HidOpenError::Other;
    }
    switch (errno) {
        case EACCES:
        case EPERM:
            return HidOpenError::NoPermission;
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return HidOpenError::NoDevice;
        default:
            return HidOpenError::Other;
    }
}

}  // namespace

HidapiBackend::HidapiBackend() {
    hid_init();
}

HidapiBackend::~HidapiBackend() {
    hid_exit();
}

std::vector<HidDeviceInfo> HidapiBackend::Enumerate(std::uint16_t vendorId, std::uint16_t productId,
                                                    std::uint16_t version) {
    std::lock_guard lock(m_mutex);
    std::vector<HidDeviceInfo> found;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (const hid_device_info* d = list; d; d = d->next) {
        // Entries without a path are skipped, and the release must match exactly, so another
        // firmware release of the same product is not listed.
        if (d->path && d->vendor_id == vendorId && d->product_id == productId &&
            d->release_number == version) {
            found.push_back({d->path, d->vendor_id, d->product_id, d->release_number});
        }
    }
    hid_free_enumeration(list);
    return found;
}

std::unique_ptr<HidDevice> HidapiBackend::Open(const std::string& path, HidOpenError& error) {
    std::lock_guard lock(m_mutex);
    hid_device* handle = hid_open_path(path.c_str());
    if (!handle) {
        error = ClassifyOpenFailure(path);
        return nullptr;
    }
    error = HidOpenError::None;
    return std::make_unique<HidapiDevice>(handle);
}
