#pragma once

#include <QDialog>

class CTransparentStatic;
class QPushButton;

// The output map's reset question: "Emptied" (every position cleared,
// result 1), "Default" (the start-up map, result 2) or "Cancel" (0). The
// caller reads m_nResult after the dialog closed; Escape and the close box
// give 0 as Cancel does. Dialog units of Arial 9 (320 x 137 pixels).
class CReMap_Dlg : public QDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdEmpty = 1;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdDefault = 2768;
    static constexpr int kIdText = 2769;
    // Results.
    static constexpr int kCancelled = 0;
    static constexpr int kEmptied = 1;
    static constexpr int kDefault = 2;

    explicit CReMap_Dlg(QWidget* parent = nullptr);

    // Runs the dialog modally (RunModal): IDOK for Emptied and Default,
    // IDCANCEL otherwise.
    int DoModal();

    int m_nResult = kEmptied;

    CTransparentStatic& Text() const { return *m_stcText; }
    QPushButton& EmptyButton() const { return *m_btnEmpty; }
    QPushButton& DefaultButton() const { return *m_btnDefault; }
    QPushButton& CancelButton() const { return *m_btnCancel; }

    // Cancel, Escape and the close box.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnInitDialog();
    void Finish(int result);

    CTransparentStatic* m_stcText;
    QPushButton* m_btnEmpty;
    QPushButton* m_btnCancel;
    QPushButton* m_btnDefault;
};
