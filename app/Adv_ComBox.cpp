/*
 * Turns a combo box into a display that never opens its own list. showPopup, and the Space and F4
 * keys that reach it, send the owner WM_COMMAND with the given command instead. Navigation keys
 * and the wheel are swallowed, and other keys pass on to the parent.
 */
#include "app/Adv_ComBox.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include "controls/ControlMessages.h"
#include "platform/core/MessageTarget.h"

CAdv_ComBox::CAdv_ComBox(MessageTarget* owner, int command, QWidget* parent)
    : QComboBox(parent), m_owner(owner), m_command(command) {}

void CAdv_ComBox::showPopup() {
    if (m_owner) {
        m_owner->SendMessage(WM_COMMAND, m_command, 0);
    }
}

void CAdv_ComBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_F4:
            showPopup();
            event->accept();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            event->accept();
            return;
        default:
            event->ignore();
    }
}

void CAdv_ComBox::wheelEvent(QWheelEvent* event) {
    event->accept();
}
