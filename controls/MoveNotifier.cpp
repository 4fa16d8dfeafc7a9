/*
 * Turns Qt mouse state into MK_* flags and reports a pointer move to the owner only when its
 * integer point changes.
 */
#include "controls/MoveNotifier.h"

#include <QMouseEvent>

#include "controls/ControlMessages.h"
#include "platform/core/MessageTarget.h"

std::intptr_t MouseKeyFlags(const QMouseEvent& event) {
    const Qt::MouseButtons buttons = event.buttons();
    const Qt::KeyboardModifiers keys = event.modifiers();
    std::intptr_t flags = 0;
    flags |= buttons & Qt::LeftButton ? MK_LBUTTON : 0;
    flags |= buttons & Qt::RightButton ? MK_RBUTTON : 0;
    flags |= buttons & Qt::MiddleButton ? MK_MBUTTON : 0;
    flags |= keys & Qt::ShiftModifier ? MK_SHIFT : 0;
    flags |= keys & Qt::ControlModifier ? MK_CONTROL : 0;
    return flags;
}

bool MoveNotifier::IsNewPoint(QPoint at) {
    // An empty m_last makes the first point new. While the option is off, m_last is not updated,
    // so after it is turned back on the comparison is against the last point seen while it was on.
    if (!m_on || m_last == at) {
        return false;
    }
    m_last = at;
    return true;
}

void MoveNotifier::Send(MessageTarget* owner, int id, std::intptr_t keyFlags) {
    if (owner) {
        owner->SendMessage(WM_CTRL_MOUSEMOVE, keyFlags, id);
    }
}

void MoveNotifier::Notify(MessageTarget* owner, int id, const QMouseEvent& event) {
    if (IsNewPoint(event.position().toPoint())) {
        Send(owner, id, MouseKeyFlags(event));
    }
}
