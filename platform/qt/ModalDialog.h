#pragma once

#include <functional>

class QDialog;

// Every modal dialog of the program runs through RunModal instead of exec():
// in the program it is exec(); a test installs a ModalHandler, which gets the
// shown dialog, acts in it (clicks, typing) and returns, so no test blocks.
// Returns the code the dialog ended with; a dialog the handler left open is
// rejected.
int RunModal(QDialog& dialog);

// Installs a handler for the dialogs run while it lives (the one installed
// before comes back afterwards). GUI thread only.
class ModalHandler {
public:
    using Handler = std::function<void(QDialog&)>;

    explicit ModalHandler(Handler handler);
    ~ModalHandler();
    ModalHandler(const ModalHandler&) = delete;
    ModalHandler& operator=(const ModalHandler&) = delete;

    // How many dialogs it has handled.
    int Count() const { return m_count; }

private:
    friend int RunModal(QDialog& dialog);

    Handler m_handler;
    ModalHandler* m_previous;
    int m_count = 0;
};
