// The output page's band editing: frequency, Q, gain, fader and bypass of one
// band, the all-bands bypass, the PEQ/GEQ switch and the EQ reset. A value
// goes into the current output's band and into the same band of every other
// output of its link group; whole records go out only through the view.
#include <algorithm>
#include <mutex>
#include <vector>

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/KTV_Data.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputSends.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "res/ProgramTexts.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

}  // namespace

bool COutputDlg::AskYesNo(const TextPair& question) {
    return AfxMessageBox(Tr(question), MB_YESNO, g_bChinese ? -2 : -3) == IDYES;
}

void COutputDlg::SelectEdited(int b, int kind) {
    m_graph->RedrawGraph(b);
    HighlightBandLabel(b, 1);
    SetFocusMark(b, kind, 1);
    MarkEdited();
}

// A value equal to the model's, or to the model's as the control shows it
// (clamped into its range), is no change: a click on an edit writes nothing.
void COutputDlg::OnBandFrequency(int b) {
    CKTV_OutData* out = CurrentOutput();
    if (!out || !IsBand(b)) {
        return;
    }
    m_pCurOut = out;
    m_nBandFreq = m_freqSpin[Index(b)]->GetBuddyValue();
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = out->GetBand(b);
        if (m_nBandFreq != std::clamp(band->GetFrequency(), kMinFreqHz, m_nMaxFreq)) {
            band->SetFrequency(m_nBandFreq, 1);
            CopyToLinked(b);
        }
    }
    SelectEdited(b, kMarkFrequency);
}

void COutputDlg::OnBandQ(int b) {
    CKTV_OutData* out = CurrentOutput();
    if (!out || !IsBand(b)) {
        return;
    }
    m_pCurOut = out;
    m_nBandQ = m_qSpin[Index(b)]->GetBuddyValue();
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = out->GetBand(b);
        if (m_nBandQ != band->GetBandwidthCode()) {
            band->SetBandwidthCode(m_nBandQ);
            CopyBandwidthToLinked(b);
        }
    }
    SelectEdited(b, kMarkQ);
}

void COutputDlg::OnBandGain(int b) {
    CKTV_OutData* out = CurrentOutput();
    if (!out || !IsBand(b)) {
        return;
    }
    m_pCurOut = out;
    m_nBandGain = m_gainSpin[Index(b)]->GetBuddyValue();
    m_fader[Index(b)]->SetValue(m_nBandGain);
    ApplyBandGain(b);
    SelectEdited(b, kMarkGain);
}

void COutputDlg::OnBandFader(int b) {
    CKTV_OutData* out = CurrentOutput();
    if (!out || !IsBand(b)) {
        return;
    }
    m_pCurOut = out;
    m_nBandGain = m_fader[Index(b)]->GetValue();
    int stored = 0;
    {
        ModelLock lock(g_ModelMutex);
        stored = out->GetBand(b)->GetGainCode();
    }
    if (m_nBandGain == stored || m_nBandGain == std::clamp(stored, kMinGainCode, kMaxGainCode)) {
        // The fader's focus notice of a value a load showed unclamped: shown
        // clamped, without the box that would take the focus and bring the
        // notice back.
        m_gainSpin[Index(b)]->SetPos(std::clamp(m_nBandGain, kMinGainCode, kMaxGainCode));
    } else {
        m_gainSpin[Index(b)]->SetPos(m_nBandGain);
        ApplyBandGain(b);
    }
    m_graph->RedrawGraph(b);
    HighlightBandLabel(b, 1);
    SetFocusMark(b, kMarkGain, 1);
}

void COutputDlg::ApplyBandGain(int b) {
    CKTV_OutData* out = CurrentOutput();
    int bypassed = 0;
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = out->GetBand(b);
        if (m_nBandGain == std::clamp(band->GetGainCode(), kMinGainCode, kMaxGainCode)) {
            return;
        }
        band->SetGainCode(m_nBandGain);
        bypassed = band->IsBypassed();
        CopyGainToLinked(b);
    }
    ShowBandBypass(bypassed, b);
    RefreshAllBypass();
}

void COutputDlg::OnBandBypass(int b) {
    CKTV_OutData* out = CurrentOutput();
    if (!out || !IsBand(b)) {
        return;
    }
    m_pCurOut = out;
    const int requested = m_bypass[Index(b)]->GetCheck() ? 0 : 1;
    int gain = kZeroGainCode;
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = out->GetBand(b);
        band->SetBypass(requested);
        // The band may refuse: at 0 dB it stays bypassed.
        m_nBandBypass = band->IsBypassed();
        gain = band->GetGainCode();
        CopyBypassToLinked(b);
    }
    if (m_nBandBypass) {
        ShowBandBypass(1, b);
    } else {
        m_gainSpin[Index(b)]->SetPos(gain);
        m_fader[Index(b)]->SetValue(gain);
        m_bypass[Index(b)]->SetCheck(0);
    }
    RefreshAllBypass();
    SelectEdited(b, kMarkGain);
    if (m_pMarkedEdit) {
        m_pMarkedEdit->setFocus(Qt::OtherFocusReason);
    }
}

void COutputDlg::RefreshAllBypass() {
    CKTV_OutData* out = CurrentOutput();
    if (!out) {
        return;
    }
    m_nAllBypass = out->UpdateAllBypassed();
    m_btnAllBypass->SetCheck(m_nAllBypass);
}

void COutputDlg::ClearBandSelection() {
    HighlightBandLabel(0, 0);
    SetFocusMark(0, 0, 0);
    m_graph->m_pGrabbed = nullptr;
    m_graph->RedrawGraph(-1);
}

// The outcome is worked out on the model and undone before the question, so
// the link worker never sends a band with a bypass nobody agreed to; Yes
// applies it again.
void COutputDlg::OnAllBypass() {
    ClearBandSelection();
    CKTV_OutData* out = CurrentOutput();
    if (!out) {
        return;
    }
    m_pCurOut = out;
    const int requested = m_btnAllBypass->GetCheck() ? 0 : 1;
    int all = 0;
    {
        ModelLock lock(g_ModelMutex);
        out->SetAllBandsBypass(requested);
        if (requested == 0 && out->UpdateAllBypassed()) {
            // Every filter is bypassed by itself: nothing to restore.
            out->SetAllBandsBypass(1);
            all = -1;
        } else {
            all = out->UpdateAllBypassed();
            out->SetAllBandsBypass(all ? 0 : 1);
            out->UpdateAllBypassed();
        }
    }
    if (all < 0) {
        m_btnAllBypass->SetCheck(1);
        return;
    }
    m_nAllBypass = all;
    if (!AskYesNo(all ? g_strAskBypassEq : g_strAskRestoreEq)) {
        m_btnAllBypass->SetCheck(all ? 0 : 1);
        return;
    }
    {
        ModelLock lock(g_ModelMutex);
        out->SetAllBandsBypass(requested);
        m_nAllBypass = out->UpdateAllBypassed();
    }
    ApplyAllBypass(m_nAllBypass);
}

void COutputDlg::ApplyAllBypass(int allBypass) {
    CKTV_OutData* out = CurrentOutput();
    std::array<int, kBands> bypassed{};
    std::array<int, kBands> gain{};
    {
        ModelLock lock(g_ModelMutex);
        for (int b = 0; b < kBands; ++b) {
            bypassed[Index(b)] = out->GetBand(b)->IsBypassed();
            gain[Index(b)] = out->GetBand(b)->GetGainCode();
        }
    }
    {
        // One action over 31 bands: stored gains outside the page's range
        // show clamped, with one box for all of them.
        PageLoad load(*this);
        for (int b = 0; b < kBands; ++b) {
            if (!allBypass) {
                m_gainSpin[Index(b)]->SetPos(gain[Index(b)]);
                m_fader[Index(b)]->SetValue(gain[Index(b)]);
            }
            ShowBandBypass(bypassed[Index(b)], b);
        }
    }
    const int current = g_nCurOutput;
    if (m_pSends) {
        m_pSends->SendOutputOff(current);
        m_pSends->SendWholeOutputChannelNoLock(current);
    }
    ApplyAllBypassToLinked();
    m_btnAllBypass->SetCheck(allBypass);
    m_graph->RedrawGraph(-1);
    MarkEdited();
}

void COutputDlg::ApplyAllBypassToLinked() {
    {
        ModelLock lock(g_ModelMutex);
        ForEachLinked([this](CKTV_OutData& other) { other.SetAllBandsBypass(m_nAllBypass); });
    }
    if (!m_pSends) {
        return;
    }
    const int current = g_nCurOutput;
    std::vector<int> members;
    for (int i = 0; i < static_cast<int>(g_nLinkGroup.size()); ++i) {
        if (g_nLinkGroup[Index(i)] == g_nLinkGroup[Index(current)]) {
            members.push_back(i);
        }
    }
    for (int i : members) {
        m_pSends->SendWholeOutputChannel(i);
    }
}

void COutputDlg::OnEqMode() {
    CKTV_OutData* out = CurrentOutput();
    if (!out) {
        return;
    }
    m_pCurOut = out;
    m_nEqMode = m_btnEqMode->GetCheck() ? 0 : 1;
    if (!AskYesNo(m_nEqMode ? g_strAskPeqToGeq : g_strAskGeqToPeq)) {
        return;
    }
    m_btnEqMode->SetCheck(m_nEqMode);
    ShowBandMode(m_nEqMode);
    out->SetEqMode(m_nEqMode);
    UpdateFaderThumbs();
    if (m_pSends) {
        m_pSends->ResetCurrentOutputEq();
    }
    m_graph->RedrawGraph(-1);
}

void COutputDlg::OnResetEq() {
    if (!AskYesNo(g_strAskResetEq)) {
        return;
    }
    if (m_pSends) {
        m_pSends->ResetCurrentOutputEq();
    }
    m_graph->RedrawGraph(-1);
}

void COutputDlg::CopyToLinked(int b) {
    ModelLock lock(g_ModelMutex);
    ForEachLinked([&](CKTV_OutData& o) { o.GetBand(b)->SetFrequency(m_nBandFreq, 1); });
}

void COutputDlg::CopyBandwidthToLinked(int b) {
    ModelLock lock(g_ModelMutex);
    ForEachLinked([&](CKTV_OutData& o) { o.GetBand(b)->SetBandwidthCode(m_nBandQ); });
}

void COutputDlg::CopyGainToLinked(int b) {
    ModelLock lock(g_ModelMutex);
    ForEachLinked([&](CKTV_OutData& o) { o.GetBand(b)->SetGainCode(m_nBandGain); });
}

void COutputDlg::CopyBypassToLinked(int b) {
    ModelLock lock(g_ModelMutex);
    ForEachLinked([&](CKTV_OutData& o) { o.GetBand(b)->SetBypass(m_nBandBypass); });
}
