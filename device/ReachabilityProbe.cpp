#include "device/ReachabilityProbe.h"

#include <arpa/inet.h>

namespace {

bool ParseIpv4(std::string_view text, in_addr& out) {
    // Copied because inet_pton needs a NUL-terminated string, which a string_view need not be.
    const std::string s(text);
    return ::inet_pton(AF_INET, s.c_str(), &out) == 1;
}

}  // namespace

bool IsIpv4Address(std::string_view address) {
    in_addr parsed{};
    return ParseIpv4(address, parsed);
}

int IsSameSubnet(std::string_view mask, std::string_view adapter, std::string_view device) {
    in_addr m{}, a{}, d{};
    if (!ParseIpv4(mask, m) || !ParseIpv4(adapter, a) || !ParseIpv4(device, d) || m.s_addr == 0) {
        return 0;
    }
    return (a.s_addr & m.s_addr) == (d.s_addr & m.s_addr) ? 1 : 0;
}
