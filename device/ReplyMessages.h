#pragma once

#include <cstdint>

// Messages the reply side posts to its owner (the main view). wParam and
// lParam as noted; 0 otherwise.

// An output record 11 was stored into the live image; wParam = reply's slot.
inline constexpr std::uint32_t WM_DEVICE_PRESET_READ = 0x46E;
// Output record 11 of stored slot 6 was stored; wParam = 6.
inline constexpr std::uint32_t WM_DEVICE_ALL_PRESETS_READ = 0x46F;
// System index 8, 18 or 64 was stored.
inline constexpr std::uint32_t WM_DEVICE_SYSTEM_READ = 0x470;
// A status reply was stored; lParam = its payload length.
inline constexpr std::uint32_t WM_DEVICE_STATUS = 0x471;
// The reply to the last packet of a bulk write (lParam 1) or read (lParam 0).
inline constexpr std::uint32_t WM_TRANSFER_DONE = 0x496;
// The firmware update is over; lParam = kUpdateDoneCode when the end step was
// answered.
inline constexpr std::uint32_t WM_UPDATE_DONE = 0x497;
inline constexpr std::intptr_t kUpdateDoneCode = 57;
// ... or its end step went out and nothing answered it.
inline constexpr std::intptr_t kUpdateUnconfirmedCode = 58;
// ... or it ended after a step whose answer was lost went out again, so the
// device may hold part of the image twice: the update failed.
inline constexpr std::intptr_t kUpdateInDoubtCode = 59;
// A data reply with no payload: the device needs new firmware.
inline constexpr std::uint32_t WM_DEVICE_EMPTY_REPLY = 0x4A0;
// The version label was stored.
inline constexpr std::uint32_t WM_DEVICE_VERSION = 0x4A1;
// The Wi-Fi module's factory reset was answered; lParam 1 done, 0 refused.
inline constexpr std::uint32_t WM_WIFI_RESET_DONE = 0x52C;
// The device took its factory reset (system index 96): what the program
// holds of it is stale.
inline constexpr std::uint32_t WM_DEVICE_RESET_DONE = 0x4A3;
