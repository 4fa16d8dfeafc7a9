#pragma once

#include <cstdint>

// Messages the output page posts to itself for its keyboard walk: wParam the
// id of the edit with the focus (or a start id), lParam the direction.
inline constexpr std::uint32_t WM_FIELD_STEP = 0x6BC;
inline constexpr std::uint32_t WM_FIELD_NEXT_ROW = 0x6BD;
inline constexpr std::intptr_t kFieldForward = 39;   // VK_RIGHT
inline constexpr std::intptr_t kFieldBackward = 37;  // VK_LEFT

// To the output page: the link-group dialog's apply (wParam the master
// output; lParam 0 a new group, 1 a join), and the copy of one output into
// another for its position (wParam source, lParam target).
inline constexpr std::uint32_t WM_LINK_GROUP_APPLY = 0x52E;
inline constexpr std::uint32_t WM_POSITION_COPY = 0x4CD;
