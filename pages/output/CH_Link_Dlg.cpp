/*
 * Builds the channel-link dialog at fixed dialog-unit geometry and fills in the pair's radio texts
 * and caption on the first show, because the caller sets m_nPair and m_nSource after construction.
 * Clicking either radio, and pressing OK, copy the radio group into m_nSource through ReadSource.
 * Cancel rejects without reading it, so m_nSource keeps the value it had.
 */
#include "pages/output/CH_Link_Dlg.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

#include "platform/qt/DialogUnits.h"

namespace {

// Point size of the dialog font; DialogUnits converts every size and rectangle below against it.
constexpr int kTemplatePoints = 9;

// Per pair: the radios' texts and the caption, as the program has them.
struct PairTexts {
    const char* first;
    const char* second;
    const char* caption;
};
// Indexed by m_nPair: entry 0 is CH1/CH2, 1 CH3/CH4, 2 CH5/CH6.
constexpr std::array<PairTexts, 3> kPairs = {{
    {"CH1 be applied?", "CH2 be applied? ", "Linking of CH1 and CH2 channel"},
    {"CH3 be applied? ", "CH4 be applied? ", "Linking of CH3 and CH4 channel"},
    {"CH5 be applied? ", "CH6 be applied? ", "Linking of CH5 and CH6 channel"},
}};

}  // namespace

CCH_Link_Dlg::CCH_Link_Dlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_stcPrompt(new QLabel(QStringLiteral("Which channel data should be applied? "), this)),
      m_rdoFirst(new QRadioButton(this)),
      m_rdoSecond(new QRadioButton(this)),
      m_btnOK(new QPushButton(QStringLiteral("OK"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    const DialogUnits du(kTemplatePoints);
    setFont(du.Font());
    setFixedSize(du.Size(166, 96));
    setWindowTitle(QStringLiteral("Link"));
    m_stcPrompt->setGeometry(du.Rect(6, 11, 150, 14));
    m_rdoFirst->setGeometry(du.Rect(6, 33, 101, 8));
    m_rdoSecond->setGeometry(du.Rect(6, 49, 97, 8));
    m_btnOK->setGeometry(du.Rect(56, 79, 50, 14));
    m_btnCancel->setGeometry(du.Rect(112, 79, 50, 14));
    m_btnOK->setDefault(true);
    m_rdoFirst->setChecked(true);
    connect(m_rdoFirst, &QRadioButton::clicked, this, &CCH_Link_Dlg::ReadSource);
    connect(m_rdoSecond, &QRadioButton::clicked, this, &CCH_Link_Dlg::ReadSource);
    // OK reads the group once more before accepting, so m_nSource matches the radios even when
    // neither was clicked.
    connect(m_btnOK, &QPushButton::clicked, this, [this] {
        ReadSource();
        accept();
    });
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CCH_Link_Dlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The texts are filled once, on the first show; later shows keep what the user last chose.
    if (!m_bOpened) {
        m_bOpened = true;
        OnInitDialog();
    }
}

void CCH_Link_Dlg::OnInitDialog() {
    // Any m_nSource other than 1 checks the first radio, for example 0 or -1. This runs before the
    // pair check, so one radio is checked even without a pair.
    m_rdoFirst->setChecked(m_nSource != 1);
    m_rdoSecond->setChecked(m_nSource == 1);
    // A pair outside 0..2 leaves the radios without text and the title "Link".
    if (m_nPair < 0 || m_nPair >= static_cast<int>(kPairs.size())) {
        return;
    }
    const PairTexts& texts = kPairs[static_cast<std::size_t>(m_nPair)];
    m_rdoFirst->setText(QString::fromLatin1(texts.first));
    m_rdoSecond->setText(QString::fromLatin1(texts.second));
    setWindowTitle(QString::fromLatin1(texts.caption));
}

void CCH_Link_Dlg::ReadSource() {
    m_nSource = m_rdoSecond->isChecked() ? 1 : 0;
}
