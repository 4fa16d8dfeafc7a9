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

// The main view's own link messages.
// The start-up connect, posted once the message loop runs.
inline constexpr std::uint32_t WM_CONNECT_USB = 0x49C;
// Stops the network watch after a network connect.
inline constexpr std::uint32_t WM_STOP_PING_WATCH = 0x49D;
// The network link of a firmware update could not be opened.
inline constexpr std::uint32_t WM_NET_UPDATE_FAILED = 0x49E;
// A matching USB interface arrived or left; the HID watch keeps the changes.
inline constexpr std::uint32_t WM_DEVICECHANGE = 0x219;
