#pragma once

#include <QRect>
#include <QWidget>

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "pages/output/OutputPageIds.h"
#include "pages/output/OutputPageShared.h"
#include "pages/output/PageGainStrip.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBitButton;
class CBitmapSlider;
class CChangnal_Line;
class CDelayDlg;
class CFStatic;
class CKTV_Data;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;
class OutputBandEditor;
class OutputCrossoverEditor;
class OutputPageView;
class OutputPositionMap;
class OutputSends;
class OutputStripLogic;
class QLabel;

// The output page of the current output (g_nCurOutput): the response graph
// and three parts, each owning its controls and handlers: the band editor
// (31 EQ bands, ALL BYPASS, PEQ/GEQ, EQ reset), the crossover editor
// (high-pass and low-pass) and the position map (the speaker-position keys,
// the output map's reset, lock and files, the left/right link). The page
// itself holds the hidden controls that carry state for other parts of the
// program, the curve selector and the button panel, lays them all out, loads
// them, routes its receiver's notices to them and walks the band edits by
// keyboard. 1280 x 665 pixels, laid out from its template in dialog units
// of 1.25 x 1.5 pixels.
//
// Its controls notify the page's receiver (Receiver()); the page and its
// parts change the model only through the setters of CKTV_OutData and
// CFilter, holding g_ModelMutex for direct filter calls, reach the view only
// through OutputPageView and send whole records only through OutputSends. A
// load reads the model under the mutex and fills the controls without it; a
// value outside a control's range is shown clamped, and one load says so in
// at most one box, after it.
class COutputDlg : public QWidget, public OutputPageIds {
    Q_OBJECT

public:
    // The page's images and its parts', and their sizes, for the start-up
    // check.
    static std::span<const ArtNeed> Art();

    // gainStrip: the page's own master gain strip, kept as long as the page
    // and never shown; nullptr: none (the master level operation does
    // nothing).
    explicit COutputDlg(QWidget* parent = nullptr,
                        std::unique_ptr<PageGainStrip> gainStrip = nullptr);
    ~COutputDlg() override;

    // The view's page creation in one call: binds the preset, hides the page,
    // places it over area, binds the view and the sends and loads the page.
    void Attach(OutputPageView* view, OutputSends* sends, CKTV_Data* preset, const QRect& area);
    // Not owned; nullptr: none (nothing marked edited, nothing sent).
    void SetView(OutputPageView* view) { m_shared.view = view; }
    void SetSends(OutputSends* sends) { m_shared.sends = sends; }
    // The strips' logic, whose records and strips the page's map and link
    // operations use (not owned; nullptr: no strips, no records).
    void SetStrips(OutputStripLogic* strips) { m_shared.strips = strips; }
    // Binds the model and the graph (laid out once, here).
    void SetPresetData(CKTV_Data* preset);
    // Texts, list entries and faces of g_bChinese; lists keep their choice.
    void SetLanguage();

    // Loads. RefreshPage: RefreshChannel, position keys cleared, map-lock
    // and link keys. RefreshChannel: the current output whole.
    // RefreshEqBands: its 31 bands, ALL BYPASS and the EQ mode.
    void RefreshPage();
    void RefreshChannel();
    void RefreshEqBands();
    // 0 hides, anything else shows; returns whether it was visible.
    int ShowWindow(int nCmdShow);
    void ShowInputSource();
    void RefreshHiddenDelayEdits();
    // RedrawGraph(-1) once for each other output of output's link group.
    void RedrawLinkedCurves(int output);

    // Graph reports: h 0..30 a band, 31 the high-pass, 32 the low-pass of
    // the output the source code names (0x300 + output). The current
    // output's controls show the new values, the link group follows.
    void OnGraphChanged(int h, int source);
    void OnGraphKillFocus() {}
    void OnGraphSelectHandle(int h);
    // Fader notices: the band's gain, the output marked edited; both 1.
    int OnSliderMoving(int id);
    int OnSliderMoved(int id);
    // A hidden delay spin's step moves the other outputs of the current
    // output's speaker family while the family is linked (state 1).
    void OnDelaySpinStep(int id, int delta);
    void StepLinkedDelay(int output, int delta, int id);
    // The button panel's unit to the view's strips.
    void OnDelayUnit(int wParam, int unit);

    // The keyboard walk through the band edits: one ring of stops for PEQ
    // (frequencies, Q, gains) and GEQ (gains), then the crossover edits.
    // Stops no one can focus (the hidden edits) are passed over.
    void OnFieldStep(int id, int direction);
    void FocusNextField(int id);
    void FocusPreviousField(int id);
    void OnFieldNextRow(int id);
    // The view's Tab while the page shows and no edit has the focus: the
    // walk starts at band 1.
    void OnTabKey();

    // The hidden controls: delay edits (unit 0 ms, 1 cm, 2 inch), level,
    // polarity, and the key that asks the view for its page 2.
    void OnHiddenDelay(int unit);
    void OnHiddenLevel();
    void OnHiddenPolarity();
    void OnThirdPage();

    // Levels and on states that no control of the program reaches
    // (OutputDlgLevels.cpp).
    // The level of the page's own gain strip becomes the master level word
    // (master block bytes 0..1), and the master block goes out.
    void StoreMasterLevel();
    // The level group of all twelve outputs marked changed.
    void MarkAllLevelsChanged();
    // Output's on byte flipped; its strip record takes the new state.
    void ToggleOutputOn(int output);
    // The current output's record on state to the records of the other
    // outputs of its link group.
    void CopyOnStateToLinked();
    // The hidden link-group statics 5080..5082 shown (show 1) or hidden.
    void ShowLinkGroupStatics(int show);

    // The parts and the panels.
    OutputBandEditor& Bands() const { return *m_bands; }
    OutputCrossoverEditor& Crossover() const { return *m_crossover; }
    OutputPositionMap& Map() const { return *m_map; }
    CDelayDlg& ButtonPanel() const { return *m_dlgDelay; }
    CChangnal_Line& CurveSelector() const { return *m_dlgCurves; }

    MessageReceiver& Receiver() { return m_receiver; }
    CFStatic& Graph() const { return *m_graph; }
    CKTV_Data* Preset() const { return m_shared.preset; }

    // The hidden controls.
    CBitButton& PolarityButton() const { return *m_btnPolarity; }
    CBitButton& SourcePicture() const { return *m_btnSource; }
    CBitButton& ChineseButton() const { return *m_btnChinese; }
    CNumEdit& DelayEdit(int unit) const { return *m_delayEdit.at(static_cast<std::size_t>(unit)); }
    CNumEdit& LevelEdit() const { return *m_levelEdit; }
    CNumSpin& LevelSpin() const { return *m_levelSpin; }
    CBitmapSlider& LevelFader() const { return *m_levelFader; }
    CNumSpin& DelaySpin(int unit) const { return *m_delaySpin.at(static_cast<std::size_t>(unit)); }
    int MaxFrequency() const { return m_shared.maxFrequency; }
    // The page's own gain strip, or nullptr.
    PageGainStrip* GainStrip() const { return m_dlgGain.get(); }
    // The link-group static 5080 + i, i 0..2.
    QLabel& LinkGroupStatic(int i) const {
        return *m_linkStatics.at(static_cast<std::size_t>(i));
    }
    // The output the last load showed.
    CKTV_OutData* LoadedOutput() const { return m_pCurOut; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Set-up, in the order of the template's initialisation.
    void InitControls();
    void CreateGraph();
    void CreateHiddenControls();
    void CreateCurveSelector();
    void CreateButtonPanel();
    void WatchKeys();
    void ConnectNotifications();
    // The commands of the hidden controls; false for other ids.
    bool OnHiddenCommand(int id);
    std::intptr_t OnCommand(int id);

    // A band or a crossover filter of the current output the graph changed:
    // its controls show the model's values and its mark, the link group
    // follows it (released: the drag ended, its edit takes the focus).
    void ShowReportedBand(int b, int released);
    void ShowReportedCrossover(int h, int released);
    // Band b of the current output's link group takes its values.
    void CopyBandToLinked(int b);
    // A report of an output that is no longer current (the user switched
    // within a report's 200 ms): its link group follows it, nothing shows.
    void FollowReportOf(int output, int h);

    // The walk.
    struct WalkStop;
    std::vector<WalkStop> WalkRing() const;
    CNumEdit* StopEdit(int id) const;
    void ArriveAt(const WalkStop& stop, int forward);
    void Walk(int id, int forward);
    void FocusStop(int id);

    MessageReceiver m_receiver;  // before the controls, which notify it
    OutputPageShared m_shared;   // before the parts, which read it
    CKTV_OutData* m_pCurOut = nullptr;
    CFStatic* m_graph = nullptr;  // the controls are child widgets
    std::unique_ptr<OutputCrossoverEditor> m_crossover;
    std::unique_ptr<OutputBandEditor> m_bands;
    std::unique_ptr<OutputPositionMap> m_map;
    // Hidden controls.
    CBitButton* m_btnPolarity = nullptr;
    CNumEdit* m_levelEdit = nullptr;
    CNumSpin* m_levelSpin = nullptr;
    CBitmapSlider* m_levelFader = nullptr;
    std::array<CNumEdit*, 3> m_delayEdit{};
    std::array<CNumSpin*, 3> m_delaySpin{};
    CBitButton* m_btnLanguage = nullptr;
    CBitButton* m_btnChinese = nullptr;
    CBitButton* m_btnSource = nullptr;
    CBitButton* m_btnThirdPage = nullptr;
    QWidget* m_stepOnlyStatic = nullptr;
    std::array<QLabel*, 3> m_linkStatics{};
    CChangnal_Line* m_dlgCurves = nullptr;
    CDelayDlg* m_dlgDelay = nullptr;
    // The master gain strip of the page's own, never shown; not a child.
    std::unique_ptr<PageGainStrip> m_dlgGain;
};
