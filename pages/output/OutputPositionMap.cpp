/*
 * Drives the speaker-position side of the output page: 24 picture keys, each tagged with the
 * output holding its position code, the output-map lock, the left/right link, and the map reset
 * and file commands. Each output's code lives in g_OutSpkPos, 0 meaning unplaced, and is mirrored
 * into g_OutputAssign under g_ModelMutex and into the channel object. The old code goes back
 * through Spk_Pos_Release and the new one is claimed with Spk_Pos_Take. A change of output goes
 * through SetCurOutput, moves the key checks and ends in outputChosen. A change to the map ends in
 * a send, a graph redraw and, when the map was locked, an unlock through SetMapLock, which runs
 * ApplyMapLock.
 */
#include "pages/output/OutputPositionMap.h"

#include <algorithm>
#include <mutex>

#include "controls/BitButton.h"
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
#include "pages/output/DelayDlg.h"
#include "pages/output/OutputCrossoverEditor.h"
#include "pages/output/OutputPageLayout.h"
#include "pages/output/OutputPageShared.h"
#include "pages/output/OutputPageView.h"
#include "pages/output/OutputSends.h"
#include "pages/output/OutputStripLogic.h"
#include "pages/output/ReMap_Dlg.h"
#include "pages/output/StripDisplay.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/Ask.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/TextTable.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

constexpr int kOutputs = 12;
constexpr int kCentreWooferKey = 0;   // 4600
constexpr int kCentreTweeterKey = 1;  // 4601
constexpr int kCentreFullKey = 2;     // 4602
constexpr int kSubwooferKey = 23;     // 4623
// These are position codes, not key indices: PositionButtonOf maps 19 to key 1 (4601) and 20 to
// key 0 (4600).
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

// The code output holds, 0 meaning none; there is no range check, so the caller keeps output
// within 0..11.
int PositionOf(int output) {
    return g_OutSpkPos[static_cast<std::size_t>(output)];
}

}  // namespace

OutputPositionMap::OutputPositionMap(const OutputPageShared& shared,
                                     OutputCrossoverEditor& crossover)
    : m_shared(shared), m_crossover(crossover) {
    CreateKeys();
    CreatePositionButtons();
}

// The map's hidden keys: the lock and link indicators and the map-file keys.
void OutputPositionMap::CreateKeys() {
    // Every key starts hidden; lock and link get faces here, while read and save have none until
    // SetLanguage.
    const auto hiddenKey = [this](int id) {
        auto* button = new CBitButton(m_shared.receiver, id, m_shared.page);
        button->hide();
        return button;
    };
    m_btnMapLock = hiddenKey(kMapLockId);
    m_btnMapLock->SetBitmaps(600, 599, 597, 597, 597, 597);
    m_btnLink = hiddenKey(kLinkId);
    m_btnLink->SetBitmaps(604, 603, 601, 601, 601, 601);
    m_btnMapRead = hiddenKey(kMapReadId);
    m_btnMapSave = hiddenKey(kMapSaveId);
}

void OutputPositionMap::CreatePositionButtons() {
    for (std::size_t i = 0; i < kPositionPlaces.size(); ++i) {
        const PositionPlace& spec = kPositionPlaces[i];
        auto* button =
            new CBtnPng(m_shared.receiver, kPositionId + static_cast<int>(i), m_shared.page);
        button->move(spec.x, spec.y);
        // Normal, hover and pressed faces are image, image + 1 and image + 2, and every checked
        // face is image + 2, so a checked key looks pressed; for example 7120 gives 7120, 7121 and
        // 7122.
        button->LoadPngImages(spec.image, spec.image + 1, spec.image + 2);
        button->LoadCheckedPngImages(spec.image + 2, spec.image + 2, spec.image + 2);
        button->setVisible(i == 2);  // the template shows only 4602
        m_position[i] = button;
    }
    // Indices 0 and 2 hold the places of keys 4600 and 4601 as made here, which ShowPositionButton
    // restores for codes 20 and 19.
    m_rcPosHome = {m_position[0]->geometry(), m_position[0]->geometry(), m_position[1]->geometry(),
                   m_position[1]->geometry()};
}

void OutputPositionMap::SetLanguage() {
    const bool chinese = g_bChinese != 0;
    for (const KeyFaces& f : kMapKeyFaces) {
        // Any id not matched earlier falls to the save key, so kMapKeyFaces can list only these
        // four ids.
        CBitButton* button = f.id == kMapLockId   ? m_btnMapLock
                             : f.id == kLinkId    ? m_btnLink
                             : f.id == kMapReadId ? m_btnMapRead
                                                  : m_btnMapSave;
        const auto& ids = chinese ? f.chinese : f.english;
        button->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    }
}

bool OutputPositionMap::OnCommand(int id) {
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

StripDisplay* OutputPositionMap::StripOf(int output) const {
    return m_shared.strips ? m_shared.strips->Strip(output) : nullptr;
}

void OutputPositionMap::ClearPositionButtons() {
    for (CBtnPng* button : m_position) {
        button->SetCheck(0);
        button->ShowWindow(0);
    }
}

void OutputPositionMap::CheckPositionButton(int code, int checked) {
    if (CBtnPng* button = PositionButtonOf(code)) {
        button->SetCheck(checked);
    }
}

void OutputPositionMap::SetMapLockButtons(int checked) {
    m_btnMapLock->SetCheck(checked);
    if (m_pPanel) {
        m_pPanel->MapLockButton().SetCheck(checked);
    }
}

void OutputPositionMap::SetLinkButtons(int checked) {
    m_btnLink->SetCheck(checked);
    if (m_pPanel) {
        m_pPanel->LinkButton().SetCheck(checked);
    }
}

void OutputPositionMap::SelectOutput(int n) {
    const int current = g_nCurOutput;
    if (n == current || !IsOutput(n)) {
        return;
    }
    // Outputs 1..8 of the records' member masks carry the marks.
    constexpr int kMarkedOutputs = 8;
    // With no strips, both masks read as 0, so neither loop touches records.
    auto* records = m_shared.strips ? &m_shared.strips->m_StripRec : nullptr;
    const int oldMask = records ? (*records)[static_cast<std::size_t>(current)].mask : 0;
    // Bit i of a record's mask stands for output i, i from 0 to 7: the marks of the outgoing
    // output's mask are cleared before SetCurOutput and the incoming one's set after; a mask of
    // 0b101 touches outputs 0 and 2.
    for (int i = 0; i < kMarkedOutputs; ++i) {
        if (oldMask & (1 << i)) {
            (*records)[static_cast<std::size_t>(i)].selected = 0;
            CheckPositionButton(PositionOf(i), 0);
            m_shared.RedrawLinkedCurves(i);
        }
    }
    SetCurOutput(n);
    const int newMask = records ? (*records)[static_cast<std::size_t>(n)].mask : 0;
    for (int i = 0; i < kMarkedOutputs; ++i) {
        if (newMask & (1 << i)) {
            CheckPositionButton(PositionOf(i), 1);
            (*records)[static_cast<std::size_t>(i)].selected = 1;
        }
    }
    emit outputChosen();
}

CBtnPng* OutputPositionMap::PositionButtonOf(int code) const {
    // Codes outside 0..kSpkCodeCount - 1 give nullptr, which each caller here treats as no key.
    if (code < 0 || code >= kSpkCodeCount) {
        return nullptr;
    }
    // The key of each code; codes 0 and 25..30 have none.
    static constexpr std::array<int, kSpkCodeCount> kKeyOfCode = {
        -1, 5,  4,  3, 6, 7, 8,  11, 10, 9,  12, 13, 14, 16, 15, 19,
        18, 17, 20, 1, 0, 2, 21, 22, 23, -1, -1, -1, -1, -1, -1};
    // Code 19 gives key 1, the button 4601; code 0 gives -1 and no key.
    const int key = kKeyOfCode[static_cast<std::size_t>(code)];
    return key >= 0 ? m_position[static_cast<std::size_t>(key)] : nullptr;
}

int OutputPositionMap::FirstPositionedOutput() {
    for (int i = 0; i < kOutputs; ++i) {
        // Returns the lowest output index whose code is not 0.
        if (PositionOf(i) != 0) {
            return i;
        }
    }
    return -1;
}

void OutputPositionMap::OnPositionButton(int id) {
    const int key = id - kPositionId;
    if (key < 0 || key >= kPositionKeys) {
        return;
    }
    CBtnPng& button = *m_position[static_cast<std::size_t>(key)];
    const int tag = button.GetTag();
    // A click on a checked key does nothing when it names the output already chosen, and the
    // subwoofer key 4623 ignores every click while checked.
    if (button.GetCheck()) {
        if (key == kSubwooferKey) {
            return;
        }
        // Keys 4600 and 4602 compare their tag with the last clicked target, m_nPosTarget; every
        // other key compares it with the current output.
        const bool centre = key == kCentreWooferKey || key == kCentreFullKey;
        if (tag == (centre ? m_nPosTarget : g_nCurOutput.load())) {
            return;
        }
    }
    // The tag comes from ShowPositionButton; a key whose tag is not an output 0..11 changes
    // nothing.
    if (!IsOutput(tag)) {
        return;
    }
    m_nPosTarget = tag;
    const int current = g_nCurOutput;
    // Only the keys of the outgoing and incoming outputs change; checks on other members of the
    // group stay as they are.
    CheckPositionButton(PositionOf(current), 0);
    m_shared.RedrawLinkedCurves(current);
    SetCurOutput(tag);
    CheckPositionButton(PositionOf(tag), 1);
    emit outputChosen();
}

void OutputPositionMap::ShowPositionButton(int code, int checked, int output) {
    CBtnPng* button = PositionButtonOf(code);
    if (!button) {
        return;
    }
    button->SetCheck(checked);
    // The tag ties the key to output, which OnPositionButton later makes current.
    button->SetTag(output);
    button->SetLinkedButtons(nullptr, nullptr);
    button->ShowWindow(1);
    // Codes 19 and 20 put their keys back at the places recorded in CreatePositionButtons; other
    // keys keep where they are.
    if (code == kCentreTweeter) {
        button->setGeometry(m_rcPosHome[2]);
    } else if (code == kCentreWoofer) {
        button->setGeometry(m_rcPosHome[0]);
    }
}

void OutputPositionMap::ShowPositionButtonByCode(int code, int show) {
    if (CBtnPng* button = PositionButtonOf(code)) {
        button->ShowWindow(show);
    }
}

void OutputPositionMap::AssignPosition(int output, int code) {
    if (!IsOutput(output) || code < 0 || code >= kSpkCodeCount) {
        return;
    }
    const std::size_t at = static_cast<std::size_t>(output);
    const int old = PositionOf(output);
    // The old key is hidden before the new one is shown, so reassigning the same code leaves the
    // key visible and tagged again.
    Spk_Pos_Release(old, output);
    HidePositionButton(old);
    g_OutSpkPos[at] = static_cast<std::uint8_t>(code);
    const int current = g_nCurOutput;
    ShowPositionButton(code, output == current ? 1 : 0, output);
    Spk_Pos_Take(code);
    {
        // Each writer of g_OutputAssign in this file holds g_ModelMutex.
        ModelLock lock(g_ModelMutex);
        g_OutputAssign[at] = static_cast<std::uint8_t>(code);
    }
    if (m_shared.sends) {
        m_shared.sends->SendSpeakerAssignment(output, 0);
    }
    if (output == current) {
        m_crossover.Refresh();
    }
    m_shared.graph->RedrawGraph(-1);
}

// Each output gives its code up and holds none until the caller stores the
// new map: a release takes the rest of its family again from the outputs'
// codes, so one already released must not count.
void OutputPositionMap::ReleaseAllPositions() {
    for (int i = 0; i < kOutputs; ++i) {
        Spk_Pos_Release(PositionOf(i), i);
        g_OutSpkPos[static_cast<std::size_t>(i)] = 0;
    }
}

void OutputPositionMap::ResetOutputMap() {
    CReMap_Dlg dialog(m_shared.page);
    dialog.DoModal();
    const int result = dialog.m_nResult;
    // Any other result of the dialog leaves the map untouched.
    if (result != CReMap_Dlg::kEmptied && result != CReMap_Dlg::kDefault) {
        return;
    }
    const bool emptied = result == CReMap_Dlg::kEmptied;
    // Every code is released before any new one is taken, as ReleaseAllPositions requires; an
    // emptied map stores code 0, which has no key, so ShowPositionButton then does nothing.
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
        if (m_shared.view) {
            m_shared.view->ApplyPositionMix(i, code);
        }
        {
            ModelLock lock(g_ModelMutex);
            // The channel object and the assignment byte change together under one lock.
            m_shared.OutputOf(i)->SetSpeakerPos(code);
            g_OutputAssign[k] = static_cast<std::uint8_t>(code);
        }
        // When emptied, the crossover is refreshed for the current output inside the loop; for the
        // default map, once after it.
        if (emptied && i == current) {
            m_crossover.Refresh();
        }
    }
    if (emptied) {
        // The assignment goes twice after an emptying: here and below.
        if (m_shared.sends) {
            m_shared.sends->SendSpeakerAssignment(0, 1);
        }
    } else {
        m_crossover.Refresh();
    }
    emit mapReset();
    if (m_shared.sends) {
        m_shared.sends->SendSpeakerAssignment(0, 1);
    }
    m_shared.graph->RedrawGraph(-1);
    // Unlocking through SetMapLock also runs ApplyMapLock, which has the view undo every link.
    if (g_bOutputMapLocked) {
        SetMapLock(0);
    }
    for (int i = 0; i < kOutputs; ++i) {
        if (StripDisplay* strip = StripOf(i)) {
            strip->SetSelected(i == current ? 1 : 0);
        }
    }
}

void OutputPositionMap::SetMapLock(int locked) {
    // The indicators follow the flag read back from g_bOutputMapLocked, not the argument.
    SetOutputMapLocked(locked);
    SetMapLockButtons(g_bOutputMapLocked);
    ApplyMapLock();
}

int OutputPositionMap::AskBox(std::string_view text, unsigned type) {
    return AfxMessageBox(text, type, g_bChinese ? -2 : -3);
}

// Every output counts, the twelfth as much as the first.
int OutputPositionMap::ToggleOutputMapLock() {
    // Unlocking needs only a Yes; locking needs a placed output first, and with none an OK box
    // shows and 0 returns without a question.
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

void OutputPositionMap::CheckMapLockAfterLoad() {
    if (!g_bOutputMapLocked) {
        return;
    }
    const int first = FirstPositionedOutput();
    if (first < 0) {
        SetMapLock(0);
    } else if (PositionOf(g_nCurOutput) == 0) {
        // Unlike ApplyMapLock, this selects the first placed output at once instead of posting a
        // message.
        SelectOutput(first);
    }
}

// Locked with the current output unplaced, the first placed output becomes
// current; with no output placed the lock cannot hold and goes.
void OutputPositionMap::ApplyMapLock() {
    const int locked = g_bOutputMapLocked;
    SetMapLockButtons(locked);
    for (int i = 0; i < kOutputs; ++i) {
        if (StripDisplay* strip = StripOf(i)) {
            strip->EnablePositionButton(locked ? 0 : 1);
        }
    }
    if (!locked) {
        if (m_shared.view) {
            m_shared.view->UnlinkAllOutputs();
        }
        return;
    }
    if (PositionOf(g_nCurOutput) != 0) {
        return;
    }
    const int first = FirstPositionedOutput();
    if (first < 0) {
        // SetMapLock(0) re-enters this method, which then takes the unlocked branch and returns,
        // so the recursion goes one level deep.
        SetMapLock(0);
    } else if (g_pNotifyView) {
        // The selection is posted to g_pNotifyView and happens after this call returns; without
        // that view nothing is selected.
        g_pNotifyView->PostMessage(WM_STRIP_SELECT, first, 0);
    }
}

int OutputPositionMap::ToggleLRLink() {
    if (g_bLinkActive) {
        SetLinkButtons(0);
        SetLinkActive(0);
        SetMapLock(0);
        if (m_shared.view) {
            m_shared.view->UnlinkAllOutputs();
        }
        return 1;
    }
    // A missing pair brings a box, and an unconfirmed dialog silently stops; both return 0.
    if (!Spk_Pos_FindPairs()) {
        AskBox(Tr(kNoPairs), MB_OK);
        return 0;
    }
    CAll_Link_Dlg dialog(m_shared.page);
    if (dialog.DoModal() != IDOK) {
        return 0;
    }
    const int direction = dialog.m_nDirection;
    // An unlocked map is locked before linking, which also disables the strips' position keys.
    if (!g_bOutputMapLocked) {
        SetMapLock(1);
    }
    // If Spk_Pos_FindLRPairs reports nothing, no copy happens, yet the link still turns active
    // below.
    if (Spk_Pos_FindLRPairs()) {
        if (m_shared.view && m_shared.view->ApplyLeftRightLink(direction)) {
            m_shared.view->RefreshAllPages();
        } else {
            // When the view does not apply the link, only each valid pair's on flag is copied into
            // the target's strip record under the model lock; direction 0 with pair (2, 3) sets
            // record 3's on from output 2.
            for (const SpkPair& pair : g_SpkLRPairs) {
                const int source = direction == 0 ? pair.first : pair.second;
                const int target = direction == 0 ? pair.second : pair.first;
                if (!pair.valid || !m_shared.OutputOf(source) || !m_shared.OutputOf(target)) {
                    continue;
                }
                ModelLock lock(g_ModelMutex);
                if (m_shared.strips) {
                    m_shared.strips->m_StripRec[static_cast<std::size_t>(target)].on =
                        m_shared.OutputOf(source)->GetOn();
                }
            }
        }
    }
    SetLinkActive(1);
    SetLinkButtons(1);
    ShowLinkedSelection(g_nCurOutput);
    return 1;
}

void OutputPositionMap::ShowLinkedSelection(int output) {
    if (!IsOutput(output)) {
        return;
    }
    // Each other group member gets its strip marked, its key checked and one full graph redraw;
    // output itself is left as it is.
    const int group = g_nLinkGroup[static_cast<std::size_t>(output)];
    for (int i = 0; i < kOutputs; ++i) {
        if (i == output || g_nLinkGroup[static_cast<std::size_t>(i)] != group) {
            continue;
        }
        if (StripDisplay* strip = StripOf(i)) {
            strip->SetSelected(1);
        }
        m_shared.graph->RedrawGraph(-1);
        CheckPositionButton(PositionOf(i), 1);
    }
}

// A map file's positions replace every output's, a code repeated by a later
// output dropped, each with the file's crossover.
void OutputPositionMap::OnMapRead() {
    if (!m_shared.view || !m_shared.view->ReadOutputMap()) {
        return;
    }
    // Release comes before the file's codes are copied in, and duplicates are dropped before any
    // code is taken.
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
            m_shared.OutputOf(i)->SetSpeakerPos(code);
            // Each output pairs its code with the crossover entry of the same index in g_XoverMap.
            m_shared.OutputOf(i)->SetSpeakerPosXover(code, g_XoverMap[k]);
        }
        if (StripDisplay* strip = StripOf(i)) {
            strip->ShowPositionName();
        }
    }
    m_crossover.Refresh();
    if (m_shared.sends) {
        m_shared.sends->SendSpeakerAssignment(0, 1);
    }
    if (g_bOutputMapLocked) {
        SetMapLock(0);
    }
}

void OutputPositionMap::OnMapSave() {
    if (m_shared.view) {
        // The view's result is ignored, and nothing on the page changes after a save.
        m_shared.view->SaveOutputMap();
    }
}

void OutputPositionMap::OnPositionCopy(int source, int target) {
    // Both outputs must resolve through the preset; outputChosen fires even when no sends object
    // is bound.
    if (!m_shared.OutputOf(source) || !m_shared.OutputOf(target)) {
        return;
    }
    if (m_shared.sends) {
        m_shared.sends->CopyOutputForPosition(source, target);
    }
    emit outputChosen();
}
