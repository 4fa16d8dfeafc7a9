#pragma once

#include <QColor>

#include <array>
#include <cstddef>
#include <functional>

#include "pages/output/BandCodes.h"
#include "pages/output/BandSelection.h"

class CBitmapSlider;
class CChannel;
class CFStatic;
class CFilter;
class CFontStatic;
class CNumEdit;
class CNumSpin;
class CXPButton;
class MessageTarget;
class QFont;
class QObject;
class QWidget;
struct TextPair;

// The 31 band rows of an EQ page: each band's number label, frequency, Q and
// gain edits with their hidden spins, fader and bypass key, and the edits of
// one band that every EQ page makes alike: a value read from its control,
// compared with the model's as the control shows it, written into the band
// (and the same band of the channels that follow it), the fader and the
// bypass key kept in step, and the band shown selected (a coloured label and
// the focus mark of one edit). The page makes the rows on its window, places
// them, and supplies the channel, the graph and what follows an edit.
// Filter calls hold g_ModelMutex for microseconds; no box, control load or
// send happens under it. GUI thread.
class BandRows : public BandCodes {
public:
    // The first control id of each row: band b's control is id + b.
    struct Ids {
        int freqEdit;
        int qEdit;
        int gainEdit;
        int freqSpin;
        int qSpin;
        int gainSpin;
        int fader;
        int bypass;
    };
    // A band as its row shows it.
    struct BandShown {
        int frequency = 0;
        int bandwidth = 0;
        int gain = 0;
        int bypassed = 0;
    };

    BandRows(const Ids& ids, const QColor& label, const QColor& labelSelected, int labelHeight);
    virtual ~BandRows() = default;
    BandRows(const BandRows&) = delete;
    BandRows& operator=(const BandRows&) = delete;

    // Band editing; b 0..30. A value equal to the model's, or to the model's
    // as the control shows it (clamped into its range), is no change. Each
    // does nothing while the page edits no channel.
    void OnBandFrequency(int b);
    void OnBandQ(int b);
    void OnBandGain(int b);
    void OnBandFader(int b);
    void OnBandBypass(int b);
    // The notice of a band's edit, spin or bypass key: true when id was one.
    bool OnBandCommand(int id);
    // A fader's move (released: the drag ended); false for another id.
    bool OnFaderNotice(int id, bool released);

    // The edited channel's all-bypass state into the page's ALL BYPASS key.
    virtual void RefreshAllBypass() = 0;

    // A band's values; the caller holds g_ModelMutex.
    static BandShown ShownOf(const CFilter& band);

    // Display; nothing without the rows.
    void ShowBand(int b, const BandShown& shown);
    void ShowBandBypass(int bypassed, int b);
    void HighlightBandLabel(int b, int on);
    // Label b selected and the graph's band b.
    void SelectBand(int b);
    // The focus mark on band b's edit of kind (kMarkFrequency, kMarkQ,
    // kMarkGain); on 0 only clears the mark.
    void SetFocusMark(int b, int kind, int on);
    // The focus mark on edit instead (an edit outside the rows).
    void MarkEdit(CNumEdit& edit);
    // No band selected: label, mark and the graph's grab cleared.
    void ClearBandSelection();

    // The controls.
    CNumEdit& FreqEdit(int b) const { return *m_freqEdit.at(Index(b)); }
    CNumEdit& QEdit(int b) const { return *m_qEdit.at(Index(b)); }
    CNumEdit& GainEdit(int b) const { return *m_gainEdit.at(Index(b)); }
    CNumSpin& FreqSpin(int b) const { return *m_freqSpin.at(Index(b)); }
    CNumSpin& QSpin(int b) const { return *m_qSpin.at(Index(b)); }
    CNumSpin& GainSpin(int b) const { return *m_gainSpin.at(Index(b)); }
    CBitmapSlider& Fader(int b) const { return *m_fader.at(Index(b)); }
    CXPButton& BypassButton(int b) const { return *m_bypass.at(Index(b)); }
    CFontStatic& Label(int b) const { return *m_labels.at(Index(b)); }
    CFontStatic* HighlightedLabel() const { return m_selection.Label(); }
    CNumEdit* MarkedEdit() const { return m_selection.MarkedEdit(); }

protected:
    static std::size_t Index(int b) { return static_cast<std::size_t>(b); }
    static bool IsBand(int b) { return b >= 0 && b < kBands; }
    // True when answered Yes.
    static bool AskYesNo(const TextPair& question);
    // ALL BYPASS's outcome, worked out on channel and undone (the caller
    // holds g_ModelMutex): -1 when every band is bypassed by itself, so that
    // there is nothing to restore (they stay bypassed); else the all-bypass
    // state that applying requested would give.
    template <class Channel>
    static int TryAllBypass(Channel& channel, int requested);

    // What the page supplies: the channel its rows edit (null: none), its
    // graph, the same band of the channels that follow the edited one (called
    // under g_ModelMutex; none by default), and what marks an edit.
    virtual CChannel* EditedChannel() const = 0;
    virtual CFStatic& BandGraph() const = 0;
    virtual void ForEachFollower(int b, const std::function<void(CFilter&)>& apply);
    virtual void BandEdited() {}

    // Makes band b's controls on parent, notifying receiver: the edits (in
    // font, centred), the hidden spins, the fader, the label and the bypass
    // key; keyFilter (may be null) watches the edits, the fader and the key.
    // The page places them, gives the fader its images, then SetUpBandRow.
    void CreateBandRow(int b, MessageTarget* receiver, QWidget* parent, const QFont& font,
                       QObject* keyFilter);
    // Ranges, kinds and links of band b's controls; the label's number and
    // colour, the bypass key's faces.
    void SetUpBandRow(int b, int maxFrequency, int faderMargin);
    // Every band shown after ALL BYPASS: the gains unless all are bypassed,
    // and each bypass key (the caller holds a load scope).
    void ShowAllBypass(int allBypass, const std::array<BandShown, kBands>& shown);
    void FocusMarkedEdit();
    // The rows' controls and the selection forgotten: their window is gone.
    // The rows' calls then do nothing.
    void ForgetRows();
    bool HasRows() const { return m_fader[0] != nullptr; }

    // Child widgets of the page.
    std::array<CFontStatic*, kBands> m_labels{};
    std::array<CNumEdit*, kBands> m_freqEdit{};
    std::array<CNumEdit*, kBands> m_qEdit{};
    std::array<CNumEdit*, kBands> m_gainEdit{};
    std::array<CNumSpin*, kBands> m_freqSpin{};
    std::array<CNumSpin*, kBands> m_qSpin{};
    std::array<CNumSpin*, kBands> m_gainSpin{};
    std::array<CBitmapSlider*, kBands> m_fader{};
    std::array<CXPButton*, kBands> m_bypass{};

private:
    // Graph on b, label red, focus mark on the band's edit of kind, edited.
    void SelectEdited(int b, int kind);
    // Band b's value from its edit of kind (frequency or Q) written into the
    // band and its followers, unless it equals the stored value as the edit
    // shows it (clamped into its spin's range); then the edit selected.
    void WriteEdited(int b, int kind, int (CFilter::*stored)() const, void (*write)(CFilter&, int));
    // A gain code into band b as the gain edit and the fader give it.
    void ApplyBandGain(int b, int gain);

    Ids m_ids;
    QColor m_labelColour;
    QColor m_labelSelected;
    int m_labelHeight;
    // What shows the selection: the coloured label and the marked edit.
    BandSelection m_selection;
};

template <class Channel>
int BandRows::TryAllBypass(Channel& channel, int requested) {
    channel.SetAllBandsBypass(requested);
    if (requested == 0 && channel.UpdateAllBypassed()) {
        channel.SetAllBandsBypass(1);
        return -1;
    }
    const int all = channel.UpdateAllBypassed();
    channel.SetAllBandsBypass(all ? 0 : 1);
    channel.UpdateAllBypassed();
    return all;
}
