#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wire/HidDevice.h"

// One HID interface found by enumeration.
struct HidDeviceInfo {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t version = 0;
};

// Why an open failed; the user is told different things for each.
enum class HidOpenError {
    None,
    NoDevice,      // the path is not (or no longer) present
    NoPermission,  // present, but this user may not open it (udev rule missing)
    Other,
};

// Where a backend's device nodes appear: a folder and the start of their
// names.
struct HidNodePlace {
    std::string folder;
    std::string prefix;
};

// Access to the HID devices of the system: hidapi for real devices, the
// simulated device in tests.
class HidBackend {
public:
    virtual ~HidBackend() = default;

    // Where arrivals and removals can be watched for; none when they can
    // only be found by enumerating again.
    virtual std::optional<HidNodePlace> NodePlace() const { return std::nullopt; }

    // The present interfaces whose vendor id, product id and version number
    // all match, in enumeration order.
    virtual std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId,
                                                 std::uint16_t version) = 0;
    // Opens path for reading and writing; nullptr with the reason in error.
    virtual std::unique_ptr<HidDevice> Open(const std::string& path, HidOpenError& error) = 0;
};
