/*
 * A password dialog whose mode picks the button texts and how strictly the typed text is checked.
 * The constructor places the controls in dialog units, wires both buttons and then runs
 * OnInitDialog, which sets the texts and clears m_strPassword and m_bReset, so they hold only what
 * this showing produced. OnOK either accepts with the text or shows the length message and keeps
 * the dialog open. OnThird always rejects, and marks a reset only under the lock globals.
 */
#include "app/UnEncryption.h"

#include <QLineEdit>
#include <QPushButton>

#include "controls/TransparentStatic.h"
#include "image/Flags.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

namespace {

// The template's font; sizes and places in its dialog units.
constexpr int kTemplatePoints = 9;
// Both the edit's maximum length and the exact count IsAcceptable wants.
constexpr int kPasswordLength = 6;
// The length message closes itself after two seconds.
constexpr int kPromptMs = 2000;

constexpr TextPair kCaption{"Prompted", "提示"};
constexpr TextPair kPrompt{"Enter password(6-digit):", "请输入6位数密码:"};
constexpr TextPair kLockOK{"OK", "确定"};
constexpr TextPair kLockThird{"Cancel", "取消"};
constexpr TextPair kUnlockOK{"Unlock", "确定"};
constexpr TextPair kUnlockThird{"reset", "清除数据"};
constexpr TextPair kLengthMessage{
    "The password length is incorrect, Please enter a 6-digit password!",
    "输入密码格式不正确,请输入6位数密码!"};

}  // namespace

CUnEncryption::CUnEncryption(int mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_nMode(mode),
      m_btnThird(new QPushButton(this)),
      m_btnOK(new QPushButton(this)),
      m_editPassword(new QLineEdit(this)),
      m_stcPrompt(new CTransparentStatic(this)) {
    // Every size and place below goes through du, so the layout follows the template font's
    // metrics.
    const DialogUnits du(kTemplatePoints);
    setFont(du.Font());
    setFixedSize(du.Size(139, 72));
    m_editPassword->setGeometry(du.MapRect(18, 17, 102, 16));
    m_btnOK->setGeometry(du.MapRect(18, 45, 50, 14));
    m_stcPrompt->setGeometry(du.MapRect(18, 3, 102, 12));
    m_btnThird->setGeometry(du.MapRect(75, 45, 50, 14));

    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->setAlignment(Qt::AlignCenter);
    // OK is the default button: Enter presses it.
    m_btnOK->setDefault(true);
    // Otherwise the third button would become the default while it has the focus, and Enter would
    // press it instead of OK.
    m_btnThird->setAutoDefault(false);
    connect(m_btnOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnThird, &QPushButton::clicked, this, [this] { OnThird(); });
    OnInitDialog();
}

void CUnEncryption::OnInitDialog() {
    const bool unlock = m_nMode == kModeUnlock;
    setWindowTitle(Text(kCaption));
    m_stcPrompt->SetText(Text(kPrompt));
    m_btnOK->setText(Text(unlock ? kUnlockOK : kLockOK));
    m_btnThird->setText(Text(unlock ? kUnlockThird : kLockThird));
    m_editPassword->setMaxLength(kPasswordLength);
    m_strPassword.clear();
    m_bReset = 0;
    m_editPassword->setFocus();
}

bool CUnEncryption::IsAcceptable(const QString& text) const {
    // Counts code points, so in unlock mode any six characters pass, for example six Chinese
    // characters, while lock mode goes on to demand printable ASCII.
    const auto characters = text.toUcs4();
    if (characters.size() != kPasswordLength) {
        return false;
    }
    if (m_nMode == kModeUnlock) {
        return true;
    }
    for (const char32_t c : characters) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    // For example " 12345" fails here while "12 345" passes: only the two ends may not be spaces.
    return characters.front() != ' ' && characters.back() != ' ';
}

void CUnEncryption::OnOK() {
    const QString text = m_editPassword->text();
    if (!IsAcceptable(text)) {
        MessageBoxWithTimeout(this, Tr(kLengthMessage), {}, MB_OK, g_bChinese, kPromptMs);
        m_editPassword->clear();
        m_editPassword->setFocus();
        return;
    }
    m_strPassword = text.toStdString();
    accept();
}

void CUnEncryption::OnThird() {
    // The reset is marked only while the data are locked and the lock command has run; otherwise
    // the button just rejects, with m_bReset still zero from OnInitDialog.
    if (g_bDataLocked == 1 && g_bLockCommandUsed) {
        m_bReset = 1;
    }
    reject();
}
