#pragma once

#include <array>

#include "pages/output/OutputPageIds.h"

class CBitmapSlider;
class CFilter;
class CFontStatic;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;
class CXPButton;
struct OutputPageShared;

// The output page's band editor: the 31 EQ bands of the current output with
// their number label, frequency, Q and gain edits, fader and bypass key, the
// all-bands bypass, the PEQ/GEQ switch and the EQ reset. It owns those
// controls (children of the page, notifying the page's receiver, which
// routes their ids here) and their handlers, and shows which band is
// selected: a red label and the focus mark of one edit. A value goes into
// the current output's band and into the same band of every other output of
// its link group; whole records go out only through the page's sends.
// GUI thread.
class OutputBandEditor : private OutputPageIds {
public:
    // Makes the controls on shared.page, the three keys first; shared
    // outlives the editor.
    explicit OutputBandEditor(const OutputPageShared& shared);
    OutputBandEditor(const OutputBandEditor&) = delete;
    OutputBandEditor& operator=(const OutputBandEditor&) = delete;

    // The three keys' faces in the language of g_bChinese.
    void SetLanguage();

    // A load: the bands read under g_ModelMutex (each fader attached to its
    // band, so a drag on the graph moves it), then shown without it.
    struct BandShown {
        int frequency = 0;
        int bandwidth = 0;
        int gain = 0;
        int bypassed = 0;
    };
    struct BandsShown {
        int allBypass = 0;
        int eqMode = 0;
        std::array<BandShown, kBands> bands{};
    };
    BandsShown Read(CKTV_OutData& out);
    void Show(const BandsShown& shown);

    // The notices of the editor's controls: true when id was one of them.
    bool OnCommand(int id);
    // A fader's move (released: the drag ended); false for another id.
    bool OnFaderNotice(int id, bool released);

    // Band editing. A value equal to the model's, or to the model's as the
    // control shows it (clamped into its range), is no change.
    void OnBandFrequency(int b);
    void OnBandQ(int b);
    void OnBandGain(int b);
    void OnBandFader(int b);
    void OnBandBypass(int b);
    // ALL BYPASS, the EQ mode and the EQ reset ask first.
    void OnAllBypass();
    void OnEqMode();
    void OnResetEq();

    // Display.
    void ShowBandBypass(int bypassed, int b);
    // The faders of bands outside the crossover's pass band grey in GEQ mode.
    void UpdateFaderThumbs();
    void ShowBandMode(int geq);
    void HighlightBandLabel(int b, int on);
    void SelectBand(int b);
    // The focus mark on band b's edit of kind (kMarkFrequency, kMarkQ,
    // kMarkGain); on 0 only clears the mark.
    void SetFocusMark(int b, int kind, int on);
    // The focus mark on edit instead (a crossover edit).
    void MarkEdit(CNumEdit& edit);
    void RefreshAllBypass();
    // No band selected: label, mark and the graph's grab cleared.
    void ClearBandSelection();
    int IsGeqMode() const;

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
    CXPButton& AllBypassButton() const { return *m_btnAllBypass; }
    CXPButton& EqModeButton() const { return *m_btnEqMode; }
    CXPButton& ResetEqButton() const { return *m_btnResetEq; }
    CFontStatic* HighlightedLabel() const { return m_pHiLabel; }
    CNumEdit* MarkedEdit() const { return m_pMarkedEdit; }

private:
    static std::size_t Index(int b) { return static_cast<std::size_t>(b); }
    static bool IsBand(int b) { return b >= 0 && b < kBands; }

    void CreateKeys();
    void CreateBand(int b);
    // Graph grabs b, label red, focus mark on the band's edit of kind, edited.
    void SelectEdited(int b, int kind);
    // Applies a gain code as the gain and fader handlers do.
    void ApplyBandGain(int b, int gain);
    // ALL BYPASS after Yes: controls, sends, link group.
    void ApplyAllBypass(int allBypass);
    void ApplyAllBypassToLinked(int allBypass);

    const OutputPageShared& m_shared;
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
    CXPButton* m_btnResetEq = nullptr;
    CXPButton* m_btnAllBypass = nullptr;
    CXPButton* m_btnEqMode = nullptr;
    // What shows the selection: the red label and the marked edit.
    CFontStatic* m_pHiLabel = nullptr;
    CNumEdit* m_pMarkedEdit = nullptr;
};
