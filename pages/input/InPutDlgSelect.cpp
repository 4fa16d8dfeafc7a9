// The input page's choices: the input mode (its keys and the mode strip),
// the layout of the auxiliary inputs, the input source menu and the way
// selection. Each is stored in the globals and the system blocks (under
// g_ModelMutex) and goes to the device as its block through the host. The
// mode and layout are device bytes: values the page has no key for show no
// key, no picture and no mark, and load no channel.
#include <QWidget>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "image/ModelMutex.h"
#include "image/SourceCheck.h"
#include "image/SourceMenuState.h"
#include "image/SystemBlocks.h"
#include "image/SystemIndex.h"
#include "model/ModelGlobals.h"
#include "pages/input/InMode_Dlg.h"
#include "pages/input/InPutDlg.h"
#include "pages/input/InputPageHost.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// g_InputBlock: byte 0 the mode, byte 1 the layout. g_MasterBlock byte 4:
// the input lock. g_OptionBlock: the way word at bytes 2..3, the source at
// byte 4 (0xFF OFF).
constexpr std::size_t kInputMode = 0;
constexpr std::size_t kInputLayout = 1;
constexpr std::size_t kMasterInputLock = 4;
constexpr std::size_t kOptionWay = 2;
constexpr std::size_t kOptionSource = 4;
constexpr std::uint8_t kSourceByteOff = 0xFF;

// Source key faces: normal, + 10 hover and pressed, by source 0..6.
constexpr int kSourceFaceEnglish = 3120;
constexpr int kSourceFaceChinese = 3100;

// The source menu's items by language (174..180); the AUX items keep their
// names.
constexpr TextPair kSourceNames[] = {{"S/PDIF", "数字"}, {"Hi.Level", "高电平"}, {"Phone", "蓝牙"},
                                     {"AUX1", "AUX1"},   {"AUX2", "AUX2"},       {"AUX3", "AUX3"},
                                     {"OFF", "关闭"}};
// The menu opens this far below the source key.
constexpr int kMenuGap = 2;

bool IsMode(int mode) {
    return mode >= 0 && mode < CInPutDlg::kModes;
}

int WayWord() {
    ModelLock lock(g_ModelMutex);
    return g_OptionBlock[kOptionWay] | g_OptionBlock[kOptionWay + 1] << 8;
}

}  // namespace

int CInPutDlg::InputLockByte() {
    ModelLock lock(g_ModelMutex);
    return g_MasterBlock[kMasterInputLock];
}

void CInPutDlg::UncheckModeButton(int mode) {
    if (IsMode(mode)) {
        m_btnMode[Index(mode)]->SetCheck(0);
    }
}

void CInPutDlg::DrainViewMessages() {
    if (!m_wnd) {
        return;
    }
    if (m_pHost) {
        m_pHost->DrainViewMessages();
    }
}

// --- Mode ---

void CInPutDlg::OnModeButton(int mode) {
    ChooseMode(mode);
}

void CInPutDlg::OnInputModePick(int mode) {
    ChooseMode(mode);
}

void CInPutDlg::ChooseMode(int mode) {
    if (!m_wnd || !IsMode(mode)) {
        return;
    }
    NotifyLevelPageAndUnlock();
    const int old = g_nCurInputSource;
    if (mode == old) {
        return;
    }
    UncheckModeButton(old);
    SetCurInputSource(mode);
    {
        ModelLock lock(g_ModelMutex);
        g_InputBlock[kInputMode] = static_cast<std::uint8_t>(mode);
    }
    ValidateSourceForMode(mode, g_nCurInputSubMode);
    if (m_pHost) {
        m_pHost->SendCommand(kSysInput, 0);
    }
    RefreshModeControls(0);
    DrainViewMessages();
}

void CInPutDlg::NotifyLevelPageAndUnlock() {
    if (!m_wnd) {
        return;
    }
    const int lock = InputLockByte();
    if (g_pLevelDelayPage) {
        g_pLevelDelayPage->PostMessage(WM_INPUT_MODE_SYNC, lock, g_nCurInputSource);
    }
    if (!lock) {
        return;
    }
    {
        ModelLock guard(g_ModelMutex);
        g_MasterBlock[kMasterInputLock] = 0;
    }
    m_btnSource->SetCheck(0);
    if (m_pHost) {
        m_pHost->SendCommand(kSysMaster, 0);
    }
    ApplyLockState();
}

void CInPutDlg::OnModeSync(int lock, int mode) {
    if (!m_wnd) {
        return;
    }
    if (lock) {
        m_btnSource->SetCheck(0);
        ApplyLockState();
    }
    if (mode == g_nCurInputSource) {
        return;
    }
    if (IsMode(mode)) {
        UncheckModeButton(mode);
    } else if (mode != kModes) {
        return;
    }
    RefreshModeControls(0);
}

// A mode outside 0..6, or a current mode above 6, changes nothing.
void CInPutDlg::SelectModeQuietly(int mode) {
    if (!m_wnd) {
        return;
    }
    const int old = g_nCurInputSource;
    if (mode < 0 || mode > kModes || mode == old || old < 0 || old > kModes) {
        return;
    }
    UncheckModeButton(old);
    SetCurInputSource(mode);
    {
        ModelLock lock(g_ModelMutex);
        g_InputBlock[kInputMode] = static_cast<std::uint8_t>(mode);
    }
    RefreshModeControls(0);
}

// --- Layout ---

void CInPutDlg::SetLayout(int layout) {
    if (!m_wnd || layout < 0 || layout >= kLayouts) {
        return;
    }
    NotifyLevelPageAndUnlock();
    const int old = g_nCurInputSubMode;
    if (layout == old) {
        return;
    }
    if (old == 1 || old == 2) {
        m_btnMode[5]->ShowWindow(1);
    }
    if (old == 2) {
        m_btnMode[4]->ShowWindow(1);
    }
    for (CBitButton* button : m_btnLayout) {
        button->SetCheck(0);
    }
    // A mode the layout does not offer becomes AUX1.
    const int oldMode = g_nCurInputSource;
    int mode = oldMode;
    if ((layout == 1 && (mode == 5 || mode == 6)) || (layout == 2 && mode >= 4 && mode <= 6)) {
        mode = 3;
    }
    UncheckModeButton(oldMode);
    SetCurInputMode(mode, layout);
    {
        ModelLock lock(g_ModelMutex);
        g_InputBlock[kInputLayout] = static_cast<std::uint8_t>(layout);
        g_InputBlock[kInputMode] = static_cast<std::uint8_t>(mode);
    }
    ValidateSourceForMode(mode, layout);
    if (m_pHost) {
        m_pHost->SendCommand(kSysInput, 0);
    }
    RefreshModeControls(0);
    DrainViewMessages();
}

// A layout or mode the page has no key for changes nothing.
void CInPutDlg::SetLayoutAndMode(int layout, int mode) {
    if (!m_wnd || layout < 0 || layout >= kLayouts || mode < 0 || mode > kModes) {
        return;
    }
    if (g_nCurInputSubMode == 2 && layout != 2) {
        m_btnMode[5]->ShowWindow(1);
    }
    UncheckModeButton(g_nCurInputSource);
    SetCurInputMode(mode, layout);
    {
        ModelLock lock(g_ModelMutex);
        g_InputBlock[kInputLayout] = static_cast<std::uint8_t>(layout);
        g_InputBlock[kInputMode] = static_cast<std::uint8_t>(mode);
    }
    if (m_pHost) {
        m_pHost->SendCommand(kSysInput, 0);
    }
    RefreshModeControls(0);
}

// Page and strip show exactly the globals: every mode key and layout key
// unchecked but the current one's, the AUX keys of the layout.
void CInPutDlg::RefreshModeControls(int) {
    if (!m_wnd) {
        return;
    }
    ShowModePicture();
    for (CBitButton* button : m_btnLayout) {
        button->SetCheck(0);
    }
    m_dlgMode->ShowLayoutButtons();
    const int layout = g_nCurInputSubMode;
    m_btnMode[4]->ShowWindow(layout == 0 || layout == 1 ? 1 : 0);
    m_btnMode[5]->ShowWindow(layout == 0 ? 1 : 0);
    if (layout >= 0 && layout < kLayouts) {
        m_btnLayout[Index(layout)]->SetCheck(1);
    }
    m_dlgMode->ShowModeCheck();
    for (CBitButton* button : m_btnMode) {
        button->SetCheck(0);
    }
    const int mode = g_nCurInputSource;
    if (IsMode(mode)) {
        m_btnMode[Index(mode)]->SetCheck(1);
    }
    LoadChannel();
}

void CInPutDlg::RevealModeButtons() {
    if (!m_wnd) {
        return;
    }
    ShowSourceFaces();
    for (CBitButton* button : m_btnWay) {
        button->SetCheck(0);
    }
    const int way = WayWord();
    if (way == 0 || way == 1) {
        m_btnWay[Index(way)]->SetCheck(1);
    }
    const int layout = g_nCurInputSubMode;
    if (layout == 1) {
        m_btnMode[5]->ShowWindow(1);
    } else if (layout == 2) {
        m_btnMode[4]->ShowWindow(1);
        m_btnMode[5]->ShowWindow(1);
    }
    UncheckModeButton(g_nCurInputSource);
    ShowSourceAndWay();
}

// --- Source and way ---

void CInPutDlg::ValidateSourceForMode(int, int) {
    if (!m_wnd || CheckSourceForMode(g_nCurInputSource, g_nCurInputSubMode)) {
        return;
    }
    ShowSourceFaces();
}

void CInPutDlg::ShowSourceFaces() {
    const int source = SourceMenuState::SourceOfOptionByte(g_SourceMenuState.currentSource);
    const int face = (g_bChinese ? kSourceFaceChinese : kSourceFaceEnglish) + source;
    m_btnSource->SetBitmaps(face, face + 10, face + 10);
}

void CInPutDlg::ShowWayButtons() {
    const int way = WayWord();
    for (int w = 0; w < 2; ++w) {
        m_btnWay[Index(w)]->SetCheck(way == w ? 1 : 0);
    }
}

void CInPutDlg::ShowSourceAndWay() {
    if (!m_wnd) {
        return;
    }
    ShowSourceFaces();
    ShowWayButtons();
}

void CInPutDlg::OnSourceButton() {
    if (!m_wnd) {
        return;
    }
    std::vector<MenuItem> items;
    for (int k = 0; k <= kSourceOff; ++k) {
        std::string text(Tr(kSourceNames[k]));
        items.push_back(g_SourceMenuState.currentRow[Index(k)]
                            ? MenuItem::Command(kSourceItem + k, std::move(text))
                            : MenuItem::Unoffered(kSourceItem + k, std::move(text)));
    }
    const QPoint anchor = m_btnSource->mapToGlobal(QPoint(0, m_btnSource->height() + kMenuGap));
    const int id = Ask::Current().TrackMenu(items, anchor.x(), anchor.y());
    if (id != 0) {
        m_receiver.SendMessage(WM_COMMAND, id, 0);
    }
}

void CInPutDlg::SetInputSource(int source) {
    if (!m_wnd || source < 0 || source > kSourceOff || source == g_SourceMenuState.currentSource) {
        return;
    }
    g_SourceMenuState.SelectBootSource(source);
    {
        ModelLock lock(g_ModelMutex);
        g_OptionBlock[kOptionSource] =
            source == kSourceOff ? kSourceByteOff : static_cast<std::uint8_t>(source);
    }
    ShowSourceAndWay();
    if (m_pHost) {
        m_pHost->SendCommand(kSysOption, 0);
    }
}

void CInPutDlg::OnWayButton(int way) {
    if (!m_wnd) {
        return;
    }
    if ((way != 0 && way != 1) || WayWord() == way) {
        return;
    }
    m_btnWay[Index(way)]->SetCheck(1);
    m_btnWay[Index(1 - way)]->SetCheck(0);
    {
        ModelLock lock(g_ModelMutex);
        g_OptionBlock[kOptionWay] = static_cast<std::uint8_t>(way);
        g_OptionBlock[kOptionWay + 1] = 0;
    }
    if (m_pHost) {
        m_pHost->SendCommand(kSysOption, 0);
    }
}
