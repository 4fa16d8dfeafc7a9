#include "controls/PassWordEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

bool AllAccepted(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (!CPassWordEdit::IsAccepted(c)) {
            return false;
        }
    }
    return true;
}

// Keys the dialog acts on, and keys that edit without typing a character
// (some carry a control character as their text).
bool GoesOn(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return true;
        default:
            return false;
    }
}

}  // namespace

CPassWordEdit::CPassWordEdit(QWidget* parent) : QLineEdit(parent) {}

bool CPassWordEdit::IsAccepted(char32_t c) {
    return c == U'\b' || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') ||
           (c >= U'a' && c <= U'z');
}

void CPassWordEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // A Ctrl combination's text is a control character (a test's may be the
    // letter itself): never typed.
    const bool control = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    if (GoesOn(event->key()) || text.isEmpty() || (!control && AllAccepted(text))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CPassWordEdit::inputMethodEvent(QInputMethodEvent* event) {
    QString kept;
    for (const char32_t c : event->commitString().toUcs4()) {
        if (IsAccepted(c)) {
            kept += QString::fromUcs4(&c, 1);
        }
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}
