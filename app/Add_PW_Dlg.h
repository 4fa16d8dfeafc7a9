#pragma once

#include <QDialog>

#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBitButton;
class CPassWordEdit;

// The preset panel's password dialog: a window of its own without a caption
// bar, named after the product, with a masked edit of at most six letters
// and digits. OK (or Enter) compares the text with the fixed password,
// letter case counting: the result is 1 when they are equal; otherwise the
// user is told so and the result is 0. Either way the dialog then ends with
// OK, so a wrong password leaves the panel locked until it is opened again.
// Its close key ends it with Cancel; Escape never ends it. GUI thread only.
class CAdd_PW_Dlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kIdOk = 1;
    static constexpr int kIdEdit = 2818;
    static constexpr int kIdClose = 2819;
    static constexpr int kIdMinimise = 2820;

    // The background in the dialog's size, and the keys' faces.
    static constexpr ArtNeed kArt[] = {{ResKind::Bitmap, 939, 300, 150},
                                       {ResKind::Bitmap, 940, 80, 28},
                                       {ResKind::Bitmap, 942, 80, 28},
                                       {ResKind::Bitmap, 934, 26, 20},
                                       {ResKind::Bitmap, 944, 26, 20}};

    explicit CAdd_PW_Dlg(QWidget* parent = nullptr);
    ~CAdd_PW_Dlg() override;

    // The dialog, modal (RunModal); QDialog::Accepted after OK.
    int DoModal();
    // 1 when the right password was entered.
    int Result() const { return m_bRight; }

    CPassWordEdit& PasswordEdit() const { return *m_edit; }
    CBitButton* Button(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void OnCommand(int id);
    void OnOk();

    MessageReceiver m_receiver;  // the keys' owner
    CPassWordEdit* m_edit;       // child widgets
    CBitButton* m_btnOk;
    CBitButton* m_btnClose;
    CBitButton* m_btnMinimise;
    int m_bRight = 0;
};
