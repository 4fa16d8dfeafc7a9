#pragma once

#include <cstdint>

// Messages the output page posts to itself for its keyboard walk: wParam the
// id of the edit with the focus (or a start id), lParam the direction.
inline constexpr std::uint32_t WM_FIELD_STEP = 0x6BC;
inline constexpr std::uint32_t WM_FIELD_NEXT_ROW = 0x6BD;
inline constexpr std::intptr_t kFieldForward = 39;   // VK_RIGHT
inline constexpr std::intptr_t kFieldBackward = 37;  // VK_LEFT
