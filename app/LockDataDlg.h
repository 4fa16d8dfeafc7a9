#pragma once

#include <QDialog>

#include <string_view>

#include "platform/core/Clock.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The monitor window of written and read data: two logs, Clear, and two
// small edits it keeps but does not use. The view makes it hidden; nothing
// shows it or writes to it.
class CLockDataDlg : public QDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdWritten = 1221;
    static constexpr int kIdRead = 1024;
    static constexpr int kIdClear = 1222;
    static constexpr int kIdSmall1 = 1884;
    static constexpr int kIdSmall2 = 1885;

    // clock: the time an appended line may carry.
    explicit CLockDataDlg(QWidget* parent = nullptr, const Clock& clock = Clock::Steady());

    // Empties both logs and shows the window.
    void ShowCleared();
    // Appends text to the written or the read log, with " (" and the
    // clock's time ")" when timed, and a line end when newline; the log then
    // shows its last line.
    void AppendWritten(std::string_view text, bool timed, bool newline);
    void AppendRead(std::string_view text, bool timed, bool newline);
    // Clear: empties both logs.
    void OnClear();

    QPlainTextEdit& WrittenLog() const { return *m_written; }
    QPlainTextEdit& ReadLog() const { return *m_read; }
    QPushButton& ClearButton() const { return *m_btnClear; }

private:
    void Append(QPlainTextEdit& log, std::string_view text, bool timed, bool newline);

    const Clock& m_clock;
    QPlainTextEdit* m_written;
    QPlainTextEdit* m_read;
    QPushButton* m_btnClear;
    QLineEdit* m_small1;
    QLineEdit* m_small2;
};

// The view's monitor window, or null.
extern CLockDataDlg* g_pLockDataDlg;
