#include "pages/output/OutputBandEditor.h"

#include <QFont>

#include <algorithm>
#include <mutex>
#include <vector>

#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/Tables.h"
#include "model/KTV_Data.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputPageLayout.h"
#include "pages/output/OutputPageShared.h"
#include "pages/output/OutputSends.h"
#include "pages/output/PageLoad.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "res/ProgramTexts.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;
constexpr int kBands = OutputPageIds::kBands;

// A control of the given size at template column x and row y.
QRect Map(int x, int y, const TemplatePlace& size) {
    return TemplateUnits().MapRect(x, y, size.cx, size.cy);
}

// The faders' images.
constexpr int kBandChannel = 615;
constexpr int kBandChannelActive = 610;
constexpr int kBandThumb = 611;
constexpr int kBandThumbActive = 613;
constexpr int kGreyThumb = 612;

// Band labels: normal grey and selected red (COLORREF 0xB0B1B2 and 0x0000FF).
const QColor kLabelColour(0xB2, 0xB1, 0xB0);
const QColor kLabelSelected(0xFF, 0x00, 0x00);
constexpr int kLabelHeight = 14;

// The bands' font, a little tighter than the shared one so that "20000"
// fits a band's edit.
const QFont& BandFont() {
    static const QFont font = [] {
        QFont tight = g_fontText12;
        tight.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
        return tight;
    }();
    return font;
}

// True when answered Yes.
bool AskYesNo(const TextPair& question) {
    return AfxMessageBox(Tr(question), MB_YESNO, g_bChinese ? -2 : -3) == IDYES;
}

}  // namespace

OutputBandEditor::OutputBandEditor(const OutputPageShared& shared) : m_shared(shared) {
    CreateKeys();
    for (int b = 0; b < kBands; ++b) {
        CreateBand(b);
    }
}

void OutputBandEditor::CreateKeys() {
    const auto key = [this](int id, const TemplatePlace& place) {
        auto* button = new CXPButton(m_shared.receiver, id, m_shared.page);
        button->move(MapPlace(place).topLeft());
        return button;
    };
    m_btnResetEq = key(kResetEqId, kResetPlace);
    m_btnAllBypass = key(kAllBypassId, kAllBypassPlace);
    m_btnEqMode = key(kEqModeId, kEqModePlace);
}

void OutputBandEditor::CreateBand(int b) {
    const std::size_t i = Index(b);
    const int x = kBandX[i];
    const auto edit = [&](int id, int row) {
        auto* e = new CNumEdit(m_shared.receiver, id + b, m_shared.page);
        e->setGeometry(Map(x, row, kEditSize));
        e->setFont(BandFont());
        e->setTextMargins(-2, 0, -2, 0);
        e->setAlignment(Qt::AlignCenter);
        return e;
    };
    const auto spin = [&](int id, CNumEdit* buddy) {
        auto* s = new CNumSpin(m_shared.receiver, id + b, m_shared.page);
        s->hide();
        s->SetBuddy(buddy);
        return s;
    };
    // The frequency and gain spins get their range while their edit has no
    // kind yet: their arrows step plainly; the Q spin takes the Q kind.
    m_freqEdit[i] = edit(kFreqEditId, kFreqRow);
    m_freqSpin[i] = spin(kFreqSpinId, m_freqEdit[i]);
    m_freqSpin[i]->SetRange(kMinFreqHz, m_shared.maxFrequency);
    m_freqEdit[i]->SetKind(ValueKind::kBandFrequency, "");

    m_qEdit[i] = edit(kQEditId, kQRow);
    m_qSpin[i] = spin(kQSpinId, m_qEdit[i]);
    m_qEdit[i]->SetKind(ValueKind::kBandQ, "");
    m_qSpin[i]->SetRange(0, kBandwidthCodes - 1);

    m_gainEdit[i] = edit(kGainEditId, kGainRow);
    m_gainSpin[i] = spin(kGainSpinId, m_gainEdit[i]);
    m_gainSpin[i]->SetRange(kMinGainCode, kMaxGainCode);
    m_gainEdit[i]->SetScale(0.1);
    m_gainEdit[i]->SetOffset(20.0);
    m_gainEdit[i]->SetKind(ValueKind::kEqGain, "");

    auto* fader = new CBitmapSlider(m_shared.receiver, kFaderId + b, m_shared.page);
    fader->move(Map(x, kFaderRow, kEditSize).topLeft());
    fader->SetBitmapChannel(kBandChannel, kBandChannelActive);
    fader->SetBitmapThumb(kBandThumb, kBandThumbActive);
    fader->SetRange(0, kMaxGainCode - kMinGainCode);
    fader->SetMoveNotify(true);
    fader->SetMargin(4, 1, 1, 1);
    fader->SetValueKind(ValueKind::kEqGain);
    fader->SetLinkedEdit(m_gainEdit[i]);
    m_gainEdit[i]->SetLinkedSlider(fader);
    m_fader[i] = fader;

    auto* label = new CFontStatic(m_shared.page);
    label->setGeometry(Map(kLabelX[i], kLabelRow, kLabelSize));
    label->SetText(QString::number(b + 1));
    label->SetFontStyle(QString(), kLabelHeight, kLabelColour, 1);
    m_labels[i] = label;

    auto* bypass = new CXPButton(m_shared.receiver, kBypassId + b, m_shared.page);
    bypass->move(Map(kBypassX[i], kBypassRow, kBypassSize).topLeft());
    bypass->SetBitmaps(8832, 8833, 8833, 8830, 8831, 8831);
    bypass->SetMoveNotify(1);
    m_bypass[i] = bypass;
}

void OutputBandEditor::SetLanguage() {
    const bool chinese = g_bChinese != 0;
    for (const KeyFaces& f : kBandKeyFaces) {
        CXPButton* button = f.id == kResetEqId     ? m_btnResetEq
                            : f.id == kAllBypassId ? m_btnAllBypass
                                                   : m_btnEqMode;
        const auto& ids = chinese ? f.chinese : f.english;
        button->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    }
}

bool OutputBandEditor::OnCommand(int id) {
    const auto inBandRow = [id](int first) { return id >= first && id < first + kBands; };
    if (inBandRow(kFreqEditId) || inBandRow(kFreqSpinId)) {
        OnBandFrequency(id - (inBandRow(kFreqEditId) ? kFreqEditId : kFreqSpinId));
    } else if (inBandRow(kQEditId) || inBandRow(kQSpinId)) {
        OnBandQ(id - (inBandRow(kQEditId) ? kQEditId : kQSpinId));
    } else if (inBandRow(kGainEditId) || inBandRow(kGainSpinId)) {
        OnBandGain(id - (inBandRow(kGainEditId) ? kGainEditId : kGainSpinId));
    } else if (inBandRow(kBypassId)) {
        OnBandBypass(id - kBypassId);
    } else if (id == kAllBypassId) {
        OnAllBypass();
    } else if (id == kEqModeId) {
        OnEqMode();
    } else if (id == kResetEqId) {
        OnResetEq();
    } else {
        return false;
    }
    return true;
}

bool OutputBandEditor::OnFaderNotice(int id, bool released) {
    if (id < kFaderId || id >= kFaderId + kBands) {
        return false;
    }
    OnBandFader(id - kFaderId);
    if (released && m_pMarkedEdit) {
        m_pMarkedEdit->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// --- Loads ---

OutputBandEditor::BandsShown OutputBandEditor::Read(CKTV_OutData& out) {
    BandsShown shown;
    ModelLock lock(g_ModelMutex);
    shown.allBypass = out.UpdateAllBypassed();
    shown.eqMode = out.GetEqMode();
    for (int b = 0; b < kBands; ++b) {
        CFilter* band = out.GetBand(b);
        BandShown& s = shown.bands[Index(b)];
        s.frequency = band->GetFrequency();
        s.bandwidth = band->GetBandwidthCode();
        s.gain = band->GetGainCode();
        s.bypassed = band->IsBypassed();
        // A drag of the band on the graph moves its fader.
        band->SetSlider(m_fader[Index(b)]);
    }
    return shown;
}

void OutputBandEditor::Show(const BandsShown& shown) {
    m_btnAllBypass->SetCheck(shown.allBypass);
    m_btnEqMode->SetCheck(shown.eqMode);
    ShowBandMode(shown.eqMode);
    for (int b = 0; b < kBands; ++b) {
        const BandShown& s = shown.bands[Index(b)];
        m_freqSpin[Index(b)]->SetPos(s.frequency);
        m_qSpin[Index(b)]->SetPos(s.bandwidth);
        m_gainSpin[Index(b)]->SetPos(s.gain);
        m_fader[Index(b)]->SetValue(s.gain);
        ShowBandBypass(s.bypassed, b);
    }
}

// --- Band editing ---

void OutputBandEditor::SelectEdited(int b, int kind) {
    m_shared.graph->RedrawGraph(b);
    HighlightBandLabel(b, 1);
    SetFocusMark(b, kind, 1);
    m_shared.MarkEdited();
}

void OutputBandEditor::OnBandFrequency(int b) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out || !IsBand(b)) {
        return;
    }
    const int frequency = m_freqSpin[Index(b)]->GetBuddyValue();
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = out->GetBand(b);
        if (frequency != std::clamp(band->GetFrequency(), kMinFreqHz, m_shared.maxFrequency)) {
            band->SetFrequency(frequency, 1);
            m_shared.ForEachLinked(
                [&](CKTV_OutData& o) { o.GetBand(b)->SetFrequency(frequency, 1); });
        }
    }
    SelectEdited(b, kMarkFrequency);
}

void OutputBandEditor::OnBandQ(int b) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out || !IsBand(b)) {
        return;
    }
    const int bandwidth = m_qSpin[Index(b)]->GetBuddyValue();
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = out->GetBand(b);
        if (bandwidth != band->GetBandwidthCode()) {
            band->SetBandwidthCode(bandwidth);
            m_shared.ForEachLinked(
                [&](CKTV_OutData& o) { o.GetBand(b)->SetBandwidthCode(bandwidth); });
        }
    }
    SelectEdited(b, kMarkQ);
}

void OutputBandEditor::OnBandGain(int b) {
    if (!m_shared.CurrentOutput() || !IsBand(b)) {
        return;
    }
    const int gain = m_gainSpin[Index(b)]->GetBuddyValue();
    m_fader[Index(b)]->SetValue(gain);
    ApplyBandGain(b, gain);
    SelectEdited(b, kMarkGain);
}

void OutputBandEditor::OnBandFader(int b) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out || !IsBand(b)) {
        return;
    }
    const int gain = m_fader[Index(b)]->GetValue();
    int stored = 0;
    {
        ModelLock lock(g_ModelMutex);
        stored = out->GetBand(b)->GetGainCode();
    }
    if (gain == stored || gain == std::clamp(stored, kMinGainCode, kMaxGainCode)) {
        // The fader's focus notice of a value a load showed unclamped: shown
        // clamped, without the box that would take the focus and bring the
        // notice back.
        m_gainSpin[Index(b)]->SetPos(std::clamp(gain, kMinGainCode, kMaxGainCode));
    } else {
        m_gainSpin[Index(b)]->SetPos(gain);
        ApplyBandGain(b, gain);
    }
    m_shared.graph->RedrawGraph(b);
    HighlightBandLabel(b, 1);
    SetFocusMark(b, kMarkGain, 1);
}

void OutputBandEditor::ApplyBandGain(int b, int gain) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    int bypassed = 0;
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = out->GetBand(b);
        if (gain == std::clamp(band->GetGainCode(), kMinGainCode, kMaxGainCode)) {
            return;
        }
        band->SetGainCode(gain);
        bypassed = band->IsBypassed();
        m_shared.ForEachLinked([&](CKTV_OutData& o) { o.GetBand(b)->SetGainCode(gain); });
    }
    ShowBandBypass(bypassed, b);
    RefreshAllBypass();
}

void OutputBandEditor::OnBandBypass(int b) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out || !IsBand(b)) {
        return;
    }
    const int requested = m_bypass[Index(b)]->GetCheck() ? 0 : 1;
    int bypassed = 0;
    int gain = kZeroGainCode;
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = out->GetBand(b);
        band->SetBypass(requested);
        // The band may refuse: at 0 dB it stays bypassed.
        bypassed = band->IsBypassed();
        gain = band->GetGainCode();
        m_shared.ForEachLinked([&](CKTV_OutData& o) { o.GetBand(b)->SetBypass(bypassed); });
    }
    if (bypassed) {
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

void OutputBandEditor::RefreshAllBypass() {
    if (CKTV_OutData* out = m_shared.CurrentOutput()) {
        m_btnAllBypass->SetCheck(out->UpdateAllBypassed());
    }
}

void OutputBandEditor::ClearBandSelection() {
    HighlightBandLabel(0, 0);
    SetFocusMark(0, 0, 0);
    m_shared.graph->m_pGrabbed = nullptr;
    m_shared.graph->RedrawGraph(-1);
}

// The outcome is worked out on the model and undone before the question, so
// the link worker never sends a band with a bypass nobody agreed to; Yes
// applies it again.
void OutputBandEditor::OnAllBypass() {
    ClearBandSelection();
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out) {
        return;
    }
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
    if (!AskYesNo(all ? g_strAskBypassEq : g_strAskRestoreEq)) {
        m_btnAllBypass->SetCheck(all ? 0 : 1);
        return;
    }
    int allBypass = 0;
    {
        ModelLock lock(g_ModelMutex);
        out->SetAllBandsBypass(requested);
        allBypass = out->UpdateAllBypassed();
    }
    ApplyAllBypass(allBypass);
}

void OutputBandEditor::ApplyAllBypass(int allBypass) {
    CKTV_OutData* out = m_shared.CurrentOutput();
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
        PageLoad load(*m_shared.page);
        for (int b = 0; b < kBands; ++b) {
            if (!allBypass) {
                m_gainSpin[Index(b)]->SetPos(gain[Index(b)]);
                m_fader[Index(b)]->SetValue(gain[Index(b)]);
            }
            ShowBandBypass(bypassed[Index(b)], b);
        }
    }
    const int current = g_nCurOutput;
    if (m_shared.sends) {
        m_shared.sends->SendOutputOff(current);
        m_shared.sends->SendWholeOutputChannelNoLock(current);
    }
    ApplyAllBypassToLinked(allBypass);
    m_btnAllBypass->SetCheck(allBypass);
    m_shared.graph->RedrawGraph(-1);
    m_shared.MarkEdited();
}

void OutputBandEditor::ApplyAllBypassToLinked(int allBypass) {
    {
        ModelLock lock(g_ModelMutex);
        m_shared.ForEachLinked([allBypass](CKTV_OutData& o) { o.SetAllBandsBypass(allBypass); });
    }
    if (!m_shared.sends) {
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
        m_shared.sends->SendWholeOutputChannel(i);
    }
}

void OutputBandEditor::OnEqMode() {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out) {
        return;
    }
    const int geq = m_btnEqMode->GetCheck() ? 0 : 1;
    if (!AskYesNo(geq ? g_strAskPeqToGeq : g_strAskGeqToPeq)) {
        return;
    }
    m_btnEqMode->SetCheck(geq);
    ShowBandMode(geq);
    out->SetEqMode(geq);
    UpdateFaderThumbs();
    if (m_shared.sends) {
        m_shared.sends->ResetCurrentOutputEq();
    }
    m_shared.graph->RedrawGraph(-1);
}

void OutputBandEditor::OnResetEq() {
    if (!AskYesNo(g_strAskResetEq)) {
        return;
    }
    if (m_shared.sends) {
        m_shared.sends->ResetCurrentOutputEq();
    }
    m_shared.graph->RedrawGraph(-1);
}

// --- Display ---

void OutputBandEditor::ShowBandBypass(int bypassed, int b) {
    if (!IsBand(b)) {
        return;
    }
    m_bypass[Index(b)]->SetCheck(bypassed);
    if (bypassed) {
        m_gainEdit[Index(b)]->setText(QStringLiteral("0.0"));
        m_gainSpin[Index(b)]->SetPos(kZeroGainCode);
        m_fader[Index(b)]->SetValue(kZeroGainCode);
    }
}

void OutputBandEditor::UpdateFaderThumbs() {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out) {
        return;
    }
    int geq = 0;
    int high = 0;
    int low = 0;
    {
        ModelLock lock(g_ModelMutex);
        geq = out->GetEqMode();
        high = out->GetHPF()->GetFrequency();
        low = out->GetLPF()->GetFrequency();
    }
    for (int b = 0; b < kBands; ++b) {
        const int hz = g_nIsoBandFreq[Index(b)];
        const bool grey = geq && (hz < high || hz > low);
        m_fader[Index(b)]->SetBitmapThumb(grey ? kGreyThumb : kBandThumb,
                                          grey ? kGreyThumb : kBandThumbActive, true);
    }
}

void OutputBandEditor::ShowBandMode(int geq) {
    for (int b = 0; b < kBands; ++b) {
        m_freqEdit[Index(b)]->EnableEdit(geq ? 0 : 1);
        m_qEdit[Index(b)]->EnableEdit(geq ? 0 : 1);
    }
}

void OutputBandEditor::HighlightBandLabel(int b, int on) {
    if (m_pHiLabel) {
        m_pHiLabel->SetFontStyle(QString(), kLabelHeight, kLabelColour, 1);
        m_pHiLabel = nullptr;
    }
    if (on && IsBand(b)) {
        m_pHiLabel = m_labels[Index(b)];
        m_pHiLabel->SetFontStyle(QString(), kLabelHeight, kLabelSelected, 1);
    }
}

void OutputBandEditor::SelectBand(int b) {
    HighlightBandLabel(b, 1);
    m_shared.graph->RedrawGraph(b);
}

void OutputBandEditor::SetFocusMark(int b, int kind, int on) {
    if (m_pMarkedEdit) {
        m_pMarkedEdit->SetFocusMark(0);
        m_pMarkedEdit = nullptr;
    }
    if (!on || !IsBand(b)) {
        return;
    }
    const std::array<CNumEdit*, kBands>* row = kind == kMarkFrequency ? &m_freqEdit
                                               : kind == kMarkQ       ? &m_qEdit
                                               : kind == kMarkGain    ? &m_gainEdit
                                                                      : nullptr;
    if (row) {
        m_pMarkedEdit = (*row)[Index(b)];
        m_pMarkedEdit->SetFocusMark(1);
    }
}

void OutputBandEditor::MarkEdit(CNumEdit& edit) {
    SetFocusMark(0, 0, 0);
    edit.SetFocusMark(1);
    m_pMarkedEdit = &edit;
}

int OutputBandEditor::IsGeqMode() const {
    return m_btnEqMode->GetCheck() ? 1 : 0;
}
