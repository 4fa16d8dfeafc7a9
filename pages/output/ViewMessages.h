#pragma once

#include <cstdint>

class MessageTarget;

// What the output page, the output strips and the view's own parts post to
// the main view (g_pNotifyView), beside the controls' notifications
// (ControlMessages.h), the input-mix page's and master strip's
// (pages/input/MixMessages.h) and the link's (the link controller's). wParam
// is an output (0..11) or a control, lParam the new value, unless a line
// says otherwise.

// Output strip: on byte, select, raw gain, polarity, delay steps.
inline constexpr std::uint32_t WM_STRIP_MUTE = 0x4CA;
inline constexpr std::uint32_t WM_STRIP_SELECT = 0x4CB;
inline constexpr std::uint32_t WM_STRIP_LEVEL = 0x4CE;
inline constexpr std::uint32_t WM_STRIP_POLARITY = 0x4CF;
inline constexpr std::uint32_t WM_STRIP_DELAY = 0x4D0;
// Output strip: mix input k (1..16) switched on or off is FIRST + k - 1.
inline constexpr std::uint32_t WM_STRIP_MIX_INPUT_FIRST = 0x4D1;
// Output strip: a speaker-position code (0..30) chosen.
inline constexpr std::uint32_t WM_STRIP_POSITION = 0x4E1;
// Delay dialog: an output's mix follows a position code.
inline constexpr std::uint32_t WM_APPLY_POSITION_MIX = 0x4E2;
// Output strip: a raw phase angle.
inline constexpr std::uint32_t WM_STRIP_PHASE_ANGLE = 0x4E3;
// Output page: page 2 is to be selected.
inline constexpr std::uint32_t WM_SELECT_THIRD_PAGE = 0x52D;
// The view to itself after a preset file was read: apply its lock state.
inline constexpr std::uint32_t WM_APPLY_LOCK_STATE = 0x5F5;
// The view to itself: the connect button's menu is to be shown.
inline constexpr std::uint32_t WM_SHOW_LINK_MENU = 0x5F6;

// The main view's receiver, set before any page is made (null before the
// view starts and after it goes). GUI thread.
extern MessageTarget* g_pNotifyView;
