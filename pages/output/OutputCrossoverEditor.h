#pragma once

#include "pages/output/OutputPageIds.h"

class CComBoxBtn;
class CFilter;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;
class OutputBandEditor;
struct OutputPageShared;

// The output page's crossover editor: family, slope and frequency of the
// current output's high-pass and low-pass, each change copied to the other
// outputs of its link group. It owns those controls (children of the page,
// notifying the page's receiver, which routes their ids and lists here) and
// their handlers; the band editor shows what a crossover change means for
// the bands (the faders' thumbs, no band selected). GUI thread.
class OutputCrossoverEditor : private OutputPageIds {
public:
    // Makes the controls on shared.page; shared outlives the editor.
    explicit OutputCrossoverEditor(const OutputPageShared& shared);
    OutputCrossoverEditor(const OutputCrossoverEditor&) = delete;
    OutputCrossoverEditor& operator=(const OutputCrossoverEditor&) = delete;

    // The band editor made after the crossover's controls (not owned).
    void SetBands(OutputBandEditor* bands) { m_pBands = bands; }
    // The lists' entries in the language of g_bChinese; each keeps its choice.
    void SetLanguage();
    void FillHpfSlopeList();

    // A load: the filters read under g_ModelMutex, then shown without it.
    struct FilterShown {
        int frequency = 0;
        int family = 0;
        int slope = 0;
    };
    struct Shown {
        FilterShown hpf;
        FilterShown lpf;
    };
    static Shown Read(CKTV_OutData& out);
    void Show(const Shown& shown);
    // The current output's crossover as one load of the page, then the graph.
    void Refresh();

    // The notices of the editor's edits and spins: true when id was one of
    // them; a pick in one of its lists: true when listId was one of them.
    bool OnCommand(int id);
    bool OnListSelect(int listId);

    // Crossover editing; the output comes from g_nCurOutput. A family or
    // slope of the list's own value changes nothing; an HPF above the LPF is
    // held at the LPF (equal is allowed), an LPF below the HPF at the HPF.
    void OnHpfType();
    void OnHpfSlope();
    void OnLpfType();
    void OnLpfSlope();
    void OnHpfFrequency();
    void OnLpfFrequency();

    // The controls.
    CComBoxBtn& HpfTypeList() const { return *m_hpfType; }
    CComBoxBtn& HpfSlopeList() const { return *m_hpfSlope; }
    CComBoxBtn& LpfTypeList() const { return *m_lpfType; }
    CComBoxBtn& LpfSlopeList() const { return *m_lpfSlope; }
    CNumEdit& HpfFreqEdit() const { return *m_hpfFreqEdit; }
    CNumEdit& LpfFreqEdit() const { return *m_lpfFreqEdit; }
    CNumSpin& HpfFreqSpin() const { return *m_hpfFreqSpin; }
    CNumSpin& LpfFreqSpin() const { return *m_lpfFreqSpin; }

private:
    // One filter's family or slope from its list, and its frequency from its
    // edit (high: the high-pass).
    void OnType(bool high);
    void OnSlope(bool high);
    void OnFrequency(bool high);

    const OutputPageShared& m_shared;
    OutputBandEditor* m_pBands = nullptr;  // not owned
    // Child widgets of the page.
    CComBoxBtn* m_hpfType = nullptr;
    CComBoxBtn* m_hpfSlope = nullptr;
    CComBoxBtn* m_lpfType = nullptr;
    CComBoxBtn* m_lpfSlope = nullptr;
    CNumEdit* m_hpfFreqEdit = nullptr;
    CNumEdit* m_lpfFreqEdit = nullptr;
    CNumSpin* m_hpfFreqSpin = nullptr;
    CNumSpin* m_lpfFreqSpin = nullptr;
};
