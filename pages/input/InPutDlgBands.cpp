// The input page's band editor: loading the channel, frequency, Q, gain,
// fader and bypass of one band, the all-bands bypass, the EQ reset and the
// PEQ/GEQ switch, the graph's reports and the keyboard walk. Filter calls
// hold g_ModelMutex for microseconds; no box, control load or send happens
// under it.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <mutex>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "image/ModelMutex.h"
#include "image/Tables.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/input/InPutDlg.h"
#include "pages/input/InputPageHost.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputMessages.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "res/ProgramTexts.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// Where the walk starts: before band 1's frequency (PEQ) or gain (GEQ).
constexpr int kPeqStart = CInPutDlg::kFreqEditId - 1;
constexpr int kGeqStart = CInPutDlg::kGainEditId - 1;

}  // namespace

bool CInPutDlg::AskYesNo(const TextPair& question) {
    return AfxMessageBox(Tr(question), MB_YESNO, g_bChinese ? -2 : -3) == IDYES;
}

CMusic_InData* CInPutDlg::ChannelOf(int mode) const {
    if (!m_pModel || mode < 0 || mode >= CKTV_Data::kMusicCount) {
        return nullptr;
    }
    return m_pModel->GetMusicData(mode);
}

void CInPutDlg::DetachFaders(CMusic_InData* channel) {
    if (!channel) {
        return;
    }
    ModelLock lock(g_ModelMutex);
    for (int b = 0; b < kBands; ++b) {
        CFilter* band = channel->GetBand(b);
        if (std::find(m_fader.begin(), m_fader.end(), band->GetSlider()) != m_fader.end() &&
            band->GetSlider()) {
            band->SetSlider(nullptr);
        }
    }
}

// --- Loading ---

void CInPutDlg::LoadChannel() {
    LoadScope scope;
    const int mode = g_nCurInputSource;
    DetachFaders(m_pChannel);
    m_pChannel = ChannelOf(mode);
    m_nChannel = m_pChannel ? mode : -1;
    if (!m_pChannel) {
        ShowNoChannel();
        return;
    }
    int allBypassed = 0;
    int eqMode = 0;
    std::array<BandShown, kShownBands> shown{};
    {
        ModelLock lock(g_ModelMutex);
        allBypassed = m_pChannel->UpdateAllBypassed();
        eqMode = m_pChannel->GetEqMode();
        for (int b = 0; b < kShownBands; ++b) {
            CFilter* band = m_pChannel->GetBand(b);
            shown[Index(b)] = {band->GetFrequency(), band->GetBandwidthCode(), band->GetGainCode(),
                               band->IsBypassed()};
            // A drag of the band on the graph moves its fader.
            band->SetSlider(m_fader[Index(b)]);
        }
    }
    m_btnAllBypass->SetCheck(allBypassed);
    m_btnEqMode->SetCheck(eqMode ? 1 : 0);
    ApplyEqModeLayout(eqMode);
    for (int b = 0; b < kShownBands; ++b) {
        const BandShown& s = shown[Index(b)];
        m_freqSpin[Index(b)]->SetPos(s.frequency);
        m_qSpin[Index(b)]->SetPos(s.bandwidth);
        m_gainSpin[Index(b)]->SetPos(s.gain);
        m_fader[Index(b)]->SetValue(s.gain);
        ShowBandBypass(s.bypassed, b);
    }
    HighlightBandLabel(0, 0);
    MarkBandEdit(0, 0, 0);
    ShowModePicture();
    ShowSourceAndWay();
    m_graph->SelectMusicChannel(mode);
    m_graph->SetDisplayMode(CFStatic::kModeMusic);
    if (m_bNoChannel) {
        m_bNoChannel = false;
        ApplyLockState();
    }
}

// A mode without a music channel: nothing to edit, the graph a bare grid.
void CInPutDlg::ShowNoChannel() {
    m_bNoChannel = true;
    EnableBandControls(false);
    HighlightBandLabel(0, 0);
    MarkBandEdit(0, 0, 0);
    ShowModePicture();
    ShowSourceAndWay();
    m_graph->SetDisplayMode(CFStatic::kModeGrid);
    m_graph->EnableGraph(false);
}

// --- Band edits ---

void CInPutDlg::SelectEdited(int b, int which) {
    m_graph->RedrawGraph(b);
    HighlightBandLabel(b, 1);
    MarkBandEdit(b, which, 1);
}

// A value equal to the model's, or to the model's as the control shows it
// (limited to its range), is no change: a click on an edit writes nothing.
void CInPutDlg::OnBandFrequency(int b) {
    if (!m_pChannel || !IsBand(b)) {
        return;
    }
    const int hz = m_freqSpin[Index(b)]->GetBuddyValue();
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = m_pChannel->GetBand(b);
        if (hz != std::clamp(band->GetFrequency(), kMinFreqHz, m_nMaxFreq)) {
            band->SetFrequency(hz, 1);
        }
    }
    SelectEdited(b, kMarkFrequency);
}

void CInPutDlg::OnBandQ(int b) {
    if (!m_pChannel || !IsBand(b)) {
        return;
    }
    const int code = m_qSpin[Index(b)]->GetBuddyValue();
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = m_pChannel->GetBand(b);
        if (code != std::clamp(band->GetBandwidthCode(), 0, kBandwidthCodes - 1)) {
            band->SetBandwidthCode(code);
        }
    }
    SelectEdited(b, kMarkQ);
}

void CInPutDlg::OnBandGain(int b) {
    if (!m_pChannel || !IsBand(b)) {
        return;
    }
    const int gain = m_gainSpin[Index(b)]->GetBuddyValue();
    m_fader[Index(b)]->SetValue(gain);
    ApplyBandGain(b, gain);
    SelectEdited(b, kMarkGain);
}

void CInPutDlg::OnBandFader(int b) {
    if (!m_pChannel || !IsBand(b)) {
        return;
    }
    const int gain = m_fader[Index(b)]->GetValue();
    int stored = 0;
    {
        ModelLock lock(g_ModelMutex);
        stored = m_pChannel->GetBand(b)->GetGainCode();
    }
    if (gain == stored || gain == std::clamp(stored, kMinGainCode, kMaxGainCode)) {
        // The fader's focus notice of a value a load showed: shown limited,
        // without a box that would take the focus and bring the notice back.
        m_gainSpin[Index(b)]->SetPos(std::clamp(gain, kMinGainCode, kMaxGainCode));
    } else {
        m_gainSpin[Index(b)]->SetPos(gain);
        ApplyBandGain(b, gain);
    }
    SelectEdited(b, kMarkGain);
}

void CInPutDlg::ApplyBandGain(int b, int gain) {
    int bypassed = 0;
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = m_pChannel->GetBand(b);
        if (gain == std::clamp(band->GetGainCode(), kMinGainCode, kMaxGainCode)) {
            return;
        }
        band->SetGainCode(gain);
        bypassed = band->IsBypassed();
    }
    ShowBandBypass(bypassed, b);
    UpdateAllBypassButton();
}

void CInPutDlg::OnBandBypass(int b) {
    if (!m_pChannel || !IsBand(b)) {
        return;
    }
    const int on = m_bypass[Index(b)]->GetCheck() ? 0 : 1;
    int bypassed = 0;
    int gain = kZeroGainCode;
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = m_pChannel->GetBand(b);
        band->SetBypass(on);
        // A band at 0 dB stays bypassed.
        bypassed = band->IsBypassed();
        gain = band->GetGainCode();
    }
    if (bypassed) {
        ShowBandBypass(1, b);
    } else {
        m_gainSpin[Index(b)]->SetPos(gain);
        m_fader[Index(b)]->SetValue(gain);
        m_bypass[Index(b)]->SetCheck(0);
    }
    UpdateAllBypassButton();
    SelectEdited(b, kMarkGain);
    FocusMarkedEdit();
}

// The outcome is worked out on the model and undone before the question, so
// the link worker never sends a band with a bypass nobody agreed to; Yes
// applies it again. The answer acts on the channel asked about.
void CInPutDlg::OnAllBypass() {
    HighlightBandLabel(0, 0);
    MarkBandEdit(0, 0, 0);
    m_graph->m_pGrabbed = nullptr;
    m_graph->RedrawGraph(-1);
    CMusic_InData* channel = m_pChannel;
    const int index = m_nChannel;
    if (!channel) {
        return;
    }
    const int on = m_btnAllBypass->GetCheck() ? 0 : 1;
    int all = 0;
    {
        ModelLock lock(g_ModelMutex);
        channel->SetAllBandsBypass(on);
        if (!on && channel->UpdateAllBypassed()) {
            // Every band is bypassed by itself: nothing to restore.
            channel->SetAllBandsBypass(1);
            all = -1;
        } else {
            all = channel->UpdateAllBypassed();
            channel->SetAllBandsBypass(on ? 0 : 1);
            channel->UpdateAllBypassed();
        }
    }
    if (all < 0) {
        m_btnAllBypass->SetCheck(1);
        return;
    }
    if (!AskYesNo(all ? g_strAskBypassEq : g_strAskRestoreEq)) {
        if (channel == m_pChannel) {
            m_btnAllBypass->SetCheck(all ? 0 : 1);
        }
        return;
    }
    std::array<BandShown, kBands> shown{};
    {
        ModelLock lock(g_ModelMutex);
        channel->SetAllBandsBypass(on);
        all = channel->UpdateAllBypassed();
        for (int b = 0; b < kBands; ++b) {
            shown[Index(b)].gain = channel->GetBand(b)->GetGainCode();
            shown[Index(b)].bypassed = channel->GetBand(b)->IsBypassed();
        }
    }
    if (channel == m_pChannel) {
        // One action over 31 bands: gains outside the range show limited,
        // with one box for all of them.
        LoadScope scope;
        for (int b = 0; b < kBands; ++b) {
            if (!all) {
                m_gainSpin[Index(b)]->SetPos(shown[Index(b)].gain);
                m_fader[Index(b)]->SetValue(shown[Index(b)].gain);
            }
            ShowBandBypass(shown[Index(b)].bypassed, b);
        }
    }
    if (m_pHost) {
        m_pHost->SendWholeInputChannel(index);
    }
    if (channel == m_pChannel) {
        m_btnAllBypass->SetCheck(all);
    }
    m_graph->RedrawGraph(-1);
}

// Reset and switch reload the channel: the edits would still hold the old
// values, and a click on one would write its band back.
void CInPutDlg::OnResetEq() {
    const int index = m_nChannel;
    if (!m_pChannel || !AskYesNo(g_strAskResetEq)) {
        return;
    }
    if (m_pHost) {
        m_pHost->ResetInputEq(index);
    }
    LoadChannel();
    m_graph->RedrawGraph(-1);
}

void CInPutDlg::OnEqModeButton() {
    CMusic_InData* channel = m_pChannel;
    const int index = m_nChannel;
    if (!channel) {
        return;
    }
    const int geq = m_btnEqMode->GetCheck() ? 0 : 1;
    if (!AskYesNo(geq ? g_strAskPeqToGeq : g_strAskGeqToPeq)) {
        return;
    }
    if (channel == m_pChannel) {
        m_btnEqMode->SetCheck(geq);
        ApplyEqModeLayout(geq);
    }
    channel->SetEqMode(geq);
    if (m_pHost) {
        m_pHost->ResetInputEq(index);
    }
    LoadChannel();
    m_graph->RedrawGraph(-1);
}

// --- Graph reports ---

void CInPutDlg::OnGraphChanged(int handle, int code) {
    // Cleared first: while it is set the graph reports again at every tick,
    // also into the event loop of a box this report may bring.
    const int released = m_graph->m_bReleased;
    m_graph->m_bReleased = 0;
    if (!m_pChannel || code != m_nChannel || code != g_nCurInputSource || handle < 0 ||
        handle >= kBands) {
        return;
    }
    BandShown s;
    {
        ModelLock lock(g_ModelMutex);
        const CFilter* band = m_pChannel->GetBand(handle);
        s = {band->GetFrequency(), band->GetBandwidthCode(), band->GetGainCode(),
             band->IsBypassed()};
    }
    {
        LoadScope scope;
        const std::size_t i = Index(handle);
        m_freqSpin[i]->SetPos(s.frequency);
        m_qSpin[i]->SetPos(s.bandwidth);
        m_gainSpin[i]->SetPos(s.gain);
        m_fader[i]->SetValue(s.gain);
        ShowBandBypass(s.bypassed, handle);
    }
    UpdateAllBypassButton();
    HighlightBandLabel(handle, 1);
    MarkBandEdit(handle, kMarkGain, 1);
    if (released) {
        FocusMarkedEdit();
    }
}

void CInPutDlg::OnGraphSelectHandle(int handle, int code) {
    if (!m_pChannel || code != m_nChannel || code != g_nCurInputSource || handle < 0 ||
        handle >= kBands) {
        return;
    }
    HighlightBandLabel(handle, 1);
    MarkBandEdit(handle, kMarkGain, 1);
    m_gainEdit[Index(handle)]->setFocus(Qt::OtherFocusReason);
}

// --- The keyboard walk ---

std::vector<int> CInPutDlg::WalkRing() const {
    std::vector<int> ring;
    const auto row = [&ring](int first) {
        for (int b = 0; b < kShownBands; ++b) {
            ring.push_back(first + b);
        }
    };
    if (!m_btnEqMode->GetCheck()) {
        row(kFreqEditId);
        row(kQEditId);
    }
    row(kGainEditId);
    return ring;
}

CNumEdit* CInPutDlg::EditOfId(int id) const {
    const auto inRow = [id](int first) { return id >= first && id < first + kBands; };
    if (inRow(kFreqEditId)) {
        return m_freqEdit[Index(id - kFreqEditId)];
    }
    if (inRow(kQEditId)) {
        return m_qEdit[Index(id - kQEditId)];
    }
    if (inRow(kGainEditId)) {
        return m_gainEdit[Index(id - kGainEditId)];
    }
    return nullptr;
}

// Focus on edit id and its band's label selected.
void CInPutDlg::FocusField(int id) {
    if (CNumEdit* edit = EditOfId(id)) {
        edit->setFocus(Qt::TabFocusReason);
        SelectBandLabel((id - kFreqEditId) % (kQEditId - kFreqEditId));
    }
}

void CInPutDlg::StepFieldForward(int id) {
    const std::vector<int> ring = WalkRing();
    const bool geq = m_btnEqMode->GetCheck() != 0;
    if (id == (geq ? kGeqStart : kPeqStart)) {
        FocusField(ring.front());
        return;
    }
    const auto at = std::find(ring.begin(), ring.end(), id);
    if (at != ring.end()) {
        FocusField(std::next(at) == ring.end() ? ring.front() : *std::next(at));
    }
}

void CInPutDlg::StepFieldBack(int id) {
    const std::vector<int> ring = WalkRing();
    const auto at = std::find(ring.begin(), ring.end(), id);
    if (at != ring.end()) {
        FocusField(at == ring.begin() ? ring.back() : *std::prev(at));
    }
}

void CInPutDlg::OnFieldStep(int id, int key) {
    if (key == kFieldForward) {
        StepFieldForward(id);
    } else if (key == kFieldBackward) {
        StepFieldBack(id);
    }
    m_graph->MovePointerOffGraph();
}

// Enter in PEQ mode: frequency, Q, gain of one band, then the next band's
// frequency; past the last shown band's gain, band 1's frequency.
void CInPutDlg::OnFieldNextRow(int id) {
    const auto inRow = [id](int first) { return id >= first && id < first + kShownBands; };
    if (inRow(kFreqEditId)) {
        FocusField(kQEditId + id - kFreqEditId);
    } else if (inRow(kQEditId)) {
        FocusField(kGainEditId + id - kQEditId);
    } else if (inRow(kGainEditId)) {
        const int b = id - kGainEditId;
        FocusField(kFreqEditId + (b + 1) % kShownBands);
    }
}

void CInPutDlg::BeginFieldNavigation() {
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        return;
    }
    const bool geq = m_btnEqMode->GetCheck() != 0;
    m_receiver.PostMessage(WM_FIELD_STEP, geq ? kGeqStart : kPeqStart, kFieldForward);
    MarkBandEdit(0, 0, 0);
    SelectBandLabel(0);
}
