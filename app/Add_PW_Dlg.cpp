/*
 * Builds the password dialog from three bitmap keys and a masked edit, all placed by the password
 * layout. The keys report their ids to m_receiver, and OnCommand routes them to OnOk, reject or
 * minimise. OnInitDialog resets the result and the edit and gives OK its faces in the current
 * language. Enter, caught by the event filter on the dialog and on the edit, runs the same OnOk as
 * the OK key. m_bRight carries the verdict out through Result() after DoModal returns.
 */
#include "app/Add_PW_Dlg.h"

#include <QKeyEvent>
#include <QPainter>

#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "controls/PassWordEdit.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/AdvancedArt.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "res/ProgramTexts.h"

namespace {

namespace layout = password_layout;

constexpr int kPasswordLength = 6;
constexpr TextPair kTextWrongPassword{"Password error!", "密码错误!"};
// OK's faces: Chinese normal and hover, English normal and hover.
constexpr int kOkZh = 940;
constexpr int kOkEn = 942;
constexpr int kMinimiseFace = 934;
constexpr int kMinimiseHover = 935;
constexpr int kCloseFace = 944;
constexpr int kBackground = 939;

}  // namespace

CAdd_PW_Dlg::CAdd_PW_Dlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint),
      m_edit(new CPassWordEdit(this)),
      m_btnOk(new CBitButton(&m_receiver, kIdOk, this)),
      m_btnClose(new CBitButton(&m_receiver, kIdClose, this)),
      m_btnMinimise(new CBitButton(&m_receiver, kIdMinimise, this)) {
    setFocusPolicy(Qt::ClickFocus);
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t id, std::intptr_t) {
        OnCommand(static_cast<int>(id));
    });
    m_edit->setGeometry(layout::kEdit);
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setAlignment(Qt::AlignCenter);
    // setMaxLength stops typing at six characters.
    m_edit->setMaxLength(kPasswordLength);
    m_edit->setFont(g_fontText16);
    m_edit->setFrame(false);
    // A dark base and white text for the edit's own field.
    QPalette dark = m_edit->palette();
    dark.setColor(QPalette::Base, QColor(0x14, 0x16, 0x1A));
    dark.setColor(QPalette::Text, Qt::white);
    m_edit->setPalette(dark);
    m_btnOk->move(layout::kOk.topLeft());
    m_btnClose->move(layout::kClose.topLeft());
    m_btnMinimise->move(layout::kMinimise.topLeft());
    installEventFilter(this);
    // The edit holds the focus while the user types, so it needs the filter as well as the dialog.
    m_edit->installEventFilter(this);
    OnInitDialog();
}

// The keys tell the receiver while they go: they go first.
CAdd_PW_Dlg::~CAdd_PW_Dlg() {
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void CAdd_PW_Dlg::OnInitDialog() {
    setFixedSize(layout::kSize);
    m_bRight = 0;
    m_edit->clear();
    // OK's faces follow the language at the moment the dialog is built: Chinese 940 and 941,
    // English 942 and 943.
    const int ok = g_bChinese ? kOkZh : kOkEn;
    m_btnOk->SetBitmaps(ok, ok + 1, ok + 1);
    m_btnMinimise->SetBitmaps(kMinimiseFace, kMinimiseHover, kMinimiseHover);
    m_btnClose->SetBitmaps(kCloseFace, kCloseFace, kCloseFace);
    setWindowTitle(QString::fromUtf8(g_strProductName2.data(),
                                     static_cast<qsizetype>(g_strProductName2.size())));
    m_edit->setFocus(Qt::OtherFocusReason);
}

int CAdd_PW_Dlg::DoModal() {
    return RunModal(*this);
}

void CAdd_PW_Dlg::OnCommand(int id) {
    switch (id) {
        case kIdOk:
            OnOk();
            break;
        case kIdClose:
            reject();
            break;
        case kIdMinimise:
            showMinimized();
            break;
        default:
            break;
    }
}

void CAdd_PW_Dlg::OnOk() {
    // The edit's text, converted to a std::string, must equal g_strFixedPassword exactly.
    m_bRight = m_edit->text().toStdString() == g_strFixedPassword ? 1 : 0;
    if (!m_bRight) {
        AfxMessageBox(Tr(kTextWrongPassword), MB_OK, g_bChinese ? -2 : -3);
        m_edit->setFocus(Qt::OtherFocusReason);
    }
    accept();
}

// Enter is OK; Escape only takes the focus to the dialog.
bool CAdd_PW_Dlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                OnOk();
                // Returning true stops QDialog from also handling the key, so one Enter runs OnOk
                // once.
                return true;
            case Qt::Key_Escape:
                setFocus(Qt::OtherFocusReason);
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

CBitButton* CAdd_PW_Dlg::Button(int id) const {
    // An unknown id gives nullptr.
    for (CBitButton* button : {m_btnOk, m_btnClose, m_btnMinimise}) {
        if (button->Id() == id) {
            return button;
        }
    }
    return nullptr;
}

void CAdd_PW_Dlg::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, ResourceStore::Instance().Bitmap(kBackground));
}
