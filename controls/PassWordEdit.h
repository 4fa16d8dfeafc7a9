#pragma once

#include <QLineEdit>

class QInputMethodEvent;
class QKeyEvent;

// An edit that takes only digits and ASCII letters as typed characters (a
// key press's text or an input method's commit, one character at a time),
// and backspace. Every other character is dropped, a Ctrl combination's
// control character too, so Ctrl+V does not paste. Keys without a text
// (arrows, Delete, Home, End) edit as usual; Enter, Escape and Tab go on to
// the dialog.
class CPassWordEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CPassWordEdit(QWidget* parent = nullptr);

    // Backspace, '0'..'9', 'A'..'Z', 'a'..'z'.
    static bool IsAccepted(char32_t c);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};
