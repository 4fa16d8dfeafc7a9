#pragma once

#include <cstdint>

// Messages of the input page. To the page, posted: WM_INPUT_MODE_PICK from
// its mode strip (wParam 0, lParam the mode 0..5 clicked), and
// WM_INPUT_SELECT_MODE (lParam a mode, taken without a word to the device;
// nothing posts it). WM_INPUT_MODE_SYNC, shared with the level page, is in
// pages/output/InputPageTarget.h.
inline constexpr std::uint32_t WM_INPUT_MODE_PICK = 0x591;
inline constexpr std::uint32_t WM_INPUT_SELECT_MODE = 0x658;
