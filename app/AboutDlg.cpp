#include "app/AboutDlg.h"

#include <QLabel>
#include <QPushButton>

#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ResourceStore.h"

namespace {

constexpr QSize kDialogSize{300, 96};
constexpr TextPair kCaption{"About", "帮助"};
constexpr std::string_view kVersionLine = "Corvane Version 2.02";
constexpr std::string_view kCopyrightLine = "Copyright (C) Corvane";

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_icon(new QLabel(this)),
      m_version(new QLabel(this)),
      m_copyright(new QLabel(this)),
      m_btnOk(new QPushButton(QStringLiteral("OK"), this)) {
    setFixedSize(kDialogSize);
    setFont(ArialFont(14));
    m_icon->setGeometry(16, 16, 32, 32);
    m_icon->setPixmap(ResourceStore::Instance().Pixmap(ResKind::Icon, 273));
    m_version->setGeometry(64, 16, 150, 20);
    m_copyright->setGeometry(64, 40, 150, 20);
    m_btnOk->setGeometry(222, 16, 64, 26);
    m_btnOk->setDefault(true);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);

    // Tr picks the caption's English or Chinese form; the two text lines have one form for both
    // languages.
    setWindowTitle(Text(Tr(kCaption)));
    m_version->setText(Text(kVersionLine));
    m_copyright->setText(Text(kCopyrightLine));
}
