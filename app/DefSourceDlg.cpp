#include "app/DefSourceDlg.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/DropWnd.h"
#include "controls/TransparentStatic.h"
#include "device/SendHub.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"

namespace {

// The template's font and layout in dialog units.
constexpr int kTemplatePoints = 7;
const QColor kLabelColour{0x49, 0x48, 0x48};

// Byte 1 of the option block: a source code as the input block has it.
constexpr std::size_t kOptionBootSource = 1;
// The list's items in order and their source codes: Hi.Level, AUX, S/PDIF.
constexpr std::array<std::uint8_t, 3> kItemCode = {1, 3, 0};

constexpr TextPair kCaption{"Boot default source", "开机默认音源"};
constexpr TextPair kPrompt{"Please select the default source \nfor powering up:",
                           "请选择开机默认音源："};
constexpr std::array<TextPair, 3> kItems = {TextPair{"Hi.Level", "高电平"},
                                            TextPair{"AUX", "低电平"}, TextPair{"S/PDIF", "数字"}};

// The item showing a source code; -1 for a code the list does not offer.
int ItemOf(int code) {
    for (std::size_t i = 0; i < kItemCode.size(); ++i) {
        if (kItemCode[i] == code) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

CDefSourceDlg::CDefSourceDlg(CSendHub& hub, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_hub(hub),
      m_label(new CTransparentStatic(this, SS_CENTER)),
      m_list(new CComBoxBtn(&m_messages, kIdSourceList, this)) {
    const DialogUnits du(kTemplatePoints);
    setFont(du.Font());
    setFixedSize(du.Size(202, 76));
    // The prompt's box as the template places it, but high enough for the
    // two lines of the English prompt in its font.
    QRect label = du.MapRect(7, 17, 189, 20);
    label.setHeight(std::max(label.height(), 2 * QFontMetrics(g_fontText14).lineSpacing()));
    m_label->setGeometry(label);
    m_list->setGeometry(du.MapRect(76, 42, 50, 14));
    m_messages.OnMessage(WM_COMBO_SELECT, [this](std::intptr_t listId, std::intptr_t item) {
        OnComboSelect(static_cast<int>(listId), static_cast<int>(item));
    });
    OnInitDialog();
}

void CDefSourceDlg::OnInitDialog() {
    // The list takes the size of its face.
    m_list->SetBitmaps(701, 702);
    m_list->CreateDropList(kListId);
    m_list->ResetContent();
    m_list->SetMoveNotify(1);
    m_label->setFont(g_fontText14);
    m_label->SetTextColor(kLabelColour);
    m_label->SetText(Text(kPrompt));
    setWindowTitle(Text(kCaption));
    for (const TextPair& item : kItems) {
        m_list->AddString(Text(item));
    }
    int code = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        code = g_OptionBlock[kOptionBootSource];
    }
    m_list->SetCurSel(ItemOf(code));
}

void CDefSourceDlg::OnComboSelect(int listId, int item) {
    if (listId != kListId || item < 0 || item >= static_cast<int>(kItemCode.size())) {
        return;
    }
    const std::uint8_t code = kItemCode[static_cast<std::size_t>(item)];
    {
        std::lock_guard lock(g_ModelMutex);
        if (g_OptionBlock[kOptionBootSource] == code) {
            return;
        }
        g_OptionBlock[kOptionBootSource] = code;
    }
    m_hub.SendCommand(kSysOption, 0);
}

void CDefSourceDlg::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, ResourceStore::Instance().Bitmap(1260));
}

int RunBootSourceDialog(CSendHub& hub, QWidget* parent) {
    CDefSourceDlg dialog(hub, parent);
    return RunModal(dialog);
}
