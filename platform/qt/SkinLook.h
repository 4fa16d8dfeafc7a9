#pragma once

#include <QPalette>

class QStyleOption;
class QWidget;

// How a skinned control shows its enabled state. A control shows its
// disabled look only when it was disabled itself: a disabled ancestor (the
// main view while a transfer runs) blocks the control's input and leaves its
// face as it was. Qt disables the children of a disabled widget, so a
// control's paint asks these instead of isEnabled() and palette().

// True when the control itself was disabled.
bool ShowsDisabled(const QWidget& control);
// The control's palette in the colour group it shows: the disabled group
// only when the control itself was disabled.
QPalette ShownPalette(const QWidget& control);
// Puts a style option made from the control (initFrom, initStyleOption)
// into the state the control shows.
void ShowOwnState(const QWidget& control, QStyleOption& option);
