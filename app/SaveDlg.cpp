/*
 * Builds the preset-name dialog from its template's dialog units and fills it for one row. The
 * constructor places the controls and wires the buttons. OnInitDialog then reads the row's stored
 * name under the model mutex into both the edit and m_strName. OnOK replaces m_strName with the
 * edit's text before accepting, so after Cancel m_strName still holds the stored name.
 */
#include "app/SaveDlg.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

#include "controls/ChEnEdit.h"
#include "image/DataDefine.h"
#include "image/ModelMutex.h"
#include "image/TextFields.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/QtText.h"

namespace {

// The template's font; sizes and places in its dialog units.
constexpr int kTemplatePoints = 9;

constexpr TextPair kCaption{"Please enter the preset name", "请输入场景名"};
constexpr TextPair kNumber{"No.", "序号:"};
constexpr TextPair kOK{"OK", "确定"};
constexpr TextPair kCancel{"Cancel", "取消"};

// The stored preset's name (row 1..6), read under the model mutex; empty for
// another row.
std::string StoredName(int row) {
    // The name is copied out under the lock and converted after it, so the mutex is held only for
    // the copy; a row outside 1..kStoredPresets returns before locking.
    std::array<std::uint8_t, PresetName::kSize> field{};
    if (row < 1 || row > kStoredPresets) {
        return {};
    }
    {
        std::lock_guard lock(g_ModelMutex);
        std::ranges::copy(PresetNameOf(g_StoredImage[static_cast<std::size_t>(row - 1)]),
                          field.begin());
    }
    return CharsToString(field);
}

}  // namespace

CSaveDlg::CSaveDlg(int row, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_nRow(row),
      m_btnOK(new QPushButton(this)),
      m_btnCancel(new QPushButton(this)),
      m_editName(new CChEnEdit(this)),
      m_stcNumber(new QLabel(this)) {
    const DialogUnits du(kTemplatePoints);
    setFont(du.Font());
    // Sizes and places are template units, turned into pixels by DialogUnits of the 9-point font.
    setFixedSize(du.Size(130, 52));
    m_editName->setGeometry(du.MapRect(43, 7, 79, 13));
    m_btnOK->setGeometry(du.MapRect(10, 31, 50, 14));
    m_btnCancel->setGeometry(du.MapRect(75, 31, 50, 14));
    // The template gives the label's place only: it reaches to the edit.
    m_stcNumber->setGeometry(du.MapRect(4, 10, 38, 8));

    // A plain dialog: OK is the default button, Escape cancels.
    m_btnOK->setDefault(true);
    // Cancel never takes the default role, so Enter in the edit reaches OK even after Cancel has
    // had the focus.
    m_btnCancel->setAutoDefault(false);
    connect(m_btnOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    OnInitDialog();
}

void CSaveDlg::OnInitDialog() {
    m_editName->setMaxLength(kNameLimit);
    m_editName->EnableAlign(false);
    m_strName = StoredName(m_nRow);
    m_editName->setText(QString::fromStdString(m_strName));
    // The label joins the number text and the row, as "No.3" for row 3 in English.
    m_strNumber = Text(kNumber) + QString::number(m_nRow);
    m_stcNumber->setText(m_strNumber);
    m_btnOK->setText(Text(kOK));
    m_btnCancel->setText(Text(kCancel));
    setWindowTitle(Text(kCaption));
    m_editName->setFocus();
}

void CSaveDlg::OnOK() {
    m_strName = m_editName->text().toStdString();
    accept();
}
