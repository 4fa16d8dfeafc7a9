/*
 * Edits the current output's crossover, meaning the high-pass and low-pass family, slope and
 * frequency, through two pairs of lists and two frequency edits with hidden spins, all created on
 * the shared page. A load calls Read under g_ModelMutex, then Show fills the controls without the
 * lock. Each edit handler reads its control, changes the current output's filter under the lock,
 * repeats the change on every linked output, then redraws that filter's graph handle and marks the
 * page edited. The band editor, once SetBands has given it, has its fader thumbs and band label
 * updated after crossover changes.
 */
#include "pages/output/OutputCrossoverEditor.h"

#include <QFont>

#include <algorithm>
#include <mutex>
#include <tuple>
#include <utility>

#include "controls/ComBoxBtn.h"
#include "controls/DropWnd.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/Tables.h"
#include "model/KTV_Data.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputBandEditor.h"
#include "pages/output/OutputPageLayout.h"
#include "pages/output/OutputPageShared.h"
#include "pages/output/PageLoad.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

constexpr int kListFace = 701;
constexpr int kListFaceHover = 702;

// List entries.
constexpr TextPair kFamilies[] = {
    {"Link_Ril", "宁克-锐"}, {"Butter_W", "巴特沃斯"}, {"Bessel", "贝塞尔"}};
constexpr const char* kSlopes[] = {"6dB/Oct",  "12dB/Oct", "18dB/Oct", "24dB/Oct",
                                   "30dB/Oct", "36dB/Oct", "42dB/Oct", "48dB/Oct"};
constexpr TextPair kSlopeOffText{"OFF", "关闭"};
// At 6 dB/octave a filter has no family: its list hides.
constexpr int kSlope6 = 0;

// The lists' font, a little tighter than the shared one so that "48dB/Oct"
// fits a list's face.
const QFont& ListFont() {
    // Built once, on the first call; the static then keeps it for the program's lifetime.
    static const QFont font = [] {
        QFont tight = g_fontText14;
        tight.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
        return tight;
    }();
    return font;
}

void FillTypeList(CComBoxBtn& list) {
    // The selection index is kept across the refill, so a language change keeps the choice; -1, no
    // selection, is not restored.
    const int chosen = list.GetCurSel();
    list.ResetContent();
    for (const TextPair& family : kFamilies) {
        list.AddString(Text(family));
    }
    if (chosen >= 0) {
        list.SetCurSel(chosen);
    }
}

// Entries 0..7 are the slopes and entry 8 is OFF, so a filter's slope value is its list index.
void FillSlopeList(CComBoxBtn& list) {
    const int chosen = list.GetCurSel();
    list.ResetContent();
    for (const char* slope : kSlopes) {
        list.AddString(QString::fromLatin1(slope));
    }
    list.AddString(Text(kSlopeOffText));
    if (chosen >= 0) {
        list.SetCurSel(chosen);
    }
}

// Picks the filter by the flag: true gives the high-pass and false gives the low-pass, matching
// the handlers' high argument.
CFilter* FilterOf(CKTV_OutData& out, bool high) {
    return high ? out.GetHPF() : out.GetLPF();
}

// The graph handle for that filter, given to RedrawGraph so only that filter's handle is redrawn.
int HandleOf(bool high) {
    return high ? CFStatic::kHighPassHandle : CFStatic::kLowPassHandle;
}

}  // namespace

OutputCrossoverEditor::OutputCrossoverEditor(const OutputPageShared& shared) : m_shared(shared) {
    // Every list gets the same faces, drop list, move notices and tightened font; only its ids and
    // place differ.
    const auto list = [this](int id, int listId, const TemplatePlace& place) {
        auto* combo = new CComBoxBtn(m_shared.receiver, id, m_shared.page);
        combo->move(MapPlace(place).topLeft());
        combo->SetBitmaps(kListFace, kListFaceHover);
        combo->CreateDropList(listId);
        combo->SetMoveNotify(1);
        combo->SetFonts(&ListFont(), &ListFont());
        return combo;
    };
    // The spin only carries the range and the position; it stays hidden, and the user types into
    // the edit.
    const auto frequency = [this](int editId, int spinId, const TemplatePlace& place) {
        auto* edit = new CNumEdit(m_shared.receiver, editId, m_shared.page);
        auto* spin = new CNumSpin(m_shared.receiver, spinId, m_shared.page);
        edit->setGeometry(MapPlace(place));
        edit->SetKind(ValueKind::kFrequency, "");
        spin->SetBuddy(edit);
        spin->SetRange(kMinFreqHz, m_shared.maxFrequency);  // the edit's kind first: the spin snaps
        spin->hide();
        edit->setFont(g_fontText14);
        // Seven characters fit the largest frequency value.
        edit->setMaxLength(7);
        edit->setAlignment(Qt::AlignCenter);
        return std::pair{edit, spin};
    };
    // The creation order is kept as it stands, because Qt's default focus chain and the stacking
    // of sibling widgets follow it.
    m_hpfType = list(kHpfTypeId, kHpfTypeList, kHpfTypePlace);
    FillTypeList(*m_hpfType);
    m_hpfSlope = list(kHpfSlopeId, kHpfSlopeList, kHpfSlopePlace);
    FillSlopeList(*m_hpfSlope);
    std::tie(m_lpfFreqEdit, m_lpfFreqSpin) =
        frequency(kLpfFreqEditId, kLpfFreqSpinId, kLpfFreqPlace);
    std::tie(m_hpfFreqEdit, m_hpfFreqSpin) =
        frequency(kHpfFreqEditId, kHpfFreqSpinId, kHpfFreqPlace);
    m_lpfType = list(kLpfTypeId, kLpfTypeList, kLpfTypePlace);
    FillTypeList(*m_lpfType);
    m_lpfSlope = list(kLpfSlopeId, kLpfSlopeList, kLpfSlopePlace);
    FillSlopeList(*m_lpfSlope);
}

void OutputCrossoverEditor::SetLanguage() {
    FillTypeList(*m_lpfType);
    FillTypeList(*m_hpfType);
    FillSlopeList(*m_lpfSlope);
    // The HPF slope list goes through its own method, which RefreshChannel also calls before each
    // show.
    FillHpfSlopeList();
}

void OutputCrossoverEditor::FillHpfSlopeList() {
    FillSlopeList(*m_hpfSlope);
}

// --- Loads ---

OutputCrossoverEditor::Shown OutputCrossoverEditor::Read(CKTV_OutData& out) {
    // Only frequency, family and slope are copied, so the values can be shown after the lock is
    // released.
    const auto read = [](const CFilter& f) {
        return FilterShown{f.GetFrequency(), f.GetFamily(), f.GetSlope()};
    };
    // The mutex is recursive, so RefreshChannel can call Read while it already holds g_ModelMutex.
    ModelLock lock(g_ModelMutex);
    return {read(*out.GetHPF()), read(*out.GetLPF())};
}

void OutputCrossoverEditor::Show(const Shown& shown) {
    m_hpfFreqSpin->SetPos(shown.hpf.frequency);
    m_hpfType->SetCurSel(shown.hpf.family);
    m_hpfSlope->SetCurSel(shown.hpf.slope);
    // A 6 dB/Oct slope hides the family list. OFF, index 8, leaves it shown.
    m_hpfType->setVisible(shown.hpf.slope != kSlope6);

    // The thumbs are updated once the HPF frequency is on its spin, and before the LPF is shown.
    if (m_pBands) {
        m_pBands->UpdateFaderThumbs();
    }
    m_lpfFreqSpin->SetPos(shown.lpf.frequency);
    m_lpfType->SetCurSel(shown.lpf.family);
    m_lpfSlope->SetCurSel(shown.lpf.slope);
    m_lpfType->setVisible(shown.lpf.slope != kSlope6);
}

void OutputCrossoverEditor::Refresh() {
    // The whole refill runs as one PageLoad scope on the page.
    PageLoad load(*m_shared.page);
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out) {
        return;
    }
    FillHpfSlopeList();
    Show(Read(*out));
    // -1 instead of a filter handle, because this is a load rather than an edit of one filter.
    m_shared.graph->RedrawGraph(-1);
}

// --- Editing ---

bool OutputCrossoverEditor::OnCommand(int id) {
    // A typed value and a spin step end in the same handler, which reads the edit through the
    // spin's buddy.
    if (id == kHpfFreqEditId || id == kHpfFreqSpinId) {
        OnHpfFrequency();
    } else if (id == kLpfFreqEditId || id == kLpfFreqSpinId) {
        OnLpfFrequency();
    } else {
        // False lets the page offer the id to its next part.
        return false;
    }
    return true;
}

bool OutputCrossoverEditor::OnListSelect(int listId) {
    // The lists show the pick before they post it: the handlers read them.
    switch (listId) {
        case kHpfTypeList:
            OnHpfType();
            break;
        case kHpfSlopeList:
            OnHpfSlope();
            break;
        case kLpfTypeList:
            OnLpfType();
            break;
        case kLpfSlopeList:
            OnLpfSlope();
            break;
        default:
            return false;
    }
    return true;
}

void OutputCrossoverEditor::OnHpfType() {
    OnType(true);
}

void OutputCrossoverEditor::OnLpfType() {
    OnType(false);
}

void OutputCrossoverEditor::OnHpfSlope() {
    OnSlope(true);
}

void OutputCrossoverEditor::OnLpfSlope() {
    OnSlope(false);
}

void OutputCrossoverEditor::OnHpfFrequency() {
    OnFrequency(true);
}

void OutputCrossoverEditor::OnLpfFrequency() {
    OnFrequency(false);
}

// The linked outputs take the new value whatever their own other crossover
// filter holds.
void OutputCrossoverEditor::OnType(bool high) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out) {
        return;
    }
    // -1, no selection, fails the family >= 0 test below and changes nothing.
    const int family = (high ? m_hpfType : m_lpfType)->GetCurSel();
    {
        ModelLock lock(g_ModelMutex);
        CFilter* filter = FilterOf(*out, high);
        // An equal family also skips the linked outputs, but the redraw and the edited mark still
        // run.
        if (family >= 0 && filter->GetFamily() != family) {
            filter->SetFamily(family, 1);
            m_shared.ForEachLinked(
                [&](CKTV_OutData& o) { FilterOf(o, high)->SetFamily(family, 1); });
        }
    }
    m_shared.graph->RedrawGraph(HandleOf(high));
    m_shared.MarkEdited();
}

void OutputCrossoverEditor::OnSlope(bool high) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out) {
        return;
    }
    const int slope = (high ? m_hpfSlope : m_lpfSlope)->GetCurSel();
    bool changed = false;
    {
        ModelLock lock(g_ModelMutex);
        CFilter* filter = FilterOf(*out, high);
        changed = slope >= 0 && filter->GetSlope() != slope;
        if (changed) {
            filter->SetSlope(slope, 1);
            // The linked outputs take the same index, even if they already hold it.
            m_shared.ForEachLinked([&](CKTV_OutData& o) { FilterOf(o, high)->SetSlope(slope, 1); });
        }
    }
    // Visibility is touched only on a real change; an equal slope leaves the family list as Show
    // set it.
    if (changed) {
        (high ? m_hpfType : m_lpfType)->setVisible(slope != kSlope6);
    }
    m_shared.graph->RedrawGraph(HandleOf(high));
    m_shared.MarkEdited();
}

// A value equal to the model's, or to the model's clamped into 20..max, is
// no change.
void OutputCrossoverEditor::OnFrequency(bool high) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out) {
        return;
    }
    CNumSpin& spin = high ? *m_hpfFreqSpin : *m_lpfFreqSpin;
    // The edit's value as the spin's buddy, which the spin has already snapped to its range.
    int frequency = spin.GetBuddyValue();
    int stored = 0;
    int other = 0;
    {
        ModelLock lock(g_ModelMutex);
        stored = FilterOf(*out, high)->GetFrequency();
        // The limit is the other filter's centre frequency, not its stored frequency.
        other = FilterOf(*out, !high)->GetCenterFrequency();
    }
    // The stored value is clamped before the comparison, so a stored value outside min..max that
    // shows clamped in the edit is not taken as an edit. For example, a stored value above
    // maxFrequency shows as maxFrequency, and leaving maxFrequency in the edit changes nothing.
    if (frequency != std::clamp(stored, kMinFreqHz, m_shared.maxFrequency)) {
        // For example, an HPF typed as 5000 while the LPF centre is 3000 becomes 3000, and the
        // spin shows it. An HPF equal to the centre is kept.
        if (high ? frequency > other : frequency < other) {
            frequency = other;
            spin.SetPos(frequency);
        }
        {
            ModelLock lock(g_ModelMutex);
            FilterOf(*out, high)->SetFrequency(frequency, 1);
            m_shared.ForEachLinked(
                [&](CKTV_OutData& o) { FilterOf(o, high)->SetFrequency(frequency, 1); });
        }
        if (m_pBands) {
            m_pBands->UpdateFaderThumbs();
        }
    }
    // The redraw, the band label clearing and the edited mark run even when nothing changed.
    m_shared.graph->RedrawGraph(HandleOf(high));
    if (m_pBands) {
        m_pBands->HighlightBandLabel(0, 0);
    }
    m_shared.MarkEdited();
}
