/*
 * A modal picker of one of four numbered groups: the constructor lays out the prompt and buttons
 * "1" to "4" in dialog units, and each button's click passes its number to Choose. The caller
 * fills m_bEnable before showing; on the first show only, OnInitDialog resets m_nGroup to 0 and
 * enables each button from its flag. Choose stores the group and accepts.
 */
#include "pages/output/ChangeGroupNum.h"

#include <QPushButton>

#include "controls/TransparentStatic.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/QtText.h"

namespace {

constexpr int kTemplatePoints = 9;

constexpr TextPair kCaption{"Join Group", "加入联调组"};
constexpr TextPair kPrompt{"Please select the group you want to join:", "请选择要加入的联调组:"};

// Buttons "1".."4": place in dialog units ("2" one unit higher than "1").
struct Place {
    int x, y;
};
constexpr std::array<Place, 4> kPlaces = {{{32, 41}, {93, 40}, {32, 63}, {93, 63}}};

}  // namespace

CChangeGroupNum::CChangeGroupNum(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_stcPrompt(new CTransparentStatic(this, SS_CENTER)) {
    // Every geometry below is given in the 9-point template's dialog units and mapped to pixels
    // through du.
    const DialogUnits du(kTemplatePoints);
    setFont(du.Font());
    setFixedSize(du.Size(160, 91));
    m_stcPrompt->setGeometry(du.Rect(25, 17, 101, 17));
    for (std::size_t k = 0; k < m_buttons.size(); ++k) {
        auto* button = new QPushButton(QString::number(k + 1), this);
        button->setGeometry(du.Rect(kPlaces[k].x, kPlaces[k].y, 32, 13));
        // Index k maps to group k + 1, captured by value so each lambda keeps its own number.
        const int group = static_cast<int>(k) + 1;
        // Enter means "4" alone, never the button that has the focus.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, group] { Choose(group); });
        m_buttons[k] = button;
    }
    // "4" is the dialog's OK: Enter presses it, when it is enabled.
    m_buttons[3]->setDefault(true);
}

QPushButton& CChangeGroupNum::GroupButton(int group) const {
    // at() throws std::out_of_range for any group outside 1..4; group 0 wraps to a huge index.
    return *m_buttons.at(static_cast<std::size_t>(group - 1));
}

void CChangeGroupNum::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The guard keeps a re-show from resetting m_nGroup or re-reading m_bEnable.
    if (!m_bOpened) {
        m_bOpened = true;
        OnInitDialog();
    }
}

void CChangeGroupNum::OnInitDialog() {
    m_nGroup = 0;
    setWindowTitle(Text(kCaption));
    for (std::size_t k = 0; k < m_buttons.size(); ++k) {
        m_buttons[k]->setEnabled(m_bEnable[k] != 0);
    }
    m_stcPrompt->SetText(Text(kPrompt));
}

void CChangeGroupNum::Choose(int group) {
    // A disabled group leaves m_nGroup unchanged and the dialog open.
    if (!GroupButton(group).isEnabled()) {
        return;
    }
    m_nGroup = group;
    accept();
}
