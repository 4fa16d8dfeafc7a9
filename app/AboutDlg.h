#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The application's own about box: the icon, the program's name and version
// line, and OK. Only CVeltroApp::OnAppAbout runs it, and no control calls
// that.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kIdVersion = 1867;

    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel& VersionLine() const { return *m_version; }
    QPushButton& OkButton() const { return *m_btnOk; }

private:
    QLabel* m_icon;
    QLabel* m_version;
    QLabel* m_copyright;
    QPushButton* m_btnOk;
};
