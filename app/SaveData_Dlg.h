#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The exit prompt: save the current preset file? YES, NO or Cancel, kept
// as the answer 6, 7 or 2 (which also ends the dialog). The program never
// asks on exit, so nothing makes one.
class CSaveData_Dlg : public QDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdYes = 1;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdNo = 2790;
    static constexpr int kIdText = 2774;

    explicit CSaveData_Dlg(QWidget* parent = nullptr);

    // IDYES, IDNO or IDCANCEL once ended (IDCANCEL until then).
    int Answer() const { return m_nAnswer; }
    void reject() override;

    QLabel& Prompt() const { return *m_text; }
    QPushButton& YesButton() const { return *m_btnYes; }
    QPushButton& NoButton() const { return *m_btnNo; }
    QPushButton& CancelButton() const { return *m_btnCancel; }

private:
    void End(int answer);

    QLabel* m_text;
    QPushButton* m_btnYes;
    QPushButton* m_btnNo;
    QPushButton* m_btnCancel;
    int m_nAnswer;
};
