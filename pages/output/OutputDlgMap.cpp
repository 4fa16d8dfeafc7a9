// The output page's speaker positions: the position keys that choose an
// output, the output map's reset and lock, the left/right link and the
// crossover display that follows a position.
#include <algorithm>
#include <mutex>

#include "controls/BtnPng.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/All_Link_Dlg.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputMessages.h"
#include "pages/output/OutputPageView.h"
#include "pages/output/OutputStripLogic.h"
#include "pages/output/OutputSends.h"
#include "pages/output/ReMap_Dlg.h"
#include "pages/output/StripDisplay.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/Ask.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/TextTable.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

constexpr int kOutputs = 12;
// The 24 position keys are numbered from kPositionId, so key = id - kPositionId.
constexpr int kPositionKeys = 24;
// These key indexes get special handling when an already-checked key is clicked in
// OnPositionButton.
constexpr int kCentreWooferKey = 0;   // 4600
constexpr int kCentreTweeterKey = 1;  // 4601
constexpr int kCentreFullKey = 2;     // 4602
constexpr int kSubwooferKey = 23;     // 4623
// These are speaker codes, not key indexes: ShowPositionButton moves the buttons for these two
// codes back to their stored home rectangles.
constexpr int kCentreTweeter = 19;
constexpr int kCentreWoofer = 20;

constexpr TextPair kAskUnlock{"Whether unlocked output map?", "是否解锁输出配置?"};
constexpr TextPair kAskLock{"Whether locking output map?", "是否锁定输出配置?"};
constexpr TextPair kMapEmpty{"All output map is empty, the output map could not be locked.",
                             "所有输出配置为空，输出配置不能锁定。"};
constexpr TextPair kNoPairs{"No link L&R output !", "没有左右通道可以联调!"};

bool IsOutput(int output) {
    return output >= 0 && output < kOutputs;
}

// Returns the speaker code placed on an output, where 0 means unplaced. There is no bounds check,
// so callers pass 0..11.
int PositionOf(int output) {
    return g_OutSpkPos[static_cast<std::size_t>(output)];
}

}  // namespace

// Posted link-group applies go to the strips object with the master output from wParam. Position
// copies pass wParam as the source and lParam as the target.
void COutputDlg::ConnectMapMessages() {
    m_receiver.OnMessage(WM_LINK_GROUP_APPLY, [this](std::intptr_t w, std::intptr_t) {
        if (m_pStrips) {
            m_pStrips->OnLinkGroupApply(static_cast<int>(w));
        }
    });
    m_receiver.OnMessage(WM_POSITION_COPY, [this](std::intptr_t w, std::intptr_t l) {
        OnPositionCopy(static_cast<int>(w), static_cast<int>(l));
    });
}

// Returns null when there is no preset or when the index falls outside 0..11.
CKTV_OutData* COutputDlg::OutputOf(int output) const {
    return m_pPreset && IsOutput(output) ? m_pPreset->GetOutData(output) : nullptr;
}

StripDisplay* COutputDlg::StripOf(int output) const {
    return m_pStrips ? m_pStrips->Strip(output) : nullptr;
}

// Returns false for any id it does not own so the caller can go on dispatching. The position range
// covers kPositionId through kPositionId + 23.
bool COutputDlg::OnMapCommand(int id) {
    if (id >= kPositionId && id < kPositionId + kPositionKeys) {
        OnPositionButton(id);
    } else if (id == kMapReadId) {
        OnMapRead();
    } else if (id == kMapSaveId) {
        OnMapSave();
    } else {
        return false;
    }
    return true;
}

// A code outside 0..kSpkCodeCount-1, or a code whose table entry is -1, gives null.
CBtnPng* COutputDlg::PositionButtonOf(int code) const {
    if (code < 0 || code >= kSpkCodeCount) {
        return nullptr;
    }
    // The key of each code; codes 0 and 25..30 have none.
    static constexpr std::array<int, kSpkCodeCount> kKeyOfCode = {
        -1, 5,  4,  3, 6, 7, 8,  11, 10, 9,  12, 13, 14, 16, 15, 19,
        18, 17, 20, 1, 0, 2, 21, 22, 23, -1, -1, -1, -1, -1, -1};
    const int key = kKeyOfCode[static_cast<std::size_t>(code)];
    return key >= 0 ? m_position[static_cast<std::size_t>(key)] : nullptr;
}

// Scans outputs in index order and returns the first with a nonzero code, or -1 when every output
// is unplaced.
int COutputDlg::FirstPositionedOutput() {
    for (int i = 0; i < kOutputs; ++i) {
        if (PositionOf(i) != 0) {
            return i;
        }
    }
    return -1;
}

// A click on an already-checked key is ignored for the subwoofer key, or when the button's tag
// already equals the target: m_nPosTarget for the centre woofer and full keys, the current output
// for the others. For example, a checked key tagged 3 while output 3 is current does nothing.
void COutputDlg::OnPositionButton(int id) {
    const int key = id - kPositionId;
    if (key < 0 || key >= kPositionKeys) {
        return;
    }
    CBtnPng& button = *m_position[static_cast<std::size_t>(key)];
    const int tag = button.GetTag();
    if (button.GetCheck()) {
        if (key == kSubwooferKey) {
            return;
        }
        const bool centre = key == kCentreWooferKey || key == kCentreFullKey;
        if (tag == (centre ? m_nPosTarget : g_nCurOutput.load())) {
            return;
        }
    }
    // A tag outside 0..11, such as -1, stops here before m_nPosTarget or the current output
    // change.
    if (!IsOutput(tag)) {
        return;
    }
    m_nPosTarget = tag;
    const int current = g_nCurOutput;
    // The old output's button is unchecked and its linked curves redrawn while it is still
    // current, and only then does the current output switch.
    CheckPositionButton(PositionOf(current), 0);
    RedrawLinkedCurves(current);
    g_nCurOutput = tag;
    CheckPositionButton(PositionOf(tag), 1);
    RefreshChannel();
}

// Every shown button has its linked buttons cleared. The centre tweeter and woofer codes snap to
// home rectangles 2 and 0.
void COutputDlg::ShowPositionButton(int code, int checked, int output) {
    CBtnPng* button = PositionButtonOf(code);
    if (!button) {
        return;
    }
    button->SetCheck(checked);
    button->SetTag(output);
    button->SetLinkedButtons(nullptr, nullptr);
    button->ShowWindow(1);
    if (code == kCentreTweeter) {
        button->setGeometry(m_rcPosHome[2]);
    } else if (code == kCentreWoofer) {
        button->setGeometry(m_rcPosHome[0]);
    }
}

// Each output's code is released so the following Spk_Pos_Take calls can claim codes afresh.
void COutputDlg::ReleaseAllPositions() {
    for (int i = 0; i < kOutputs; ++i) {
        Spk_Pos_Release(PositionOf(i), i);
    }
}

// Both filters are read under the model lock and shown after it is released. Without a current
// output nothing is filled or drawn.
void COutputDlg::RefreshCrossover() {
    PageLoad load(*this);
    m_pCurOut = CurrentOutput();
    if (!m_pCurOut) {
        return;
    }
    FillHpfSlopeList();
    CrossoverShown hpf;
    CrossoverShown lpf;
    {
        ModelLock lock(g_ModelMutex);
        hpf = ReadCrossover(*m_pCurOut->GetHPF());
        lpf = ReadCrossover(*m_pCurOut->GetLPF());
    }
    ShowCrossover(hpf, lpf);
    m_graph->RedrawGraph(-1);
}

// Only the dialog's emptied or default results act. Emptied gives every output code 0, and default
// takes each code from g_SpkPosDefault.output. The button, strip, view mix, model and assignment
// table follow each code.
void COutputDlg::ResetOutputMap() {
    CReMap_Dlg dialog(this);
    dialog.DoModal();
    const int result = dialog.m_nResult;
    if (result != CReMap_Dlg::kEmptied && result != CReMap_Dlg::kDefault) {
        return;
    }
    const bool emptied = result == CReMap_Dlg::kEmptied;
    ReleaseAllPositions();
    const int current = g_nCurOutput;
    for (int i = 0; i < kOutputs; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int code = emptied ? 0 : g_SpkPosDefault.output[k];
        g_OutSpkPos[k] = static_cast<std::uint8_t>(code);
        ShowPositionButton(code, i == current ? 1 : 0, i);
        Spk_Pos_Take(code);
        if (StripDisplay* strip = StripOf(i)) {
            strip->SetIndex(i);
            strip->ShowPositionName();
        }
        if (m_pView) {
            m_pView->ApplyPositionMix(i, code);
        }
        {
            ModelLock lock(g_ModelMutex);
            OutputOf(i)->SetSpeakerPos(code);
            g_OutputAssign[k] = static_cast<std::uint8_t>(code);
        }
        // When emptied, the crossover is refreshed inside the loop as the current output is
        // reached; after a default it is refreshed once, after the loop.
        if (emptied && i == current) {
            RefreshCrossover();
        }
    }
    if (emptied) {
        // The assignment goes twice after an emptying: here and below.
        if (m_pSends) {
            m_pSends->SendSpeakerAssignment(0, 1);
        }
    } else {
        RefreshCrossover();
    }
    RefreshHiddenDelayEdits();
    if (m_pSends) {
        m_pSends->SendSpeakerAssignment(0, 1);
    }
    m_graph->RedrawGraph(-1);
    // A reset map is always left unlocked.
    if (g_bOutputMapLocked) {
        SetMapLock(0);
    }
    // Only the current output's strip ends up selected.
    for (int i = 0; i < kOutputs; ++i) {
        if (StripDisplay* strip = StripOf(i)) {
            strip->SetSelected(i == current ? 1 : 0);
        }
    }
}

// Any nonzero value becomes 1. ApplyMapLock then enforces what the lock implies for strips and
// selection.
void COutputDlg::SetMapLock(int locked) {
    g_bOutputMapLocked = locked ? 1 : 0;
    SetMapLockButtons(g_bOutputMapLocked);
    ApplyMapLock();
}

int COutputDlg::AskBox(std::string_view text, unsigned type) {
    return AfxMessageBox(text, type, g_bChinese ? -2 : -3);
}

// Every output counts, the twelfth as much as the first.
int COutputDlg::ToggleOutputMapLock() {
    // When unlocked with nothing placed, the warning shows and 0 returns with no change. It
    // returns 1 only when the answer is yes and the lock has been flipped.
    int answer = IDNO;
    if (g_bOutputMapLocked) {
        answer = AskBox(Tr(kAskUnlock), MB_YESNO);
    } else if (FirstPositionedOutput() < 0) {
        AskBox(Tr(kMapEmpty), MB_OK);
        return 0;
    } else {
        answer = AskBox(Tr(kAskLock), MB_YESNO);
    }
    if (answer != IDYES) {
        return 0;
    }
    SetMapLock(g_bOutputMapLocked ? 0 : 1);
    return 1;
}

// When locked after a load, the lock is dropped if nothing is placed; if only the current output
// is unplaced, the first placed output is selected.
void COutputDlg::CheckMapLockAfterLoad() {
    if (!g_bOutputMapLocked) {
        return;
    }
    const int first = FirstPositionedOutput();
    if (first < 0) {
        SetMapLock(0);
    } else if (PositionOf(g_nCurOutput) == 0) {
        SelectOutput(first);
    }
}

// Locked with the current output unplaced, the first placed output becomes
// current; with no output placed the lock cannot hold and goes.
void COutputDlg::ApplyMapLock() {
    const int locked = g_bOutputMapLocked;
    // Strip position buttons are disabled while locked. Unlocking also makes the view unlink every
    // output.
    SetMapLockButtons(locked);
    for (int i = 0; i < kOutputs; ++i) {
        if (StripDisplay* strip = StripOf(i)) {
            strip->EnablePositionButton(locked ? 0 : 1);
        }
    }
    if (!locked) {
        if (m_pView) {
            m_pView->UnlinkAllOutputs();
        }
        return;
    }
    if (PositionOf(g_nCurOutput) != 0) {
        return;
    }
    const int first = FirstPositionedOutput();
    if (first < 0) {
        SetMapLock(0);
    } else if (g_pNotifyView) {
        // The selection change is posted to the notify view rather than made directly here.
        g_pNotifyView->PostMessage(WM_STRIP_SELECT, first, 0);
    }
}

int COutputDlg::ToggleLRLink() {
    // Switching the link off also unlocks the map and unlinks all outputs, and it returns 1.
    if (g_bLinkActive) {
        SetLinkButtons(0);
        g_bLinkActive = 0;
        SetMapLock(0);
        if (m_pView) {
            m_pView->UnlinkAllOutputs();
        }
        return 1;
    }
    // Linking needs at least one pair and an OK from the dialog; otherwise it returns 0 and no
    // state changes.
    if (!Spk_Pos_FindPairs()) {
        AskBox(Tr(kNoPairs), MB_OK);
        return 0;
    }
    CAll_Link_Dlg dialog(this);
    if (dialog.DoModal() != IDOK) {
        return 0;
    }
    const int direction = dialog.m_nDirection;
    // Linking always leaves the map locked.
    if (!g_bOutputMapLocked) {
        SetMapLock(1);
    }
    // If the view cannot apply the link, each valid pair's target strip record copies only the
    // source output's on state. For example, with direction 0 and pair (2, 3), record 3 takes
    // output 2's on state.
    if (Spk_Pos_FindLRPairs()) {
        if (m_pView && m_pView->ApplyLeftRightLink(direction)) {
            m_pView->RefreshAllPages();
        } else {
            for (const SpkPair& pair : g_SpkLRPairs) {
                const int source = direction == 0 ? pair.first : pair.second;
                const int target = direction == 0 ? pair.second : pair.first;
                if (!pair.valid || !OutputOf(source) || !OutputOf(target)) {
                    continue;
                }
                ModelLock lock(g_ModelMutex);
                if (m_pStrips) {
                    m_pStrips->m_StripRec[static_cast<std::size_t>(target)].on =
                        OutputOf(source)->GetOn();
                }
            }
        }
    }
    g_bLinkActive = 1;
    SetLinkButtons(1);
    ShowLinkedSelection(g_nCurOutput);
    return 1;
}

// The output itself is left unchanged. Each other member of its link group is selected on its
// strip and gets its position button checked.
void COutputDlg::ShowLinkedSelection(int output) {
    if (!IsOutput(output)) {
        return;
    }
    const int group = g_nLinkGroup[static_cast<std::size_t>(output)];
    for (int i = 0; i < kOutputs; ++i) {
        if (i == output || g_nLinkGroup[static_cast<std::size_t>(i)] != group) {
            continue;
        }
        if (StripDisplay* strip = StripOf(i)) {
            strip->SetSelected(1);
        }
        m_graph->RedrawGraph(-1);
        CheckPositionButton(PositionOf(i), 1);
    }
}

// A map file's positions replace every output's, a code repeated by a later
// output dropped, each with the file's crossover.
void COutputDlg::OnMapRead() {
    // Nothing changes when there is no view or the read fails.
    if (!m_pView || !m_pView->ReadOutputMap()) {
        return;
    }
    ReleaseAllPositions();
    {
        ModelLock lock(g_ModelMutex);
        std::copy_n(g_OutputAssign.begin(), kOutputs, g_OutSpkPos.begin());
    }
    Spk_Pos_RemoveDuplicates();
    const int current = g_nCurOutput;
    for (int i = 0; i < kOutputs; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int code = g_OutSpkPos[k];
        ShowPositionButton(code, i == current ? 1 : 0, i);
        Spk_Pos_Take(code);
        {
            ModelLock lock(g_ModelMutex);
            g_OutputAssign[k] = static_cast<std::uint8_t>(code);
            OutputOf(i)->SetSpeakerPos(code);
            // Each output's crossover for its code comes from g_XoverMap at the same index.
            OutputOf(i)->SetSpeakerPosXover(code, g_XoverMap[k]);
        }
        if (StripDisplay* strip = StripOf(i)) {
            strip->ShowPositionName();
        }
    }
    RefreshCrossover();
    if (m_pSends) {
        m_pSends->SendSpeakerAssignment(0, 1);
    }
    // A read map is always left unlocked.
    if (g_bOutputMapLocked) {
        SetMapLock(0);
    }
}

void COutputDlg::OnMapSave() {
    if (m_pView) {
        m_pView->SaveOutputMap();
    }
}

// Both outputs must exist before the copy is sent, and the channel display is then refreshed.
void COutputDlg::OnPositionCopy(int source, int target) {
    if (!OutputOf(source) || !OutputOf(target)) {
        return;
    }
    if (m_pSends) {
        m_pSends->CopyOutputForPosition(source, target);
    }
    RefreshChannel();
}
