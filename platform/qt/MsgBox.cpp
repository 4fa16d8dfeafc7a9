/*
 * Answers a waiting modal box the way Enter would. A hidden child window owns a timer that, when
 * it fires, clicks the Enter button of the active modal dialog once.
 */
#include "platform/qt/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include "platform/core/Ask.h"

namespace {

// The button Enter presses in box: the focused button when it takes Enter,
// else the box's default button; none when neither is there to press.
QPushButton* EnterButton(const QDialog& box) {
    const auto usable = [](const QPushButton* button) {
        return button && button->isVisible() && button->isEnabled();
    };
    auto* focused = qobject_cast<QPushButton*>(box.focusWidget());
    // A focused button takes Enter only when it is auto-default; otherwise the box's visible,
    // enabled default button is searched among all its child buttons.
    if (usable(focused) && focused->autoDefault()) {
        return focused;
    }
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        if (usable(button) && button->isDefault()) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

CMsgBox::CMsgBox() : m_timers([this](int id) { OnTimer(id); }) {}

CMsgBox::CMsgBox(QWidget* parent) : CMsgBox() {
    CreateHidden(parent);
}

void CMsgBox::CreateHidden(QWidget* parent) {
    // A second call keeps the first window, so each CMsgBox makes at most one.
    if (m_created) {
        return;
    }
    m_window = new QWidget(parent);
    m_window->setObjectName(QString::number(kWindowId));
    m_window->setWindowTitle(QString::fromLatin1(kWindowText));
    m_window->setGeometry(0, 0, 0, 0);
    m_window->hide();
    m_created = true;
}

void CMsgBox::ShowMessage(std::string_view text) {
    // Armed before the box so it fires while the box is up; killed afterwards so a box the user
    // answered leaves no press pending.
    m_timers.SetTimer(kTimerId, kEnterDelayMs);
    AfxMessageBox(text, MB_OK, 0);
    m_timers.KillTimer(kTimerId);
}

void CMsgBox::PressEnter() {
    const auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box) {
        return;
    }
    if (QPushButton* button = EnterButton(*box)) {
        button->click();
    }
}

void CMsgBox::OnTimer(int) {
    PressEnter();
    m_timers.KillTimer(kTimerId);
}
