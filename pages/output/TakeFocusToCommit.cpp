/*
 * Moves the focus to holder on a left press, or on Return, Enter, Escape, Tab or Backtab. An edit
 * inside holder then loses the focus and commits its text. Any other event does nothing.
 */
#include "pages/output/TakeFocusToCommit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

void TakeFocusToCommit(QWidget& holder, const QEvent& event) {
    if (event.type() == QEvent::MouseButtonPress &&
        static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton) {
        // A pressed edit loses the focus (and commits) before its press
        // gives it back.
        holder.setFocus(Qt::MouseFocusReason);
        return;
    }
    if (event.type() != QEvent::KeyPress) {
        return;
    }
    switch (static_cast<const QKeyEvent&>(event).key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Tab and Backtab also land on holder itself, not on the next control.
            holder.setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
}
