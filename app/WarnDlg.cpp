/*
 * Builds a warning dialog of fixed size 300 x 120. The message sits centred in a transparent
 * static over a background filled with the dialog brush, and one button closes the dialog.
 */
#include "app/WarnDlg.h"

#include <QPainter>
#include <QPushButton>

#include "controls/TransparentStatic.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"
#include "res/ProgramTexts.h"

namespace {

constexpr QSize kDialogSize{300, 120};
constexpr TextPair kQuit{"Quit", "退出"};

}  // namespace

CWarnDlg::CWarnDlg(const QString& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_strMessage(message),
      m_message(new CTransparentStatic(this, SS_CENTER)),
      m_btnOk(new QPushButton(this)) {
    setFixedSize(kDialogSize);
    setFont(ArialFont(14));
    setWindowTitle(Text(g_strWarning));
    m_message->setGeometry(16, 16, 268, 50);
    m_btnOk->setGeometry(108, 80, 84, 28);
    m_btnOk->setDefault(true);
    // The button is the default, so a click or Enter accepts the dialog and exec() returns
    // Accepted.
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    m_message->SetText(m_strMessage);
    m_btnOk->setText(Text(kQuit));
}

void CWarnDlg::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), g_brushDialog);
}
