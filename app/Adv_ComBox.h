#pragma once

#include <QComboBox>

class MessageTarget;

// The advanced window's source box: it shows the chosen source but never
// drops its own list. A left press (or the keys that would open the list)
// asks the owner for the source menu instead: WM_COMMAND with command, sent.
// The wheel and the arrow keys change nothing.
class CAdv_ComBox : public QComboBox {
    Q_OBJECT

public:
    CAdv_ComBox(MessageTarget* owner, int command, QWidget* parent = nullptr);

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    MessageTarget* m_owner;
    int m_command;
};
