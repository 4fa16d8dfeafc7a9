#pragma once

#include <QDialog>

#include <string>

class CChEnEdit;
class QLabel;
class QPushButton;

// The preset-name dialog: asks for the name under which the live settings
// are stored as one of the device's presets. Its edit holds at most 13
// single-byte characters and starts with the preset's stored name; the label
// names the preset's number. OK (or Enter) takes the edit's text into
// m_strName; Cancel (or Escape) leaves it. Laid out from its template,
// 130 x 52 units of Arial 9.
class CSaveDlg : public QDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdOK = 1;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdNumber = 2725;
    static constexpr int kIdName = 2726;
    // The most characters a name may have.
    static constexpr int kNameLimit = 13;

    // row: the stored preset (1..6) the name is for.
    explicit CSaveDlg(int row, QWidget* parent = nullptr);

    // After Accepted: the name typed (UTF-8).
    std::string m_strName;
    // The label's text.
    QString m_strNumber;
    int m_nRow;

    CChEnEdit& NameEdit() const { return *m_editName; }
    QLabel& NumberLabel() const { return *m_stcNumber; }
    QPushButton& OkButton() const { return *m_btnOK; }
    QPushButton& CancelButton() const { return *m_btnCancel; }

    void OnOK();

private:
    void OnInitDialog();

    QPushButton* m_btnOK;
    QPushButton* m_btnCancel;
    CChEnEdit* m_editName;
    QLabel* m_stcNumber;
};
