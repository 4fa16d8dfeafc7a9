/*
 * Routes each modal dialog either to a blocking exec() or, while a ModalHandler lives, to that
 * handler. Handlers stack through m_previous, so ending an inner one restores the outer.
 */
#include "platform/qt/ModalDialog.h"

#include <QCoreApplication>
#include <QDialog>

namespace {

ModalHandler* g_modalHandler = nullptr;  // GUI thread only

}  // namespace

ModalHandler::ModalHandler(Handler handler)
    : m_handler(std::move(handler)), m_previous(g_modalHandler) {
    g_modalHandler = this;
}

ModalHandler::~ModalHandler() { g_modalHandler = m_previous; }

int RunModal(QDialog& dialog) {
    ModalHandler* handler = g_modalHandler;
    if (!handler) {
        return dialog.exec();
    }
    // Rejected is preset so that a dialog the handler closes or leaves open reports Rejected
    // unless the handler accepted it.
    dialog.setResult(QDialog::Rejected);
    dialog.setModal(true);
    dialog.show();
    QCoreApplication::processEvents();
    ++handler->m_count;
    if (handler->m_handler) {
        handler->m_handler(dialog);
    }
    if (dialog.isVisible()) {
        dialog.reject();
    }
    return dialog.result();
}
