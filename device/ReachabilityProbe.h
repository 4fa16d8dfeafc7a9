#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

// Whether the Wi-Fi module can be reached: an adapter on its subnet and an
// answer to a ping. The system's adapters and ping command in the program;
// tests put in a fake, so nothing but loopback is ever probed.
class ReachabilityProbe {
public:
    virtual ~ReachabilityProbe() = default;

    // A local IPv4 adapter lies on the subnet of address.
    virtual bool IsOnDeviceSubnet(const std::string& address) = 0;
    // address answered one ping within limit. cancelled is asked every few
    // milliseconds; once it says yes the ping is abandoned (no answer).
    virtual bool PingDevice(const std::string& address, std::chrono::milliseconds limit,
                            const std::function<bool()>& cancelled) = 0;
};

// address is a dotted IPv4 address (four decimal octets), nothing else.
bool IsIpv4Address(std::string_view address);
// The adapter (address, mask, dotted text) and the device share a subnet:
// the bits the mask keeps agree. A zero or unreadable mask never matches.
int IsSameSubnet(std::string_view mask, std::string_view adapter, std::string_view device);
