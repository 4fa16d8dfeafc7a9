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

// The response graph to its owner. CHANGED: wParam the handle (0..30 a band,
// 31 the high-pass, 32 the low-pass), lParam the source code of the channel
// it changed (0x300 + output, a music input's index, 0x100 + microphone, 0
// the effect block). KILLFOCUS: (0, 0) when the graph loses the focus.
// SELECT_HANDLE: (handle, source code); nothing posts it.
inline constexpr std::uint32_t WM_GRAPH_CHANGED = 0x464;
inline constexpr std::uint32_t WM_GRAPH_KILLFOCUS = 0x465;
inline constexpr std::uint32_t WM_GRAPH_SELECT_HANDLE = 0x466;
inline constexpr std::intptr_t kOutputSourceCode = 0x300;

// A delay-unit panel to its parent page, the master strip to the view:
// wParam the sender's control id, lParam the unit.
inline constexpr std::uint32_t WM_DELAY_UNIT = 0x2359;
inline constexpr std::intptr_t kUnitMs = 1;
inline constexpr std::intptr_t kUnitCm = 2;
inline constexpr std::intptr_t kUnitInch = 3;
