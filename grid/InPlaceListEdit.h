#pragma once

#include <QLineEdit>

// The edit field of the in-place list (control id 1001). The list hands it
// the keys it does not take itself; Alt+letter is swallowed here, so no
// mnemonic of the dialog fires while the field edits.
class CInPlaceListEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CInPlaceListEdit(QWidget* parent);

    int GetDlgCtrlID() const;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
