/*
 * Manages the 31 band rows of an EQ page; each row has frequency, Q and gain edits with hidden
 * spins, a gain fader, a number label and a bypass key. CreateBandRow and then SetUpBandRow build
 * each row. Control notices go to OnBandCommand or OnFaderNotice, which subtract a base id to find
 * the band. The handler reads the control's value and writes it into the edited channel's CFilter
 * under g_ModelMutex, skipping values equal to what the row already shows, then redraws the graph,
 * lights the label and marks the edit. The Show methods push model values into the controls
 * without writing; ForgetRows drops every control pointer and resets the selection.
 */
#include "pages/output/BandRows.h"

#include <QFont>
#include <QString>

#include <algorithm>
#include <mutex>

#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "image/ModelMutex.h"
#include "image/Tables.h"
#include "model/Channel.h"
#include "model/Filter.h"
#include "pages/output/CFStatic.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

}  // namespace

BandRows::BandRows(const Ids& ids, const QColor& label, const QColor& labelSelected,
                   int labelHeight)
    : m_ids(ids),
      m_labelColour(label),
      m_labelSelected(labelSelected),
      m_labelHeight(labelHeight),
      m_selection(label, labelSelected, labelHeight) {}

bool BandRows::AskYesNo(const TextPair& question) {
    // True only for a Yes answer; the last argument depends on g_bChinese.
    return AfxMessageBox(Tr(question), MB_YESNO, g_bChinese ? -2 : -3) == IDYES;
}

// Snapshot of the four values a row shows, for ShowBand and ShowAllBypass.
BandRows::BandShown BandRows::ShownOf(const CFilter& band) {
    return {band.GetFrequency(), band.GetBandwidthCode(), band.GetGainCode(), band.IsBypassed()};
}

// No follower bands here, so writes reach only the edited channel's band.
void BandRows::ForEachFollower(int, const std::function<void(CFilter&)>&) {}

// --- Making the rows ---

void BandRows::CreateBandRow(int b, MessageTarget* receiver, QWidget* parent, const QFont& font,
                             QObject* keyFilter) {
    const std::size_t i = Index(b);
    // A null keyFilter installs nothing; only the edits, the fader and the bypass key are watched,
    // never the hidden spins.
    const auto watch = [keyFilter](QWidget* w) {
        if (keyFilter) {
            w->installEventFilter(keyFilter);
        }
    };
    const auto edit = [&](int id) {
        // Each control's id is its kind's base id plus b, which lets OnBandCommand recover b by
        // subtraction.
        auto* e = new CNumEdit(receiver, id + b, parent);
        e->setFont(font);
        e->setTextMargins(-2, 0, -2, 0);
        e->setAlignment(Qt::AlignCenter);
        watch(e);
        return e;
    };
    const auto spin = [&](int id) {
        auto* s = new CNumSpin(receiver, id + b, parent);
        // Spins stay hidden; they only hold a range and step their buddy edit.
        s->hide();
        return s;
    };
    m_freqEdit[i] = edit(m_ids.freqEdit);
    m_qEdit[i] = edit(m_ids.qEdit);
    m_gainEdit[i] = edit(m_ids.gainEdit);
    m_freqSpin[i] = spin(m_ids.freqSpin);
    m_qSpin[i] = spin(m_ids.qSpin);
    m_gainSpin[i] = spin(m_ids.gainSpin);
    m_fader[i] = new CBitmapSlider(receiver, m_ids.fader + b, parent);
    watch(m_fader[i]);
    m_labels[i] = new CFontStatic(parent);
    m_bypass[i] = new CXPButton(receiver, m_ids.bypass + b, parent);
    watch(m_bypass[i]);
}

void BandRows::SetUpBandRow(int b, int maxFrequency, int faderMargin) {
    const std::size_t i = Index(b);
    // The frequency and gain spins take their range before their edit has a
    // kind: their arrows step plainly (1 Hz); the Q spin steps by Q.
    m_freqSpin[i]->SetBuddy(m_freqEdit[i]);
    m_freqSpin[i]->SetRange(kMinFreqHz, maxFrequency);
    m_freqEdit[i]->SetKind(ValueKind::kBandFrequency, "");

    m_qSpin[i]->SetBuddy(m_qEdit[i]);
    m_qEdit[i]->SetKind(ValueKind::kBandQ, "");
    m_qSpin[i]->SetRange(0, kBandwidthCodes - 1);

    m_gainSpin[i]->SetBuddy(m_gainEdit[i]);
    m_gainSpin[i]->SetRange(kMinGainCode, kMaxGainCode);
    // With scale 0.1 and offset 20, gain code 200 shows as 0.0 and 80..320 as -12.0..+12.0 dB.
    m_gainEdit[i]->SetScale(0.1);
    m_gainEdit[i]->SetOffset(20.0);
    m_gainEdit[i]->SetKind(ValueKind::kEqGain, "");

    CBitmapSlider& fader = *m_fader[i];
    // The fader spans 240 steps, the width of the gain-code range 80..320.
    fader.SetRange(0, kMaxGainCode - kMinGainCode);
    fader.SetMoveNotify(true);
    fader.SetMargin(faderMargin, 1, 1, 1);
    fader.SetValueKind(ValueKind::kEqGain);
    fader.SetLinkedEdit(m_gainEdit[i]);
    m_gainEdit[i]->SetLinkedSlider(&fader);

    // Labels number the bands from 1, so band 0 reads "1".
    m_labels[i]->SetText(QString::number(b + 1));
    m_labels[i]->SetFontStyle(QString(), m_labelHeight, m_labelColour, 1);

    m_bypass[i]->SetBitmaps(8832, 8833, 8833, 8830, 8831, 8831);
    m_bypass[i]->SetMoveNotify(1);
}

// --- Notices ---

bool BandRows::OnBandCommand(int id) {
    // True for ids from first up to first + 30; for example the frequency edit base + 5 gives band
    // 5.
    const auto inRow = [id](int first) { return id >= first && id < first + kBands; };
    if (inRow(m_ids.freqEdit) || inRow(m_ids.freqSpin)) {
        // An edit and its spin share one handler; the band is the id minus whichever base matched.
        OnBandFrequency(id - (inRow(m_ids.freqEdit) ? m_ids.freqEdit : m_ids.freqSpin));
    } else if (inRow(m_ids.qEdit) || inRow(m_ids.qSpin)) {
        OnBandQ(id - (inRow(m_ids.qEdit) ? m_ids.qEdit : m_ids.qSpin));
    } else if (inRow(m_ids.gainEdit) || inRow(m_ids.gainSpin)) {
        OnBandGain(id - (inRow(m_ids.gainEdit) ? m_ids.gainEdit : m_ids.gainSpin));
    } else if (inRow(m_ids.bypass)) {
        OnBandBypass(id - m_ids.bypass);
    } else {
        // False leaves ids outside every band row to the caller.
        return false;
    }
    return true;
}

bool BandRows::OnFaderNotice(int id, bool released) {
    const int b = id - m_ids.fader;
    if (!IsBand(b)) {
        return false;
    }
    OnBandFader(b);
    // Focus returns to the marked edit only on release, not while the fader is dragged.
    if (released) {
        FocusMarkedEdit();
    }
    return true;
}

// --- Band editing ---

void BandRows::SelectEdited(int b, int kind) {
    BandGraph().RedrawGraph(b);
    HighlightBandLabel(b, 1);
    SetFocusMark(b, kind, 1);
    BandEdited();
}

void BandRows::OnBandFrequency(int b) {
    WriteEdited(b, kMarkFrequency, &CFilter::GetFrequency,
                [](CFilter& band, int hz) { band.SetFrequency(hz, 1); });
}

void BandRows::OnBandQ(int b) {
    WriteEdited(b, kMarkQ, &CFilter::GetBandwidthCode,
                [](CFilter& band, int code) { band.SetBandwidthCode(code); });
}

// Frequency and Q share this path: the spin's buddy value is compared with the stored value
// clamped to the spin's range, and written only when they differ.
void BandRows::WriteEdited(int b, int kind, int (CFilter::*stored)() const,
                           void (*write)(CFilter&, int)) {
    CChannel* channel = EditedChannel();
    if (!channel || !IsBand(b)) {
        return;
    }
    CNumSpin& spin = kind == kMarkFrequency ? *m_freqSpin[Index(b)] : *m_qSpin[Index(b)];
    const int value = spin.GetBuddyValue();
    int low = 0;
    int high = 0;
    spin.GetRange32(low, high);
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = channel->GetBand(b);
        // If a load showed a stored value above the spin's maximum as that maximum, a notice
        // carrying the maximum writes nothing and the stored value stays.
        if (value != std::clamp((band->*stored)(), low, high)) {
            write(*band, value);
            ForEachFollower(b, [write, value](CFilter& f) { write(f, value); });
        }
    }
    // The selection refreshes even when nothing was written.
    SelectEdited(b, kind);
}

void BandRows::OnBandGain(int b) {
    if (!EditedChannel() || !IsBand(b)) {
        return;
    }
    const int gain = m_gainSpin[Index(b)]->GetBuddyValue();
    // The fader follows the edit before the model write.
    m_fader[Index(b)]->SetValue(gain);
    ApplyBandGain(b, gain);
    SelectEdited(b, kMarkGain);
}

void BandRows::OnBandFader(int b) {
    CChannel* channel = EditedChannel();
    if (!channel || !IsBand(b)) {
        return;
    }
    const int gain = m_fader[Index(b)]->GetValue();
    int stored = 0;
    {
        ModelLock lock(g_ModelMutex);
        stored = channel->GetBand(b)->GetGainCode();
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
    BandGraph().RedrawGraph(b);
    HighlightBandLabel(b, 1);
    SetFocusMark(b, kMarkGain, 1);
}

// Both shown callers check the channel and band before calling.
void BandRows::ApplyBandGain(int b, int gain) {
    CChannel* channel = EditedChannel();
    int bypassed = 0;
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = channel->GetBand(b);
        // A gain equal to the shown clamped value returns early, skipping the bypass refresh.
        if (gain == std::clamp(band->GetGainCode(), kMinGainCode, kMaxGainCode)) {
            return;
        }
        band->SetGainCode(gain);
        // The bypass state shown is read after the gain write.
        bypassed = band->IsBypassed();
        ForEachFollower(b, [gain](CFilter& f) { f.SetGainCode(gain); });
    }
    ShowBandBypass(bypassed, b);
    RefreshAllBypass();
}

void BandRows::OnBandBypass(int b) {
    CChannel* channel = EditedChannel();
    if (!channel || !IsBand(b)) {
        return;
    }
    // A checked key asks for bypass off (0), an unchecked one for bypass on (1).
    const int requested = m_bypass[Index(b)]->GetCheck() ? 0 : 1;
    int bypassed = 0;
    int gain = kZeroGainCode;
    {
        ModelLock lock(g_ModelMutex);
        CFilter* band = channel->GetBand(b);
        band->SetBypass(requested);
        // The band may refuse: at 0 dB it stays bypassed.
        bypassed = band->IsBypassed();
        gain = band->GetGainCode();
        // Followers take the state the band ended with, not the one asked for.
        ForEachFollower(b, [bypassed](CFilter& f) { f.SetBypass(bypassed); });
    }
    if (bypassed) {
        ShowBandBypass(1, b);
    } else {
        // Leaving bypass brings back the band's stored gain in place of the 0.0 a bypassed row
        // showed.
        m_gainSpin[Index(b)]->SetPos(gain);
        m_fader[Index(b)]->SetValue(gain);
        m_bypass[Index(b)]->SetCheck(0);
    }
    RefreshAllBypass();
    SelectEdited(b, kMarkGain);
    FocusMarkedEdit();
}

// --- Display ---

void BandRows::ShowBand(int b, const BandShown& shown) {
    // Nothing is shown when there are no rows or b is not a band.
    if (!HasRows() || !IsBand(b)) {
        return;
    }
    const std::size_t i = Index(b);
    m_freqSpin[i]->SetPos(shown.frequency);
    m_qSpin[i]->SetPos(shown.bandwidth);
    m_gainSpin[i]->SetPos(shown.gain);
    m_fader[i]->SetValue(shown.gain);
    ShowBandBypass(shown.bypassed, b);
}

void BandRows::ShowBandBypass(int bypassed, int b) {
    if (!HasRows() || !IsBand(b)) {
        return;
    }
    const std::size_t i = Index(b);
    m_bypass[i]->SetCheck(bypassed);
    // A bypassed row shows 0 dB on edit, spin and fader while the model keeps its gain.
    if (bypassed) {
        m_gainEdit[i]->setText(QStringLiteral("0.0"));
        m_gainSpin[i]->SetPos(kZeroGainCode);
        m_fader[i]->SetValue(kZeroGainCode);
    }
}

void BandRows::ShowAllBypass(int allBypass, const std::array<BandShown, kBands>& shown) {
    if (!HasRows()) {
        return;
    }
    for (int b = 0; b < kBands; ++b) {
        const BandShown& s = shown[Index(b)];
        // With allBypass set, gains are left as shown and only each band's bypass state is
        // applied.
        if (!allBypass) {
            m_gainSpin[Index(b)]->SetPos(s.gain);
            m_fader[Index(b)]->SetValue(s.gain);
        }
        ShowBandBypass(s.bypassed, b);
    }
}

void BandRows::HighlightBandLabel(int b, int on) {
    // Off or an invalid band clears the highlight.
    m_selection.HighlightLabel(on && IsBand(b) ? m_labels[Index(b)] : nullptr);
}

void BandRows::SelectBand(int b) {
    if (!HasRows()) {
        return;
    }
    HighlightBandLabel(b, 1);
    BandGraph().RedrawGraph(b);
}

void BandRows::SetFocusMark(int b, int kind, int on) {
    const std::array<CNumEdit*, kBands>* row = kind == kMarkFrequency ? &m_freqEdit
                                               : kind == kMarkQ       ? &m_qEdit
                                               : kind == kMarkGain    ? &m_gainEdit
                                                                      : nullptr;
    // An unknown kind, off, or an invalid band clears the mark.
    m_selection.MarkEdit(on && IsBand(b) && row ? (*row)[Index(b)] : nullptr);
}

void BandRows::MarkEdit(CNumEdit& edit) {
    m_selection.MarkEdit(&edit);
}

void BandRows::ClearBandSelection() {
    if (!HasRows()) {
        return;
    }
    HighlightBandLabel(0, 0);
    SetFocusMark(0, 0, 0);
    // The grabbed point is dropped before the graph redraws with -1 instead of a band.
    BandGraph().m_pGrabbed = nullptr;
    BandGraph().RedrawGraph(-1);
}

void BandRows::FocusMarkedEdit() {
    if (CNumEdit* edit = m_selection.MarkedEdit()) {
        edit->setFocus(Qt::OtherFocusReason);
    }
}

// Only pointers are cleared here; the selection is rebuilt with the same colours so it holds no
// stale label or edit.
void BandRows::ForgetRows() {
    for (auto* row : {&m_freqEdit, &m_qEdit, &m_gainEdit}) {
        row->fill(nullptr);
    }
    for (auto* row : {&m_freqSpin, &m_qSpin, &m_gainSpin}) {
        row->fill(nullptr);
    }
    m_labels.fill(nullptr);
    m_fader.fill(nullptr);
    m_bypass.fill(nullptr);
    m_selection = BandSelection(m_labelColour, m_labelSelected, m_labelHeight);
}
