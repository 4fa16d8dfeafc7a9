/*
 * Builds and runs the output page's EQ band editor. The constructor makes the three keys and then
 * every band row through BandRows, placing each control in template units. A load is split in two:
 * Read copies the bands under g_ModelMutex and hooks each fader to its band, and Show puts that
 * copy into the controls without the lock. The all-bypass, EQ mode and reset keys ask a yes/no
 * question first. A change goes to the current output, then to its link group and the sends, and
 * then the graph is redrawn. The BandRows overrides tie the rows to the page's current output,
 * graph and link group.
 */
#include "pages/output/OutputBandEditor.h"

#include <QFont>

#include <mutex>
#include <vector>

#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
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
    // Built once on first use from g_fontText12 as it is then; later changes to g_fontText12 do
    // not reach it.
    static const QFont font = [] {
        QFont tight = g_fontText12;
        tight.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
        return tight;
    }();
    return font;
}

}  // namespace

// BandRows receives the ids of each band's controls and the label colours and height it applies.
OutputBandEditor::OutputBandEditor(const OutputPageShared& shared)
    : BandRows({kFreqEditId, kQEditId, kGainEditId, kFreqSpinId, kQSpinId, kGainSpinId, kFaderId,
                kBypassId},
               kLabelColour, kLabelSelected, kLabelHeight),
      m_shared(shared) {
    CreateKeys();
    for (int b = 0; b < kBands; ++b) {
        CreateBand(b);
    }
}

void OutputBandEditor::CreateKeys() {
    const auto key = [this](int id, const TemplatePlace& place) {
        // Each key is a child of the page, reports to the page's receiver and is only moved; its
        // size is left as the button sets it.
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
    CreateBandRow(b, m_shared.receiver, m_shared.page, BandFont(), nullptr);
    m_freqEdit[i]->setGeometry(Map(x, kFreqRow, kEditSize));
    m_qEdit[i]->setGeometry(Map(x, kQRow, kEditSize));
    m_gainEdit[i]->setGeometry(Map(x, kGainRow, kEditSize));
    CBitmapSlider& fader = *m_fader[i];
    fader.move(Map(x, kFaderRow, kEditSize).topLeft());
    fader.SetBitmapChannel(kBandChannel, kBandChannelActive);
    fader.SetBitmapThumb(kBandThumb, kBandThumbActive);
    m_labels[i]->setGeometry(Map(kLabelX[i], kLabelRow, kLabelSize));
    m_bypass[i]->move(Map(kBypassX[i], kBypassRow, kBypassSize).topLeft());
    SetUpBandRow(b, m_shared.maxFrequency, 4);
}

void OutputBandEditor::SetLanguage() {
    const bool chinese = g_bChinese != 0;
    for (const KeyFaces& f : kBandKeyFaces) {
        // Any id other than reset or all bypass picks the EQ mode key.
        CXPButton* button = f.id == kResetEqId     ? m_btnResetEq
                            : f.id == kAllBypassId ? m_btnAllBypass
                                                   : m_btnEqMode;
        const auto& ids = chinese ? f.chinese : f.english;
        button->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    }
}

bool OutputBandEditor::OnCommand(int id) {
    // Band-row ids are tried first; false means the id belongs to neither the rows nor the keys,
    // so the page can route it elsewhere.
    if (OnBandCommand(id)) {
        return true;
    }
    if (id == kAllBypassId) {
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

// --- Loads ---

OutputBandEditor::BandsShown OutputBandEditor::Read(CKTV_OutData& out) {
    BandsShown shown;
    // The lock covers the whole read, including each fader being attached to its band.
    ModelLock lock(g_ModelMutex);
    shown.allBypass = out.UpdateAllBypassed();
    shown.eqMode = out.GetEqMode();
    for (int b = 0; b < kBands; ++b) {
        CFilter* band = out.GetBand(b);
        shown.bands[Index(b)] = ShownOf(*band);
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
        ShowBand(b, shown.bands[Index(b)]);
    }
}

// --- BandRows ---

CChannel* OutputBandEditor::EditedChannel() const {
    return m_shared.CurrentOutput();
}

CFStatic& OutputBandEditor::BandGraph() const {
    return *m_shared.graph;
}

void OutputBandEditor::ForEachFollower(int b, const std::function<void(CFilter&)>& apply) {
    // Reaches band b of every output that m_shared.ForEachLinked visits.
    m_shared.ForEachLinked([&](CKTV_OutData& o) { apply(*o.GetBand(b)); });
}

void OutputBandEditor::BandEdited() {
    m_shared.MarkEdited();
}

// --- Keys ---

void OutputBandEditor::RefreshAllBypass() {
    if (CKTV_OutData* out = m_shared.CurrentOutput()) {
        // With no current output the button keeps whatever it shows.
        m_btnAllBypass->SetCheck(out->UpdateAllBypassed());
    }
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
    // A checked button asks for 0 (restore) and an unchecked one for 1 (bypass).
    const int requested = m_btnAllBypass->GetCheck() ? 0 : 1;
    int all = 0;
    {
        ModelLock lock(g_ModelMutex);
        all = TryAllBypass(*out, requested);
    }
    // A negative outcome asks nothing and leaves the button checked.
    if (all < 0) {
        m_btnAllBypass->SetCheck(1);
        return;
    }
    // A nonzero outcome asks about bypassing and zero about restoring; on No the button shows the
    // opposite of that outcome.
    if (!AskYesNo(all ? g_strAskBypassEq : g_strAskRestoreEq)) {
        m_btnAllBypass->SetCheck(all ? 0 : 1);
        return;
    }
    int allBypass = 0;
    {
        ModelLock lock(g_ModelMutex);
        // Yes applies the request again, and the all-bypassed state read back, not the request,
        // drives everything that follows.
        out->SetAllBandsBypass(requested);
        allBypass = out->UpdateAllBypassed();
    }
    ApplyAllBypass(allBypass);
}

void OutputBandEditor::ApplyAllBypass(int allBypass) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    // The bands are copied under the lock and shown after it is released, so the lock is not held
    // during display.
    std::array<BandShown, kBands> shown{};
    {
        ModelLock lock(g_ModelMutex);
        for (int b = 0; b < kBands; ++b) {
            shown[Index(b)] = ShownOf(*out->GetBand(b));
        }
    }
    {
        // One action over 31 bands: stored gains outside the page's range
        // show clamped, with one box for all of them.
        PageLoad load(*m_shared.page);
        ShowAllBypass(allBypass, shown);
    }
    const int current = g_nCurOutput;
    // Without sends only the model, the controls and the graph change; with them the current
    // output is sent off and then sent whole, before the linked outputs.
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
        // The linked outputs' model changes under the lock before anything is sent.
        m_shared.ForEachLinked([allBypass](CKTV_OutData& o) { o.SetAllBandsBypass(allBypass); });
    }
    if (!m_shared.sends) {
        return;
    }
    const int current = g_nCurOutput;
    std::vector<int> members;
    // Collects every output whose link-group value equals the current one's, the current output
    // included: with g_nLinkGroup starting {2, 0, 2} and current 0, the members are 0 and 2.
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
    // A checked key asks for PEQ (0) and an unchecked one for GEQ (1).
    const int geq = m_btnEqMode->GetCheck() ? 0 : 1;
    // On No the key, the edits and the model are left unchanged.
    if (!AskYesNo(geq ? g_strAskPeqToGeq : g_strAskGeqToPeq)) {
        return;
    }
    m_btnEqMode->SetCheck(geq);
    ShowBandMode(geq);
    out->SetEqMode(geq);
    // Runs after SetEqMode, so the greying uses the new mode.
    UpdateFaderThumbs();
    if (m_shared.sends) {
        m_shared.sends->ResetCurrentOutputEq();
    }
    m_shared.graph->RedrawGraph(-1);
}

void OutputBandEditor::OnResetEq() {
    // Only the sends reset the EQ; without them Yes just redraws the graph.
    if (!AskYesNo(g_strAskResetEq)) {
        return;
    }
    if (m_shared.sends) {
        m_shared.sends->ResetCurrentOutputEq();
    }
    m_shared.graph->RedrawGraph(-1);
}

// --- Display ---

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
        // A band greys only in GEQ, when its ISO frequency lies below the HPF or above the LPF:
        // with an HPF at 80 and an LPF at 16000, the 63 Hz and 20000 Hz bands grey and the 100 Hz
        // band does not.
        const bool grey = geq && (hz < high || hz > low);
        m_fader[Index(b)]->SetBitmapThumb(grey ? kGreyThumb : kBandThumb,
                                          grey ? kGreyThumb : kBandThumbActive, true);
    }
}

void OutputBandEditor::ShowBandMode(int geq) {
    for (int b = 0; b < kBands; ++b) {
        // In GEQ the frequency and Q edits are disabled and only the gain edit stays usable.
        m_freqEdit[Index(b)]->EnableEdit(geq ? 0 : 1);
        m_qEdit[Index(b)]->EnableEdit(geq ? 0 : 1);
    }
}

int OutputBandEditor::IsGeqMode() const {
    // Reports the mode the key shows, not the one read from the model.
    return m_btnEqMode->GetCheck() ? 1 : 0;
}
