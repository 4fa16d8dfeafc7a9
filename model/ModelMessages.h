#pragma once

#include <cstdint>

// Messages the channel model posts to its owner's MessageTarget.

// The change poller renamed the live preset "Custom" (wParam 0, lParam 0).
inline constexpr std::uint32_t WM_PRESET_NAME_CUSTOM = 0x4A2;
