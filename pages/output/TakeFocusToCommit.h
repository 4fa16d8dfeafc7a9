#pragma once

class QEvent;
class QWidget;

// An event on its way to a child of holder: a left press, or a key that ends
// typing (Return, Enter, Escape, Tab, Backtab), gives holder the focus first,
// so that the focused edit loses it and commits; the event still goes on.
void TakeFocusToCommit(QWidget& holder, const QEvent& event);
