/*
 * Passes keys on to the line edit, except any with Alt held: those are accepted at the shortcut
 * stage and then dropped on press, so no dialog mnemonic sees them.
 */
#include "grid/InPlaceListEdit.h"

#include <QKeyEvent>

#include "grid/GridDefs.h"

CInPlaceListEdit::CInPlaceListEdit(QWidget* parent) : QLineEdit(parent) {}

int CInPlaceListEdit::GetDlgCtrlID() const {
    return kInPlaceListEditId;
}

bool CInPlaceListEdit::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride &&
        (static_cast<const QKeyEvent*>(e)->modifiers() & Qt::AltModifier)) {
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void CInPlaceListEdit::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() & Qt::AltModifier) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}
