#pragma once

#include <QDialog>
#include <QString>

class CTransparentStatic;
class QPushButton;

// A one-button message dialog: its message over the dialog and Quit.
// Nothing makes one.
class CWarnDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kIdOk = 1;
    static constexpr int kIdMessage = 2753;

    explicit CWarnDlg(const QString& message, QWidget* parent = nullptr);

    CTransparentStatic& Message() const { return *m_message; }
    QPushButton& OkButton() const { return *m_btnOk; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strMessage;
    CTransparentStatic* m_message;
    QPushButton* m_btnOk;
};
