/*
 * Forwards every click to the owner as WM_COMMAND with the control id, changes the check state
 * quietly through SetCheck, and paints the standard radio control with the caption recoloured.
 */
#include "controls/ButtonRadio.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "controls/ControlMessages.h"
#include "platform/core/MessageTarget.h"
#include "platform/qt/SkinLook.h"

CButtonRadio::CButtonRadio(MessageTarget* owner, int id, QWidget* parent)
    : QRadioButton(parent), m_owner(owner), m_id(id) {
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_owner) {
            m_owner->SendMessage(WM_COMMAND, m_id, 0);
        }
    });
}

void CButtonRadio::SetCheck(int check) {
    // A group never lets its checked button go by itself; the owner may.
    const bool exclusive = autoExclusive();
    // With auto-exclusivity off for an uncheck, setChecked(false) can clear the group's checked
    // button; restoring the flag right after keeps later clicks exclusive.
    setAutoExclusive(exclusive && check != 0);
    setChecked(check != 0);
    setAutoExclusive(exclusive);
}

void CButtonRadio::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    ShowOwnState(*this, option);
    // The disabled caption keeps the style's greyed colour.
    option.palette.setColor(QPalette::Active, QPalette::WindowText, m_textColour);
    option.palette.setColor(QPalette::Inactive, QPalette::WindowText, m_textColour);
    painter.drawControl(QStyle::CE_RadioButton, option);
}
