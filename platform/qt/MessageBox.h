#pragma once

#include <QDialog>

#include <string>
#include <string_view>

#include "platform/core/Ask.h"
#include "platform/qt/WindowTimers.h"

class QLabel;
class QPushButton;

// The program's message box: a centred text, one or two buttons labelled in
// the user-interface language, a caption chosen by a code, and for a positive
// code a time-out in milliseconds after which it closes itself. Run it with
// exec() and read the answer from m_nResult (IDOK, IDCANCEL, IDYES or IDNO),
// not from exec().
//
// Codes: 0 keeps the caption given; 2000 and 2001 caption "Prompting" and
// "Warning" in the current language; -2/-3 "提示"/"Prompting" and -4/-5
// "警告"/"Warning" whatever the language, and never close by themselves.
class CMessageBox : public QDialog {
    Q_OBJECT

public:
    // A box with the caption given (unless the code picks one).
    CMessageBox(std::string_view text, unsigned type, std::string_view caption, int code,
                QWidget* parent = nullptr);
    // A box to fill with SetMessage.
    explicit CMessageBox(QWidget* parent);

    // The caption becomes the product name; the caption argument is not used.
    void SetMessage(std::string_view text, unsigned type, std::string_view caption, int code);

    void setVisible(bool visible) override;
    void reject() override;

    // The answer. Before any ending it holds what a box that is not answered
    // gives: OK for the OK box, Cancel for every other.
    int m_nResult = 0;

    QPushButton* OkButton() const { return m_btnOK; }
    QPushButton* CancelButton() const { return m_btnCancel; }
    QString Text() const;

protected:
    void OnInitDialog();
    void OnOK();
    void OnCancel();
    void OnTimer(int id);

private:
    void Store(std::string_view text, unsigned type, std::string_view caption, int code);
    bool HasIcon() const;
    unsigned ButtonSet() const;
    void CentreButton(QPushButton* button);

    QPushButton* m_btnCancel;
    QPushButton* m_btnOK;
    QLabel* m_textStatic;
    std::string m_text;
    unsigned m_type = 0;
    int m_code = 0;
    std::string m_caption;
    bool m_initialised = false;
    WindowTimers m_timers;
};

// A box through AfxMessageBox with code milliseconds: 2000 a self-closing
// prompt, 2001 a self-closing warning. window, caption and language are
// accepted and not used: the caption comes from the code.
int MessageBoxWithTimeout(QWidget* window, std::string_view text, std::string_view caption,
                          unsigned type, int language, int milliseconds);
