#include "controls/NumEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

#include "controls/ControlMessages.h"
#include "controls/FocusMarkTarget.h"
#include "controls/SpinBtn.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/TextTable.h"
#include "platform/qt/SkinLook.h"

namespace {

const QColor kFocusBackground(0x89, 0xAC, 0xD1);
const QColor kOtherOutputText(0x80, 0x80, 0x80);
// The system's grey text of a disabled edit.
const QColor kDisabledText(0x6D, 0x6D, 0x6D);

bool HasNonAscii(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7F; });
}

}  // namespace

CNumEdit::CNumEdit(MessageTarget* owner, int id, QWidget* parent)
    : QLineEdit(parent), m_owner(owner), m_id(id) {
    setFrame(false);
    // Focus is taken in the click handler, after the owner was told of the click.
    setFocusPolicy(Qt::TabFocus);
    ApplyColours();
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_pending = 1;
        update();
    });
}

void CNumEdit::SetKind(ValueKind kind, std::string suffix) {
    m_value.kind = kind;
    m_value.suffix = std::move(suffix);
    ShowValue();
}

void CNumEdit::SetRange(int minimum, int maximum) {
    m_value.minimum = minimum;
    m_value.maximum = maximum;
    m_value.value = minimum;
}

void CNumEdit::SetTemperature(int code) {
    m_value.temperature = code;
    ShowValue();
}

void CNumEdit::SetValue(int v) {
    if (v > m_value.maximum || v < m_value.minimum) {
        return;
    }
    m_value.value = v;
    ShowValue();
}

// A typed text read while the edit is being typed in stays until the edit is
// left, which shows the value it gave; nothing else would show it, since the
// leaving finds nothing typed to commit.
int CNumEdit::GetValue() {
    if (m_pending) {
        m_value.CommitOnDemand(text().toStdString());
        m_pending = 0;
        if (hasFocus()) {
            m_showOnLeaving = true;
        } else {
            ShowValue();
        }
    }
    return m_value.value;
}

// A text that is already shown is left alone: nothing repaints.
int CNumEdit::ShowValue() {
    if (const auto shown = m_value.Text()) {
        const QString text = QString::fromStdString(*shown);
        if (text != this->text()) {
            setText(text);
            update();
        }
    }
    if (m_spinButton) {
        m_spinButton->SetText(text());
    }
    return 1;
}

int CNumEdit::CommitDelayEdit() {
    if (RulesOf(m_value.kind).delayCommit) {
        CommitOnLeaving();
    }
    return m_value.value;
}

void CNumEdit::StepBy(int delta) {
    const long long v = static_cast<long long>(m_value.value) + delta;
    m_value.value = static_cast<int>(
        std::max<long long>(std::min<long long>(v, m_value.maximum), m_value.minimum));
    ShowValue();
    Notify();
}

void CNumEdit::CreateSpinButton(int id) {
    m_spinButton = new CSpinBtn(id, this);
    m_spinButton->setGeometry(rect());
    m_spinButton->hide();
    m_spinButton->setFont(font());
    // The button's press reaches the edit later, as a click of its own.
    connect(m_spinButton, &CSpinBtn::Pressed, this, &CNumEdit::OnClicked, Qt::QueuedConnection);
}

void CNumEdit::SetFocusMark(int on) {
    if (m_focusMark == on) {
        return;
    }
    m_focusMark = on;
    ApplyColours();
    update();
}

void CNumEdit::SetCurrentColumn(bool current) {
    if (m_currentColumn == current) {
        return;
    }
    m_currentColumn = current;
    ApplyColours();
    update();
}

void CNumEdit::UpdateLanguage() {
    if (RulesOf(m_value.kind).unitInLanguage) {
        ShowValue();
        return;
    }
    QString shown = text();
    if (g_bChinese && shown == QStringLiteral("OFF")) {
        shown = QStringLiteral("关闭");
    } else if (!g_bChinese && shown == QStringLiteral("关闭")) {
        shown = QStringLiteral("OFF");
    }
    setText(shown);
    update();
}

int CNumEdit::ShowEdit(int command) {
    const bool hide = command == 0;
    const bool show = command == 5;
    const int was = isHidden() ? 0 : 1;
    if ((hide && m_shown) || (show && !m_shown)) {
        m_shown = show ? 1 : 0;
        setVisible(show);
        return was;
    }
    if ((show && isHidden()) || (hide && !isHidden())) {
        setVisible(show);
        return was;
    }
    return m_shown;
}

int CNumEdit::EnableEdit(int enable) {
    const int wasDisabled = isEnabled() ? 0 : 1;
    setEnabled(enable != 0);
    return wasDisabled;
}

void CNumEdit::SetReadOnlyMode(int readOnly) {
    const bool on = readOnly != 0;
    if (on == isReadOnly() && (!m_spinButton || m_spinButton->isHidden() != on)) {
        return;
    }
    update();
    if (m_spinButton) {
        m_spinButton->setVisible(readOnly != 0);
    }
    setReadOnly(readOnly != 0);
}

void CNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    OnGotFocus();
}

void CNumEdit::OnGotFocus() {
    SetFocusMark(1);
    if (m_fader) {
        m_fader->SetFocusMark(1);
    }
    if (!isReadOnly()) {
        selectAll();
    } else if (m_spinButton) {
        m_spinButton->SetActive(1);
    }
}

void CNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    CommitOnLeaving();
    if (std::exchange(m_showOnLeaving, false)) {
        ShowValue();
    }
    if (m_spinButton) {
        m_spinButton->SetActive(0);
    }
    SetFocusMark(0);
    if (m_fader) {
        m_fader->SetFocusMark(0);
    }
}

void CNumEdit::CommitOnLeaving() {
    if (!m_value.CommitOnLeaving(text().toStdString(), m_pending != 0)) {
        return;
    }
    // The value now matches the re-shown text; reading it back must not parse
    // that text again (a parse need not invert every display exactly).
    m_pending = 0;
    ShowValue();
    Notify();
}

void CNumEdit::Notify() {
    if (m_owner) {
        m_owner->SendMessage(WM_COMMAND, m_id, 0);
    }
}

void CNumEdit::keyPressEvent(QKeyEvent* event) {
    // Only single-byte characters are typed into a number.
    if (HasNonAscii(event->text())) {
        event->accept();
        return;
    }
    update();
    QLineEdit::keyPressEvent(event);
}

void CNumEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (HasNonAscii(event->commitString()) || HasNonAscii(event->preeditString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void CNumEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    Notify();
    if (!hasFocus()) {
        // The first click only focuses (selecting the whole text); it places
        // no caret.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void CNumEdit::OnClicked() {
    Notify();
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
}

void CNumEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    QMetaObject::invokeMethod(this, &CNumEdit::OnGotFocus, Qt::QueuedConnection);
}

void CNumEdit::mouseMoveEvent(QMouseEvent* event) {
    if (isReadOnly()) {
        event->accept();  // no drag selection in a read-only edit
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void CNumEdit::paintEvent(QPaintEvent* event) {
    ApplyColours();
    QLineEdit::paintEvent(event);
}

void CNumEdit::ApplyColours() {
    QColor base = Qt::transparent;
    QColor textColour = Qt::white;
    if (m_focusMark) {
        base = kFocusBackground;
        textColour = Qt::black;
    } else if (!m_currentColumn) {
        textColour = kOtherOutputText;
    }
    // Grey only when the edit itself is disabled; under a disabled ancestor
    // it keeps its colours.
    const QColor disabledText = ShowsDisabled(*this) ? kDisabledText : textColour;
    QPalette p = palette();
    if (p.color(QPalette::Active, QPalette::Base) == base &&
        p.color(QPalette::Active, QPalette::Text) == textColour &&
        p.color(QPalette::Disabled, QPalette::Text) == disabledText) {
        return;
    }
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, textColour);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    setPalette(p);
}
