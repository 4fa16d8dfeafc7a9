#pragma once

#include <cstdint>

// Messages the link threads post to the main view.

// The link is lost; lParam says how (kLostSilence, kLostOffSubnet,
// kLostSerial). The view stops the worker and closes the link.
inline constexpr std::uint32_t WM_LINK_LOST = 0x49A;
inline constexpr std::intptr_t kLostSilence = 0;  // no (whole) reply, attempts used up
inline constexpr std::intptr_t kLostOffSubnet =
    2;                                           // TCP silence, no adapter on the module's subnet
inline constexpr std::intptr_t kLostSerial = 3;  // the serial port thread gave up

// The network watch found the Wi-Fi module reachable (it was not before).
inline constexpr std::uint32_t WM_NET_DEVICE_FOUND = 0x5F4;
