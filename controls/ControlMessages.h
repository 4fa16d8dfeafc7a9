#pragma once

#include <cstdint>

// Notifications from the controls to their owners.

// Sent: wParam the control id (notification code 0), lParam 0.
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
// Posted by a delay spin right after its WM_COMMAND: wParam the spin's id,
// lParam the step's delta.
inline constexpr std::uint32_t WM_DELAY_SPIN_STEP = 0x84C;
