/*
 * Asks how to reset the output map and records the answer. The constructor places the text and
 * three buttons in dialog units, connects them, then sets their captions in the current language.
 * Emptied and Default go through Finish, which stores the result and accepts. Cancel, Escape and
 * the close box go through reject, which stores kCancelled. DoModal gives IDOK for either accepted
 * answer, so the caller reads m_nResult to tell Emptied from Default.
 */
#include "pages/output/ReMap_Dlg.h"

#include <QPainter>
#include <QPushButton>

#include "controls/TransparentStatic.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "res/ProgramTexts.h"

namespace {

// The template names no font or size: those of the left/right link dialog,
// whose button row it shares.
constexpr int kTemplatePoints = 9;

constexpr TextPair kText{"The output map emptied or restore default", "输出配置清空或恢复默认"};
constexpr TextPair kEmptiedText{"Emptied", "清空"};
constexpr TextPair kDefaultText{"Default", "默认"};
constexpr TextPair kCancelText{"Cancel", "取消"};

// The length is passed explicitly because a string_view need not end in a null.
QString Qt8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CReMap_Dlg::CReMap_Dlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_stcText(new CTransparentStatic(this, SS_CENTER)),
      m_btnEmpty(new QPushButton(this)),
      m_btnCancel(new QPushButton(this)),
      m_btnDefault(new QPushButton(this)) {
    // Each place and size converted on its own, as the dialog manager does.
    const DialogUnits du(kTemplatePoints);
    setFont(du.Font());
    setFixedSize(du.Size(183, 78));
    m_stcText->setGeometry(du.Rect(1, 30, 180, 16));
    m_btnEmpty->setGeometry(du.Rect(9, 56, 50, 14));
    m_btnDefault->setGeometry(du.Rect(67, 56, 50, 14));
    m_btnCancel->setGeometry(du.Rect(125, 56, 50, 14));
    // Enter picks Emptied.
    m_btnEmpty->setDefault(true);
    connect(m_btnEmpty, &QPushButton::clicked, this, [this] { Finish(kEmptied); });
    connect(m_btnDefault, &QPushButton::clicked, this, [this] { Finish(kDefault); });
    // Goes to the overridden reject, so Cancel records kCancelled just as Escape and the close box
    // do.
    connect(m_btnCancel, &QPushButton::clicked, this, &CReMap_Dlg::reject);
    OnInitDialog();
}

void CReMap_Dlg::OnInitDialog() {
    m_btnEmpty->setText(Qt8(Tr(kEmptiedText)));
    m_btnDefault->setText(Qt8(Tr(kDefaultText)));
    m_btnCancel->setText(Qt8(Tr(kCancelText)));
    m_stcText->SetText(Qt8(Tr(kText)));
    setWindowTitle(Qt8(Tr(g_strPrompting)));
    // Every way out overwrites this: Finish with its answer, reject with kCancelled.
    m_nResult = kEmptied;
}

void CReMap_Dlg::Finish(int result) {
    m_nResult = result;
    accept();
}

void CReMap_Dlg::reject() {
    m_nResult = kCancelled;
    QDialog::reject();
}

int CReMap_Dlg::DoModal() {
    // Both Emptied and Default give IDOK here.
    return RunModal(*this) == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CReMap_Dlg::paintEvent(QPaintEvent*) {
    // Nothing else paints the dialog's background, so the whole client area is filled with the
    // dialog brush.
    QPainter(this).fillRect(rect(), g_brushDialog);
}
