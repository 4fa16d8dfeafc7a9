#pragma once

#include <cstdint>

#include "pages/output/OutputMessages.h"  // WM_DELAY_UNIT

// What the input-mix columns tell their page, and what the page and the
// master gain strip post to the main view. All are posted.

// Column to page. WM_MIX_ROW_HIGHLIGHT: wParam the row to highlight (1..16,
// 0 none). WM_MIX_STRIP_SELECT: wParam the column's output, pressed while
// another output is the current one. WM_MIX_STRIP_VALUE: wParam the address
// of the column's MixRowRef, lParam the row's new level 0..100.
inline constexpr std::uint32_t WM_MIX_ROW_HIGHLIGHT = 0x235C;
inline constexpr std::uint32_t WM_MIX_STRIP_SELECT = 0x235D;
inline constexpr std::uint32_t WM_MIX_STRIP_VALUE = 0x235E;

// Page to view, with the column's wParam and lParam unchanged: a level
// change (the view switches the output strip's input on or off) and the
// selection of an output.
inline constexpr std::uint32_t WM_MIX_STRIP_SWITCH = 0x235F;
inline constexpr std::uint32_t WM_MIX_SELECT_CHANNEL = 0x2360;

// Master gain strip to view, wParam the strip's id. WM_MASTER_LEVEL_CHANGED:
// lParam the level 0..66 (the view reads the strip's fader instead).
// WM_DELAY_UNIT (OutputMessages.h): lParam 1 ms, 2 cm, 3 inch (the view has
// no handler).
// WM_SHOW_MIX_PAGE: lParam 1 the mix page, 0 the output page.
inline constexpr std::uint32_t WM_MASTER_LEVEL_CHANGED = 0x2358;
inline constexpr std::uint32_t WM_SHOW_MIX_PAGE = 0x235A;

// The output and row of a column's last level change. Each column keeps one
// for its whole life; its address travels as wParam, and the view reads
// through it when it handles the message, so it sees the latest change.
struct MixRowRef {
    int output = 0;  // 0..11
    int row = 0;     // 1..16, 0 before the first change
};
