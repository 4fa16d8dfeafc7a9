#pragma once

#include <QDialog>

// A modal dialog of numeric fields whose every change takes effect as it is
// made. Enter and Escape close nothing: like a left press, they take the
// focus to the dialog first, so the edit that had it commits; Tab walks no
// focus chain. Only the close box closes it, and the focused edit commits
// first. GUI thread.
class FieldDialog : public QDialog {
    Q_OBJECT

public:
    explicit FieldDialog(QWidget* parent = nullptr);

protected:
    // The dialog and every child made so far hand their presses and keys to
    // the dialog first.
    void WatchInput();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
};
