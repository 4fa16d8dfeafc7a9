#pragma once

#include <QDialog>

#include "platform/qt/MessageReceiver.h"

class CButtonRadio;
class CTransparentStatic;
class QPushButton;

// Asks in which direction the left/right output pairs are made equal before
// they are linked: left to right (0) or right to left (1). OK closes with
// IDOK and the direction chosen; Cancel, Escape and the close box with
// IDCANCEL. Dialog units of Arial 9 (320 x 137 pixels).
class CAll_Link_Dlg : public QDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdPrompt = 2754;
    static constexpr int kIdLeftToRight = 2251;
    static constexpr int kIdRightToLeft = 2252;

    explicit CAll_Link_Dlg(QWidget* parent = nullptr);

    // Runs the dialog modally (RunModal): IDOK or IDCANCEL.
    int DoModal();

    // 0 copy left to right, 1 right to left; follows the radios.
    int m_nDirection = 0;

    CTransparentStatic& Prompt() const { return *m_stcPrompt; }
    CButtonRadio& LeftToRight() const { return *m_rdoLeftToRight; }
    CButtonRadio& RightToLeft() const { return *m_rdoRightToLeft; }
    QPushButton& OkButton() const { return *m_btnOK; }
    QPushButton& CancelButton() const { return *m_btnCancel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnInitDialog();
    // The radios into m_nDirection.
    void SaveDirection();

    MessageReceiver m_messages;  // the radios' owner
    QPushButton* m_btnOK;
    QPushButton* m_btnCancel;
    CTransparentStatic* m_stcPrompt;
    CButtonRadio* m_rdoLeftToRight;
    CButtonRadio* m_rdoRightToLeft;
};
