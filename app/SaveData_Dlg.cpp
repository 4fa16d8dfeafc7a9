/*
 * Builds the exit prompt as a fixed 320 x 116 window: a centred, wrapped question over three equal
 * buttons in a row. Every way out goes through End, which records the answer before closing with
 * it as the result code: each button, and reject (Escape or the close button).
 */
#include "app/SaveData_Dlg.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"
#include "res/ProgramTexts.h"

namespace {

constexpr QSize kDialogSize{320, 116};
constexpr TextPair kQuestion{"Whether to save the current Presets file?", "是否保存当前场景文件?"};
constexpr TextPair kYes{"YES", "是"};
constexpr TextPair kNo{"NO", "否"};
constexpr TextPair kCancel{"Cancel", "取消"};

// Each button is 84 wide at y 74. Lefts of 22, 118 and 214 leave 12 between buttons and 22 at each
// side of 320.
QPushButton* Button(QWidget* parent, const TextPair& text, int left) {
    auto* button = new QPushButton(Text(text), parent);
    button->setGeometry(left, 74, 84, 28);
    return button;
}

}  // namespace

CSaveData_Dlg::CSaveData_Dlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_text(new QLabel(this)),
      m_btnYes(Button(this, kYes, 22)),
      m_btnNo(Button(this, kNo, 118)),
      m_btnCancel(Button(this, kCancel, 214)),
      m_nAnswer(IDCANCEL) {
    setFixedSize(kDialogSize);
    setFont(ArialFont(14));
    m_text->setGeometry(16, 18, 288, 40);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setText(Text(kQuestion));
    setWindowTitle(Text(g_strPrompting));
    // Yes is the default button, so Enter answers IDYES.
    m_btnYes->setDefault(true);
    connect(m_btnYes, &QPushButton::clicked, this, [this] { End(IDYES); });
    connect(m_btnNo, &QPushButton::clicked, this, [this] { End(IDNO); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { End(IDCANCEL); });
}

void CSaveData_Dlg::reject() {
    End(IDCANCEL);
}

void CSaveData_Dlg::End(int answer) {
    m_nAnswer = answer;
    done(answer);
}
