#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;
class QLabel;

// Asks which channel of an output pair (CH1/CH2, CH3/CH4 or CH5/CH6)
// supplies the data when the pair is linked. IDOK: m_nSource holds the
// choice (0 the pair's first channel, 1 its second); IDCANCEL: none. The
// pair is the caller's to set; unset (-1) the radios stay empty and the
// caption is "Link". English in both languages. Dialog units of Arial 9
// (291 x 168 pixels).
class CCH_Link_Dlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kIdFirst = 2259;
    static constexpr int kIdSecond = 2258;

    explicit CCH_Link_Dlg(QWidget* parent = nullptr);

    // 0 CH1/CH2, 1 CH3/CH4, 2 CH5/CH6; set before the dialog runs.
    int m_nPair = -1;
    // The checked radio: 0 first, 1 second.
    int m_nSource = 0;

    QLabel& Prompt() const { return *m_stcPrompt; }
    QRadioButton& FirstRadio() const { return *m_rdoFirst; }
    QRadioButton& SecondRadio() const { return *m_rdoSecond; }
    QPushButton& OkButton() const { return *m_btnOK; }
    QPushButton& CancelButton() const { return *m_btnCancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    // The radio group into m_nSource.
    void ReadSource();

    QLabel* m_stcPrompt;
    QRadioButton* m_rdoFirst;
    QRadioButton* m_rdoSecond;
    QPushButton* m_btnOK;
    QPushButton* m_btnCancel;
    bool m_bOpened = false;
};
