/*
 * Keeps Enter and Escape from accepting or rejecting the dialog and stops Tab from moving the
 * focus. WatchInput routes the events of the dialog and its existing children through eventFilter,
 * which hands each one to TakeFocusToCommit. closeEvent moves the focus onto the dialog itself
 * before the base close runs.
 */
#include "pages/output/FieldDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "pages/output/TakeFocusToCommit.h"

FieldDialog::FieldDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setFocusPolicy(Qt::ClickFocus);
}

void FieldDialog::WatchInput() {
    // Only children that exist at the time of the call are watched, so call this after the fields
    // are built.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

void FieldDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // Accepting here, without calling the base, keeps QDialog from treating Enter as its
            // default button and Escape as reject.
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

// A typed, not yet committed value is an edit too: it commits as its edit
// loses the focus, before the dialog goes.
void FieldDialog::closeEvent(QCloseEvent* event) {
    setFocus(Qt::OtherFocusReason);
    QDialog::closeEvent(event);
}

bool FieldDialog::eventFilter(QObject* watched, QEvent* event) {
    // TakeFocusToCommit sees every event of every watched object before the base filter decides on
    // it.
    TakeFocusToCommit(*this, *event);
    return QDialog::eventFilter(watched, event);
}

bool FieldDialog::focusNextPrevChild(bool) {
    // Returning true without moving anything makes Tab and Shift+Tab do nothing.
    return true;
}
