#pragma once

#include <cstdint>

// Notifications from the controls to their owners.

// Sent: wParam the control id (notification code 0), lParam 0. Buttons send it
// for a click, a fader for a press.
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
// Posted by a delay spin right after its WM_COMMAND: wParam the spin's id,
// lParam the step's delta.
inline constexpr std::uint32_t WM_DELAY_SPIN_STEP = 0x84C;

// Posted by a fader: wParam the control id, lParam the raw position. MOVING
// while a drag changes the position (at most every 50 ms) and when the fader
// gains the focus; MOVED on release, after a key and after a wheel message.
inline constexpr std::uint32_t WM_SLIDER_MOVING = 0x28D1;
inline constexpr std::uint32_t WM_SLIDER_MOVED = 0x28D2;

// Posted by a combo button: wParam the list id, lParam the item index.
inline constexpr std::uint32_t WM_COMBO_SELECT = 0x722;

// Sent by the skinned buttons, the fader and the combo button while their
// move-notify option is on: wParam the mouse key flags (MK_*), lParam the
// control id.
inline constexpr std::uint32_t WM_CTRL_MOUSEMOVE = 0x65A;

// Posted by the bitmap button with control id 2830: wParam one of the three
// mouse codes below, lParam 0.
inline constexpr std::uint32_t WM_BITBUTTON_MOUSE = 0x4DC;
inline constexpr int kLinkGroupButtonId = 2830;
inline constexpr std::intptr_t WM_LBUTTONDOWN = 0x201;    // a single click
inline constexpr std::intptr_t WM_LBUTTONDBLCLK = 0x203;  // a double click
inline constexpr std::intptr_t WM_RBUTTONDOWN = 0x204;    // a right press

// Posted by an XP button in auto-repeat mode every 80 ms while held: wParam
// the control id, lParam the repeat count.
inline constexpr std::uint32_t WM_XPBUTTON_REPEAT = 0x52D;

// Mouse key flags of WM_CTRL_MOUSEMOVE.
inline constexpr std::intptr_t MK_LBUTTON = 0x01;
inline constexpr std::intptr_t MK_RBUTTON = 0x02;
inline constexpr std::intptr_t MK_SHIFT = 0x04;
inline constexpr std::intptr_t MK_CONTROL = 0x08;
inline constexpr std::intptr_t MK_MBUTTON = 0x10;

// Posted by a skinned region button in auto-repeat mode every 200 ms while
// the left button holds it: wParam the control id, lParam its repeat value.
// Only the button's own owner gets it: the number means something else to
// the main view.
inline constexpr std::uint32_t WM_SKIN_REPEAT = 0x52C;
// Posted by a checked radio-kind skinned region button to the other buttons
// of its group, which then uncheck themselves.
inline constexpr std::uint32_t WM_SKIN_RADIO_UNCHECK = 0x410;
