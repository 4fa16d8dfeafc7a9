/*
 * Builds the dialog that asks which way the left and right data are copied before linking. The
 * constructor creates the prompt, two radios and OK/Cancel, places them in dialog units and wires
 * them: OK copies the radio state into m_nDirection and accepts, Cancel rejects, and a click on
 * either radio reaches m_messages as WM_COMMAND and also updates m_nDirection. OnInitDialog then
 * checks the radio matching m_nDirection and sets every text in the current language. DoModal
 * turns the result into IDOK or IDCANCEL.
 */
#include "pages/output/All_Link_Dlg.h"

#include <QPainter>
#include <QPushButton>

#include "controls/ButtonRadio.h"
#include "controls/ControlMessages.h"
#include "controls/TransparentStatic.h"
#include "image/Flags.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"
#include "res/ProgramTexts.h"

namespace {

// Point size that DialogUnits uses to turn template units into pixels.
constexpr int kTemplatePoints = 9;

constexpr TextPair kPrompt{"Need to synchronize the data transfer, \nplease select sync mode",
                           "联调前需要同步左右通道的数据,\n请选择同步方式"};
constexpr TextPair kLeftToRight{"Copy from left to right", "从左复制到右"};
constexpr TextPair kRightToLeft{"Copy from right to left ", "从右复制到左"};
constexpr TextPair kOk{"OK", "确定"};
constexpr TextPair kCancel{"Cancel", "取消"};

}  // namespace

CAll_Link_Dlg::CAll_Link_Dlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_btnOK(new QPushButton(this)),
      m_btnCancel(new QPushButton(this)),
      m_stcPrompt(new CTransparentStatic(this, SS_CENTER)),
      m_rdoLeftToRight(new CButtonRadio(&m_messages, kIdLeftToRight, this)),
      m_rdoRightToLeft(new CButtonRadio(&m_messages, kIdRightToLeft, this)) {
    // Each place and size converted on its own, as the dialog manager does.
    const DialogUnits du(kTemplatePoints);
    setFont(du.Font());
    setFixedSize(du.Size(183, 78));
    m_stcPrompt->setGeometry(du.Rect(8, 5, 170, 16));
    m_rdoLeftToRight->setGeometry(du.Rect(58, 25, 91, 10));
    m_rdoRightToLeft->setGeometry(du.Rect(58, 39, 91, 10));
    m_btnOK->setGeometry(du.Rect(37, 56, 50, 14));
    m_btnCancel->setGeometry(du.Rect(101, 56, 50, 14));
    m_btnOK->setDefault(true);
    // SaveDirection runs before accept, so m_nDirection matches the radios on return even if no
    // radio notice came.
    connect(m_btnOK, &QPushButton::clicked, this, [this] {
        SaveDirection();
        accept();
    });
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Radio clicks arrive with the control id as the first argument; any other id is ignored.
    m_messages.OnMessage(WM_COMMAND, [this](std::intptr_t id, std::intptr_t) {
        if (id == kIdLeftToRight || id == kIdRightToLeft) {
            SaveDirection();
        }
    });
    // Runs after wiring, so the radios start from m_nDirection, which is 0 unless changed.
    OnInitDialog();
}

void CAll_Link_Dlg::OnInitDialog() {
    // The radios show the direction held (left to right at first).
    m_rdoLeftToRight->SetCheck(m_nDirection == 0);
    m_rdoRightToLeft->SetCheck(m_nDirection == 1);
    // The template's texts are English; Chinese replaces them. The caption
    // is "Prompting" in either language.
    m_stcPrompt->SetText(Text(Tr(kPrompt)));
    m_rdoLeftToRight->setText(Text(Tr(kLeftToRight)));
    m_rdoRightToLeft->setText(Text(Tr(kRightToLeft)));
    m_btnOK->setText(Text(Tr(kOk)));
    m_btnCancel->setText(Text(Tr(kCancel)));
    setWindowTitle(Text(Tr(g_strPrompting)));
}

void CAll_Link_Dlg::SaveDirection() {
    // With neither radio checked, m_nDirection keeps its previous value.
    if (m_rdoLeftToRight->GetCheck()) {
        m_nDirection = 0;
    } else if (m_rdoRightToLeft->GetCheck()) {
        m_nDirection = 1;
    }
}

int CAll_Link_Dlg::DoModal() {
    // Any result other than Accepted gives IDCANCEL.
    return RunModal(*this) == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CAll_Link_Dlg::paintEvent(QPaintEvent*) {
    // The whole client area is filled with the shared dialog brush; the children draw themselves
    // on top.
    QPainter(this).fillRect(rect(), g_brushDialog);
}
