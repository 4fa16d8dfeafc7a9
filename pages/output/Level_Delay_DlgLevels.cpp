// The level side of the level and delay page: the master level and its on
// key, the music input levels, the outputs' level, on and polarity, the
// input-source keys and the selection mark.
//
// A handler takes a value as the user's only when it differs from the
// model's value limited to the control's range: a click into an edit, a
// commit of the text as shown or a fader taking the focus reports what the
// control shows, and writes nothing even where the model holds a value the
// control can only show limited.
#include <algorithm>
#include <mutex>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SourceCheck.h"
#include "image/SystemBlocks.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/ModelGlobals.h"
#include "model/Music_InData.h"
#include "pages/output/InputPageTarget.h"
#include "pages/output/LevelDelayPageView.h"
#include "pages/output/Level_Delay_Dlg.h"
#include "platform/core/TextTable.h"

namespace {

// Master block bytes: the input lock the source keys clear, master on.
constexpr std::size_t kInputLock = 4;
constexpr std::size_t kMasterOnByte = 6;

// Source key faces: unchecked normal, hover, pressed at + 0, + 10, + 20;
// checked at + 20, or + 30 while the input lock is set.
constexpr int kSourceEnglish = 4810;
constexpr int kSourceChinese = 4850;

}  // namespace

int CLevel_Delay_Dlg::MasterByte(std::size_t at) const {
    std::lock_guard lock(g_ModelMutex);
    return g_MasterBlock.at(at);
}

// --- Master ---

// The key never toggles itself: its check says whether the master is on.
void CLevel_Delay_Dlg::OnMasterOn() {
    const int on = m_masterOn->GetCheck() ? 0 : 1;
    if (m_pView) {
        m_pView->StartBusyTimer();
    }
    {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[kMasterOnByte] = static_cast<std::uint8_t>(on);
    }
    if (m_pView) {
        m_pView->RequestMasterBlockSend(1);
    }
    m_masterOn->SetCheck(on);
    SelectOutput(-1);
}

void CLevel_Delay_Dlg::OnMasterLevel() {
    StoreMasterLevel(m_masterSpin->GetBuddyValue(), false);
    SelectOutput(-1);
}

// A new level is stored in the master block's word and switches a muted
// master on; the other control of the pair follows, and the block is sent.
void CLevel_Delay_Dlg::StoreMasterLevel(int v, bool fromFader) {
    if (v == std::clamp(MasterByte(0) | (MasterByte(1) << 8), 0, kMaxMaster)) {
        return;
    }
    if (m_pView) {
        m_pView->StartBusyTimer();
    }
    bool unmuted = false;
    {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[0] = static_cast<std::uint8_t>(v);
        g_MasterBlock[1] = static_cast<std::uint8_t>(v >> 8);
        unmuted = g_MasterBlock[kMasterOnByte] == 0;
        if (unmuted) {
            g_MasterBlock[kMasterOnByte] = 1;
        }
    }
    if (unmuted) {
        m_masterOn->SetCheck(1);
    }
    if (fromFader) {
        m_masterSpin->SetPos(v);
    } else {
        m_masterFader->SetValue(v);
    }
    if (m_pView) {
        m_pView->RequestMasterBlockSend(1);
    }
}

void CLevel_Delay_Dlg::OnSliderMoved(int id, bool moved) {
    if (id == kMasterFaderId) {
        StoreMasterLevel(m_masterFader->GetValue(), true);
        SelectOutput(-1);
        if (moved) {
            m_masterEdit->setFocus(Qt::OtherFocusReason);
        }
    } else if (id >= kInputFaderId && id < kInputFaderId + kMusicInputs) {
        OnInputFader(id - kInputFaderId, moved);
    } else if (id >= kOutputFaderId && id < kOutputFaderId + kOutputColumns) {
        OnOutputFader(id - kOutputFaderId, moved);
    }
}

// --- Music inputs (columns 5 and 6 have no input and stay inert) ---

void CLevel_Delay_Dlg::OnInputLevel(int k) {
    CMusic_InData* input = m_pKTVData ? m_pKTVData->GetMusicData(k) : nullptr;
    if (!input || k >= kMusicInputs) {
        return;
    }
    const InputColumn& c = m_inputs[Index(k)];
    const int v = c.spin->GetBuddyValue();
    int model = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        model = std::clamp(input->GetEffectiveGain(), 0, kMaxLevel);
    }
    if (v != model) {
        input->SetGain(v);
    }
    c.fader->SetValue(v);
    SelectOutput(-1);
}

void CLevel_Delay_Dlg::OnInputFader(int k, bool moved) {
    CMusic_InData* input = m_pKTVData ? m_pKTVData->GetMusicData(k) : nullptr;
    if (!input) {
        return;
    }
    const InputColumn& c = m_inputs[Index(k)];
    const int v = c.fader->GetValue();
    int model = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        model = std::clamp(input->GetEffectiveGain(), 0, kMaxLevel);
    }
    if (v != model) {
        input->SetGain(v);
        c.spin->SetPos(v);
    }
    SelectOutput(-1);
    if (moved) {
        c.edit->setFocus(Qt::OtherFocusReason);
    }
}

// --- Outputs 1 to 8 ---

void CLevel_Delay_Dlg::OnOutputLevel(int k) {
    StoreOutputLevel(k, m_outputs[Index(k)].spin->GetBuddyValue(), false);
}

void CLevel_Delay_Dlg::OnOutputFader(int k, bool moved) {
    StoreOutputLevel(k, m_outputs[Index(k)].fader->GetValue(), true);
    if (moved) {
        m_outputs[Index(k)].edit->setFocus(Qt::OtherFocusReason);
    }
}

// A new level goes to the output (and through its setter to its link
// group) and switches an output that is off on; the linked columns show
// their levels again in every case.
void CLevel_Delay_Dlg::StoreOutputLevel(int k, int v, bool fromFader) {
    CKTV_OutData* out = m_pKTVData ? m_pKTVData->GetOutData(k) : nullptr;
    if (!out) {
        return;
    }
    const OutputColumn& c = m_outputs[Index(k)];
    int model = 0;
    int on = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        model = std::clamp(out->GetEffectiveGain(), 0, kMaxLevel);
        on = out->GetOn();
    }
    if (v != model) {
        out->SetGain(v);
        if (fromFader) {
            c.spin->SetPos(v);
        } else {
            c.fader->SetValue(v);
        }
        if (on == 0) {
            out->SetOn(1);
            c.on->SetCheck(1);
        }
    }
    ShowLinkedLevels(k);
    SelectOutputIfNew(k);
}

// The other outputs of k's link group: their columns show their own levels
// again (a load: a level outside the range shows limited) and their speaker
// keys are marked.
void CLevel_Delay_Dlg::ShowLinkedLevels(int k) {
    if (!IsOutput(k) || !m_pKTVData) {
        return;
    }
    const int group = g_nLinkGroup[Index(k)];
    LoadScope load;
    for (int i = 0; i < kOutputs; ++i) {
        if (i == k || g_nLinkGroup[Index(i)] != group) {
            continue;
        }
        if (i < kOutputColumns) {
            int gain = 0;
            {
                std::lock_guard lock(g_ModelMutex);
                gain = m_pKTVData->GetOutData(i)->GetEffectiveGain();
            }
            const OutputColumn& c = m_outputs[Index(i)];
            c.spin->SetPos(gain);
            c.fader->SetValue(std::clamp(gain, 0, kMaxLevel));
        }
        MarkSpeaker(i, 1);
    }
}

void CLevel_Delay_Dlg::OnOutputOn(int k) {
    CKTV_OutData* out = m_pKTVData ? m_pKTVData->GetOutData(k) : nullptr;
    if (!out) {
        return;
    }
    CBitButton& button = *m_outputs[Index(k)].on;
    const int on = button.GetCheck() ? 0 : 1;
    out->SetOn(on);
    button.SetCheck(on);
    SelectOutput(k);
}

void CLevel_Delay_Dlg::OnOutputPhase(int k) {
    CKTV_OutData* out = m_pKTVData ? m_pKTVData->GetOutData(k) : nullptr;
    if (!out) {
        return;
    }
    CBitButton& button = *m_outputs[Index(k)].phase;
    const int inverted = button.GetCheck() ? 0 : 1;
    out->SetPhase(inverted);
    button.SetCheck(inverted);
    SelectOutput(k);
}

// The pointer over an output's on or polarity key selects the output.
void CLevel_Delay_Dlg::OnCtrlMouseMove(int id) {
    for (int k = 0; k < kOutputColumns; ++k) {
        const OutputColumn& c = m_outputs[Index(k)];
        if (id == kOnButtonId + k || id == kPhaseButtonId + k) {
            SelectOutput(k);
            (id == kOnButtonId + k ? c.on : c.phase)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// --- Input sources ---

// The input page hears of the choice first (what the lock and the source
// were before it); the input lock is cleared and sent; a new source is
// stored, checked against the layout's offer and sent. Status replies wait
// while anything changes, as for the master block.
void CLevel_Delay_Dlg::OnInputSource(int k) {
    if (k < 0 || k >= kInputColumns) {
        return;
    }
    const int source = g_nCurInputSource;
    if (m_pView && (k != source || MasterByte(kInputLock) != 0)) {
        m_pView->StartBusyTimer();
    }
    if (g_pInputPage) {
        g_pInputPage->PostMessage(WM_INPUT_MODE_SYNC, MasterByte(kInputLock), source);
    }
    ClearSourceFlag();
    if (k != source) {
        SetCurInputSource(k);
        {
            std::lock_guard lock(g_ModelMutex);
            g_InputBlock[0] = static_cast<std::uint8_t>(k);
        }
        CheckSourceButtons();
        if (g_pInputPage) {
            g_pInputPage->ValidateSourceForMode(k, g_nCurInputSubMode);
        } else {
            CheckSourceForMode(k, g_nCurInputSubMode);
        }
        if (m_pView) {
            m_pView->SendCommand(kSysInput, 0);
        }
    }
    SelectOutput(-1);
}

void CLevel_Delay_Dlg::ClearSourceFlag() {
    bool cleared = false;
    {
        std::lock_guard lock(g_ModelMutex);
        cleared = g_MasterBlock[kInputLock] != 0;
        g_MasterBlock[kInputLock] = 0;
    }
    if (!cleared) {
        return;
    }
    if (m_pView) {
        m_pView->SendCommand(kSysMaster, 0);
    }
    SetSourceButtonImages();
}

void CLevel_Delay_Dlg::SetSourceButtonImages() {
    const int first = g_bChinese ? kSourceChinese : kSourceEnglish;
    const int locked = MasterByte(kInputLock) != 0 ? 10 : 0;
    for (int k = 0; k < kInputColumns; ++k) {
        const int checked = first + 20 + locked + k;
        m_inputs[Index(k)].source->SetBitmaps(first + k, first + 10 + k, first + 20 + k, checked,
                                              checked, checked);
    }
}

void CLevel_Delay_Dlg::CheckSourceButtons() {
    const int source = g_nCurInputSource;
    for (int k = 0; k < kInputColumns; ++k) {
        m_inputs[Index(k)].source->SetCheck(k == source ? 1 : 0);
    }
}

// The input page changed the source or the lock (both as they were before
// its change): the keys follow what differs now.
void CLevel_Delay_Dlg::OnInputSourceSync(std::intptr_t byte4, std::intptr_t source) {
    if (byte4 != MasterByte(kInputLock)) {
        SetSourceButtonImages();
    }
    if (source != g_nCurInputSource) {
        CheckSourceButtons();
    }
}

void CLevel_Delay_Dlg::OnSourceRecheck(std::intptr_t source) {
    if (source == g_nCurInputSource) {
        CheckSourceButtons();
    }
}

// --- The selection mark ---

void CLevel_Delay_Dlg::MarkSpeaker(int output, int on) {
    if (!IsOutput(output)) {
        return;
    }
    const int button = m_places[Index(output)].button;
    if (button >= 0) {
        m_speakers[Index(button)]->SetCheck(on);
    }
}

void CLevel_Delay_Dlg::SelectOutput(int a) {
    if (a >= kOutputs) {
        return;
    }
    if (IsOutput(m_nSelected)) {
        const int group = g_nLinkGroup[Index(m_nSelected)];
        for (int i = 0; i < kOutputs; ++i) {
            if (i == m_nSelected || g_nLinkGroup[Index(i)] == group) {
                MarkSpeaker(i, 0);
            }
        }
    }
    if (a >= 0) {
        m_nSelected = a;
        MarkSpeaker(a, 1);
    }
}

void CLevel_Delay_Dlg::SelectOutputIfNew(int a) {
    if (a != m_nSelected) {
        SelectOutput(a);
    }
}
