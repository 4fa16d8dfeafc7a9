#include "controls/ChEnEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "platform/core/Cp936Codec.h"

namespace {

// The bytes of one character in code page 936; one for a character that has
// no form there.
int Cp936Bytes(char32_t c) {
    const QString one = QString::fromUcs4(&c, 1);
    const auto encoded = Cp936Codec::FromUtf8(one.toStdString());
    return encoded && !encoded->empty() ? static_cast<int>(encoded->size()) : 1;
}

bool IsDoubleByte(char32_t c) {
    return Cp936Bytes(c) == 2;
}

int ByteLength(const QString& text) {
    int bytes = 0;
    for (const char32_t c : text.toUcs4()) {
        bytes += Cp936Bytes(c);
    }
    return bytes;
}

bool HasDoubleByte(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (IsDoubleByte(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace

CChEnEdit::CChEnEdit(QWidget* parent) : QLineEdit(parent) {}

// Each character as if typed alone: the byte length of the line outside the
// selection decides the first filler, the characters before it the others.
QString CChEnEdit::TypedText(const QString& typed) const {
    int length = ByteLength(text()) - ByteLength(selectedText());
    QString result;
    for (const char32_t c : typed.toUcs4()) {
        const int bytes = Cp936Bytes(c);
        if (bytes == 2) {
            if (!m_bAlign) {
                continue;
            }
            if (length % 2 != 0) {
                result += QLatin1Char(' ');
                ++length;
            }
        }
        result += QString::fromUcs4(&c, 1);
        length += bytes;
    }
    return result;
}

// Single-byte characters since the start or the last filler are counted; a
// double-byte character after an odd count gets a filler in front of it and
// the count starts again. Double-byte characters neither count nor reset it.
// The walk goes by characters, so the second byte of a double-byte character
// never counts, whatever its value.
QString CChEnEdit::Aligned(const QString& text) {
    QString result;
    int count = 0;
    for (const char32_t c : text.toUcs4()) {
        if (IsDoubleByte(c)) {
            if (count % 2 != 0) {
                result += QLatin1Char(' ');
                count = 0;
            }
        } else {
            ++count;
        }
        result += QString::fromUcs4(&c, 1);
    }
    return result;
}

void CChEnEdit::keyPressEvent(QKeyEvent* event) {
    if (!HasDoubleByte(event->text())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = TypedText(event->text());
    if (!typed.isEmpty()) {
        insert(typed);
    }
    event->accept();
}

void CChEnEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!HasDoubleByte(event->commitString())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(TypedText(event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

void CChEnEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (m_bAlign) {
        setText(Aligned(text()));
    }
}
