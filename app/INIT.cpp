/*
 * Builds the factory-reset confirmation as a fixed 360x150 dialog with hand-placed labels and
 * buttons, then sets its fonts, red headline and texts in the current language. RunFactoryReset
 * shows it modally. Only after OK, and only with a linked device, it sends the system
 * factory-reset command; otherwise it shows a self-closing prompt.
 */
#include "app/INIT.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "device/SendHub.h"
#include "image/SystemBlocks.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"

namespace {

constexpr QSize kDialogSize{360, 150};
const QColor kHeadlineRed{255, 0, 0};
// A prompt that closes itself after two seconds.
constexpr int kPromptMs = 2000;

constexpr TextPair kCaption{"Restore factory settings", "恢复出厂设置"};
constexpr TextPair kHeadline{"Warning! ", "警告!"};
constexpr TextPair kSentence{"   This operation will restore factory Settings",
                             "   该操作将引起设备重启并恢复到出厂时的状态"};
constexpr TextPair kOk{"OK", "确定"};
constexpr TextPair kCancel{"Quit", "取消"};
constexpr TextPair kNoConnection{"No connection can be opened", "没有连接可以打开"};

}  // namespace

CINIT::CINIT(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_headline(new QLabel(this)),
      m_sentence(new QLabel(this)),
      m_btnOk(new QPushButton(this)),
      m_btnCancel(new QPushButton(this)) {
    setFixedSize(kDialogSize);
    m_headline->setGeometry(24, 16, 312, 24);
    m_sentence->setGeometry(24, 46, 312, 48);
    m_sentence->setWordWrap(true);
    m_sentence->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_btnOk->setGeometry(88, 108, 84, 28);
    m_btnCancel->setGeometry(188, 108, 84, 28);
    // Being the default button, OK is what Enter triggers.
    m_btnOk->setDefault(true);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    OnInitDialog();
}

void CINIT::OnInitDialog() {
    // Child widgets inherit the dialog's font unless given their own, so the headline's explicit
    // font must come after this.
    setFont(g_fontBold16);
    m_headline->setFont(g_fontText14);
    // The headline in red over the dialog's own background.
    QPalette red = m_headline->palette();
    red.setColor(QPalette::WindowText, kHeadlineRed);
    m_headline->setPalette(red);
    setWindowTitle(Text(kCaption));
    m_headline->setText(Text(kHeadline));
    m_sentence->setText(Text(kSentence));
    m_btnOk->setText(Text(kOk));
    m_btnCancel->setText(Text(kCancel));
}

void CINIT::paintEvent(QPaintEvent*) {
    // Each repaint fills the whole dialog with the shared dialog brush, and the labels and buttons
    // draw over it.
    QPainter(this).fillRect(rect(), g_brushDialog);
}

void RunFactoryReset(CSendHub& hub, QWidget* parent) {
    {
        CINIT dialog(parent);
        if (RunModal(dialog) != QDialog::Accepted) {
            return;
        }
    }
    // Without a link the reset command is not sent at all.
    if (!hub.IsLinked()) {
        MessageBoxWithTimeout(parent, Tr(kNoConnection), {}, MB_OK, g_bChinese, kPromptMs);
        return;
    }
    hub.SendCommand(kSysFactoryReset, 0);
}
