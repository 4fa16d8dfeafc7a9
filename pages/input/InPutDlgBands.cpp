// The input page's band editor: loading the channel, the all-bands bypass,
// the EQ reset and the PEQ/GEQ switch, the graph's reports and the keyboard
// walk (BandRows edits each band). Filter calls hold g_ModelMutex for
// microseconds; no box, control load or send happens under it.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <mutex>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/XPButton.h"
#include "image/ModelMutex.h"
#include "image/Tables.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/input/InPutDlg.h"
#include "pages/input/InputPageHost.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputMessages.h"
#include "res/ProgramTexts.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// Where the walk starts: before band 1's frequency (PEQ) or gain (GEQ).
constexpr int kPeqStart = CInPutDlg::kFreqEditId - 1;
constexpr int kGeqStart = CInPutDlg::kGainEditId - 1;

}  // namespace

CChannel* CInPutDlg::EditedChannel() const {
    return m_pChannel;
}

CFStatic& CInPutDlg::BandGraph() const {
    return *m_graph;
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
    if (!m_wnd) {
        return;
    }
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
            shown[Index(b)] = ShownOf(*band);
            // A drag of the band on the graph moves its fader.
            band->SetSlider(m_fader[Index(b)]);
        }
    }
    m_btnAllBypass->SetCheck(allBypassed);
    m_btnEqMode->SetCheck(eqMode ? 1 : 0);
    ApplyEqModeLayout(eqMode);
    for (int b = 0; b < kShownBands; ++b) {
        ShowBand(b, shown[Index(b)]);
    }
    HighlightBandLabel(0, 0);
    SetFocusMark(0, 0, 0);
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
    SetFocusMark(0, 0, 0);
    ShowModePicture();
    ShowSourceAndWay();
    m_graph->SetDisplayMode(CFStatic::kModeGrid);
    m_graph->EnableGraph(false);
}

// The outcome is worked out on the model and undone before the question, so
// the link worker never sends a band with a bypass nobody agreed to; Yes
// applies it again. The answer acts on the channel asked about.
void CInPutDlg::OnAllBypass() {
    if (!m_wnd) {
        return;
    }
    ClearBandSelection();
    CMusic_InData* channel = m_pChannel;
    const int index = m_nChannel;
    if (!channel) {
        return;
    }
    const int on = m_btnAllBypass->GetCheck() ? 0 : 1;
    int all = 0;
    {
        ModelLock lock(g_ModelMutex);
        all = TryAllBypass(*channel, on);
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
            shown[Index(b)] = ShownOf(*channel->GetBand(b));
        }
    }
    if (channel == m_pChannel) {
        // One action over 31 bands: gains outside the range show limited,
        // with one box for all of them.
        LoadScope scope;
        ShowAllBypass(all, shown);
    }
    if (m_pHost) {
        m_pHost->SendWholeInputChannel(index);
    }
    if (channel == m_pChannel) {
        m_btnAllBypass->SetCheck(all);
    }
    // The window may have gone while the question was open.
    if (m_wnd) {
        m_graph->RedrawGraph(-1);
    }
}

// Reset and switch reload the channel: the edits would still hold the old
// values, and a click on one would write its band back.
void CInPutDlg::OnResetEq() {
    if (!m_wnd) {
        return;
    }
    const int index = m_nChannel;
    if (!m_pChannel || !AskYesNo(g_strAskResetEq)) {
        return;
    }
    if (m_pHost) {
        m_pHost->ResetInputEq(index);
    }
    RedrawAfterReset();
}

void CInPutDlg::OnEqModeButton() {
    if (!m_wnd) {
        return;
    }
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
    RedrawAfterReset();
}

// The window may have gone while the question was open.
void CInPutDlg::RedrawAfterReset() {
    if (!m_wnd) {
        return;
    }
    LoadChannel();
    m_graph->RedrawGraph(-1);
}

// --- Graph reports ---

void CInPutDlg::OnGraphChanged(int handle, int code) {
    if (!m_wnd) {
        return;
    }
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
        s = ShownOf(*m_pChannel->GetBand(handle));
    }
    {
        LoadScope scope;
        ShowBand(handle, s);
    }
    RefreshAllBypass();
    HighlightBandLabel(handle, 1);
    SetFocusMark(handle, kMarkGain, 1);
    if (released) {
        FocusMarkedEdit();
    }
}

void CInPutDlg::OnGraphSelectHandle(int handle, int code) {
    if (!m_wnd || !m_pChannel || code != m_nChannel || code != g_nCurInputSource || handle < 0 ||
        handle >= kBands) {
        return;
    }
    HighlightBandLabel(handle, 1);
    SetFocusMark(handle, kMarkGain, 1);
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
        SelectBand((id - kFreqEditId) % (kQEditId - kFreqEditId));
    }
}

void CInPutDlg::StepFieldForward(int id) {
    if (!m_wnd) {
        return;
    }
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
    if (!m_wnd) {
        return;
    }
    const std::vector<int> ring = WalkRing();
    const auto at = std::find(ring.begin(), ring.end(), id);
    if (at != ring.end()) {
        FocusField(at == ring.begin() ? ring.back() : *std::prev(at));
    }
}

void CInPutDlg::OnFieldStep(int id, int key) {
    if (!m_wnd) {
        return;
    }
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
    if (!m_wnd) {
        return;
    }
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
    if (!m_wnd || qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        return;
    }
    const bool geq = m_btnEqMode->GetCheck() != 0;
    m_receiver.PostMessage(WM_FIELD_STEP, geq ? kGeqStart : kPeqStart, kFieldForward);
    SetFocusMark(0, 0, 0);
    SelectBand(0);
}
