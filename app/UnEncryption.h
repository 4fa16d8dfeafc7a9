#pragma once

#include <QDialog>

#include <string>

class CTransparentStatic;
class QLineEdit;
class QPushButton;

// The password dialog of the settings lock: a prompt, a masked edit of at
// most six characters, OK and a third button. In lock mode the third button
// cancels; in unlock mode it is "reset", which asks (m_bReset) to throw the
// locked output settings away, but only while the settings are locked and
// the lock button has run. OK takes six characters; locking also wants them
// printable ASCII with no space first or last, since the password travels
// as six bytes and end spaces do not survive being read back. Anything else
// shows the length message, empties the edit and keeps the dialog open.
// Escape and the close box cancel without a reset. Laid out from its
// template, 139 x 72 units of Arial 9.
class CUnEncryption : public QDialog {
    Q_OBJECT

public:
    static constexpr int kModeLock = 0;
    static constexpr int kModeUnlock = 1;

    // Control ids.
    static constexpr int kIdOK = 1;
    static constexpr int kIdThird = 3;
    static constexpr int kIdPassword = 2818;
    static constexpr int kIdPrompt = 2846;

    explicit CUnEncryption(int mode, QWidget* parent = nullptr);

    // After Accepted: the six characters typed (UTF-8).
    std::string m_strPassword;
    // After Rejected: 1 when the third button asked for the reset.
    int m_bReset = 0;
    int Mode() const { return m_nMode; }

    QLineEdit& PasswordEdit() const { return *m_editPassword; }
    QPushButton& OkButton() const { return *m_btnOK; }
    QPushButton& ThirdButton() const { return *m_btnThird; }
    CTransparentStatic& Prompt() const { return *m_stcPrompt; }

    // The buttons.
    void OnOK();
    void OnThird();

private:
    void OnInitDialog();
    bool IsAcceptable(const QString& text) const;

    int m_nMode;
    QPushButton* m_btnThird;
    QPushButton* m_btnOK;
    QLineEdit* m_editPassword;
    CTransparentStatic* m_stcPrompt;
};
