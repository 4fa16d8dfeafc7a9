/*
 * Builds a dotted address editor from kFields frameless line edits that each accept up to three
 * digits, with white text on a transparent base and dots painted in the gaps. User edits are
 * clamped to 255 and reported to the owner as WM_COMMAND with the control's id, and a third digit
 * typed at the end moves focus on. An event filter on each field turns '.' into a move forward and
 * Backspace at the start into a move back. resizeEvent and paintEvent share one layout formula, so
 * fields and dots line up.
 */
#include "controls/IPAddressCtrl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "controls/ControlMessages.h"
#include "platform/core/MessageTarget.h"

namespace {

constexpr int kMaxByte = 255;
constexpr int kDigits = 3;
// Room for a dot between two fields.
constexpr int kDotWidth = 6;

// The number of a field's text, or -1 for a blank one.
int ValueOf(const QString& text) {
    // toInt fails on empty text, so a blank field gives -1, which stays distinct from a field
    // holding 0.
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : -1;
}

}  // namespace

CIPAddressCtrl::CIPAddressCtrl(MessageTarget* owner, int id, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_id(id) {
    setFocusPolicy(Qt::NoFocus);
    // One validator, owned by this widget, is shared by every field; it accepts an empty text, so
    // a field can be blank.
    const auto* digits = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
    for (int i = 0; i < kFields; ++i) {
        auto* field = new QLineEdit(this);
        field->setFrame(false);
        field->setAlignment(Qt::AlignCenter);
        field->setValidator(digits);
        field->setMaxLength(kDigits);
        // With ClickFocus here and NoFocus on the container, Tab does not step into the fields;
        // they are reached by clicks or SetFieldFocus.
        field->setFocusPolicy(Qt::ClickFocus);
        QPalette p = field->palette();
        p.setColor(QPalette::Base, Qt::transparent);
        p.setColor(QPalette::Text, Qt::white);
        field->setPalette(p);
        // Key presses reach eventFilter before the field handles them.
        field->installEventFilter(this);
        // textEdited fires only for user edits, not setText, so SetText and the 255 clamp neither
        // re-enter OnEdited nor notify the owner.
        connect(field, &QLineEdit::textEdited, this, [this, i] { OnEdited(i); });
        m_fields[static_cast<std::size_t>(i)] = field;
    }
}

QString CIPAddressCtrl::Text() const {
    QStringList parts;
    for (const QLineEdit* field : m_fields) {
        parts << field->text();
    }
    // Blank fields stay empty in the result, e.g. "10..0.1".
    return parts.join(QLatin1Char('.'));
}

void CIPAddressCtrl::SetText(const QString& dotted) {
    const QStringList parts = dotted.split(QLatin1Char('.'));
    for (int i = 0; i < kFields; ++i) {
        // Missing, blank, non-numeric or out-of-range parts leave the field blank, and parts past
        // the last field are ignored; e.g. "192.168.300" gives 192, 168, blank, blank, and "010"
        // shows as 10.
        const int v = i < parts.size() ? ValueOf(parts[i]) : -1;
        m_fields[static_cast<std::size_t>(i)]->setText(
            v >= 0 && v <= kMaxByte ? QString::number(v) : QString());
    }
}

int CIPAddressCtrl::GetAddress(Bytes& bytes) const {
    int filled = 0;
    for (int i = 0; i < kFields; ++i) {
        const int v = ValueOf(m_fields[static_cast<std::size_t>(i)]->text());
        // Blank fields are written as 0; the returned count includes only non-blank fields, which
        // is how a blank is told from a real 0.
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::max(v, 0));
        filled += v >= 0 ? 1 : 0;
    }
    return filled;
}

void CIPAddressCtrl::SetFieldFocus(int field) {
    // Out-of-range field numbers go to the first or last field; the whole text is selected so that
    // typing replaces it.
    QLineEdit* edit = m_fields.at(static_cast<std::size_t>(std::clamp(field, 0, kFields - 1)));
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

bool CIPAddressCtrl::Owns(const QWidget* w) const {
    return w == this || FieldOf(w) >= 0;
}

int CIPAddressCtrl::FieldOf(const QObject* object) const {
    const auto it = std::find(m_fields.begin(), m_fields.end(), object);
    return it == m_fields.end() ? -1 : static_cast<int>(it - m_fields.begin());
}

// A field past 255 shows 255; a third digit moves on.
void CIPAddressCtrl::OnEdited(int field) {
    QLineEdit* edit = m_fields[static_cast<std::size_t>(field)];
    // E.g. typing 300 sets 255; the owner is told after the clamp, so it reads the clamped text.
    if (ValueOf(edit->text()) > kMaxByte) {
        edit->setText(QString::number(kMaxByte));
    }
    if (m_owner) {
        m_owner->SendMessage(WM_COMMAND, m_id, 0);
    }
    // Moves on only when the caret is after the third digit, so editing inside a full field stays
    // put; the last field has nowhere to go.
    if (edit->text().size() == kDigits && edit->cursorPosition() == kDigits &&
        field + 1 < kFields) {
        SetFieldFocus(field + 1);
    }
}

bool CIPAddressCtrl::eventFilter(QObject* watched, QEvent* event) {
    const int field = FieldOf(watched);
    if (field < 0 || event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const QLineEdit* edit = m_fields[static_cast<std::size_t>(field)];
    // The dot is always swallowed, so a field never holds one; it moves on only from a non-empty
    // field that is not the last.
    if (key->text() == QLatin1String(".")) {
        if (field + 1 < kFields && !edit->text().isEmpty()) {
            SetFieldFocus(field + 1);
        }
        return true;
    }
    // Backspace with the caret at the start and no selection goes to the end of the previous field
    // without deleting anything.
    if (key->key() == Qt::Key_Backspace && edit->cursorPosition() == 0 && !edit->hasSelectedText() &&
        field > 0) {
        QLineEdit* previous = m_fields[static_cast<std::size_t>(field - 1)];
        previous->setFocus(Qt::OtherFocusReason);
        previous->end(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CIPAddressCtrl::resizeEvent(QResizeEvent*) {
    // E.g. width 100 with 4 fields: (100 - 18) / 4 = 20, so fields start at 0, 26, 52 and 78;
    // pixels lost to the division stay unused on the right.
    const int fieldWidth = (width() - (kFields - 1) * kDotWidth) / kFields;
    for (int i = 0; i < kFields; ++i) {
        m_fields[static_cast<std::size_t>(i)]->setGeometry(i * (fieldWidth + kDotWidth), 0,
                                                           fieldWidth, height());
    }
}

void CIPAddressCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::white);
    p.setFont(font());
    const int fieldWidth = (width() - (kFields - 1) * kDotWidth) / kFields;
    for (int i = 1; i < kFields; ++i) {
        // Each dot sits in the kDotWidth gap just left of field i, at the same positions
        // resizeEvent uses.
        const int x = i * (fieldWidth + kDotWidth) - kDotWidth;
        p.drawText(QRect(x, 0, kDotWidth, height()), Qt::AlignCenter, QStringLiteral("."));
    }
}
