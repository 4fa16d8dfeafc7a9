#pragma once

#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "controls/LoadScope.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBitButton;
class CBitmapSlider;
class CBtnPng;
class CChangnal_Line;
class CComBoxBtn;
class CDelayDlg;
class CFStatic;
class CFilter;
class CFontStatic;
class CKTV_Data;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;
class CXPButton;
class OutputPageView;
class OutputSends;
class OutputStripLogic;
class StripDisplay;
struct TextPair;

// The output page: the 31 EQ bands of the current output (g_nCurOutput) with
// frequency, Q, gain, fader and bypass, the all-bands bypass, the PEQ/GEQ
// switch and the EQ reset, the high-pass and low-pass crossover, the response
// graph, the speaker-position buttons and the hidden controls that carry
// state for other parts of the program. 1280 x 665 pixels, laid out from its
// template in dialog units of 1.25 x 1.5 pixels.
//
// Its controls notify the page's receiver (Receiver()); the page changes the
// model only through the setters of CKTV_OutData and CFilter, holding
// g_ModelMutex for direct filter calls, reaches the view only through
// OutputPageView and sends whole records only through OutputSends. A load reads the model under the mutex and fills the
// controls without it; a value outside a control's range is shown clamped,
// and one load says so in at most one box, after it.
class COutputDlg : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBands = 31;
    // Control ids.
    static constexpr int kGraphId = 4000;
    static constexpr int kPolarityId = 4001;
    static constexpr int kLevelEditId = 4002;
    static constexpr int kLevelSpinId = 4003;
    static constexpr int kLevelFaderId = 4004;
    static constexpr int kDelayEditId = 4010;  // ms, cm, inch: 4010..4012
    static constexpr int kDelaySpinId = 4013;  // 4013..4015
    static constexpr int kDelayStepId = 4016;  // their step buttons, 4016..4018
    static constexpr int kQEditId = 4500;
    static constexpr int kQSpinId = 4540;
    static constexpr int kPositionId = 4600;  // 4600..4623
    static constexpr int kMapLockId = 4700;
    static constexpr int kLinkId = 4701;
    static constexpr int kLanguageId = 4702;
    static constexpr int kMapReadId = 4703;
    static constexpr int kMapSaveId = 4704;
    static constexpr int kGainEditId = 5000;
    static constexpr int kGainSpinId = 5040;
    static constexpr int kStepOnlyStaticId = 5083;
    static constexpr int kFaderId = 5100;
    static constexpr int kFreqEditId = 5200;
    static constexpr int kFreqSpinId = 5240;
    static constexpr int kLabelId = 5280;
    static constexpr int kChineseId = 5311;
    static constexpr int kBypassId = 5320;
    static constexpr int kEqModeId = 5686;
    static constexpr int kResetEqId = 5687;
    static constexpr int kSourcePictureId = 5688;
    static constexpr int kThirdPageId = 5689;
    static constexpr int kAllBypassId = 1976;
    static constexpr int kHpfFreqEditId = 1004;
    static constexpr int kLpfFreqEditId = 1005;
    static constexpr int kHpfTypeId = 1010;
    static constexpr int kLpfTypeId = 1011;
    static constexpr int kHpfSlopeId = 1012;
    static constexpr int kLpfSlopeId = 1013;
    static constexpr int kHpfFreqSpinId = 1351;
    static constexpr int kLpfFreqSpinId = 1352;
    // Drop-list ids: the wParam of WM_COMBO_SELECT.
    static constexpr int kHpfTypeList = 1014;
    static constexpr int kHpfSlopeList = 1015;
    static constexpr int kLpfTypeList = 1016;
    static constexpr int kLpfSlopeList = 1017;
    // Gain codes the page shows: -12.0..+12.0 dB; 200 is 0 dB.
    static constexpr int kMinGainCode = 80;
    static constexpr int kMaxGainCode = 320;
    static constexpr int kZeroGainCode = 200;
    // Focus-mark kinds of SetFocusMark.
    static constexpr int kMarkFrequency = 0;
    static constexpr int kMarkQ = 1;
    static constexpr int kMarkGain = 2;

    // The page's images and their sizes, for the start-up check.
    static std::span<const ArtNeed> Art();

    explicit COutputDlg(QWidget* parent = nullptr);
    ~COutputDlg() override;

    // The view's page creation in one call: binds the preset, hides the page,
    // places it over area, binds the view and the sends and loads the page.
    void Attach(OutputPageView* view, OutputSends* sends, CKTV_Data* preset, const QRect& area);
    // Not owned; nullptr: none (nothing marked edited, nothing sent).
    void SetView(OutputPageView* view);
    void SetSends(OutputSends* sends) { m_pSends = sends; }
    // The strips' logic, whose records and strips the page's map and link
    // operations use (not owned; nullptr: no strips, no records).
    void SetStrips(OutputStripLogic* strips) { m_pStrips = strips; }
    // Binds the model and the graph (laid out once, here).
    void SetPresetData(CKTV_Data* preset);
    // Texts, list entries and faces of g_bChinese; lists keep their choice.
    void SetLanguage();

    // Loads. RefreshPage: RefreshChannel, position buttons cleared, map-lock
    // and link buttons. RefreshChannel: the current output whole.
    // RefreshEqBands: its 31 bands, ALL BYPASS and the EQ mode.
    void RefreshPage();
    void RefreshChannel();
    void RefreshEqBands();
    // 0 hides, anything else shows; returns whether it was visible.
    int ShowWindow(int nCmdShow);

    // Display helpers.
    void ShowBandBypass(int bypassed, int b);
    void UpdateFaderThumbs();
    void ShowBandMode(int geq);
    void HighlightBandLabel(int b, int on);
    void SelectBand(int b);
    void SetFocusMark(int b, int kind, int on);
    void ShowInputSource();
    void RefreshHiddenDelayEdits();
    void SelectOutput(int n);
    // The map-lock (4700) and link (4701) indicators.
    void SetMapLockButtons(int checked);
    void SetLinkButtons(int checked);

    // Speaker-position buttons. Codes without a button (0, 25..30) and
    // codes outside 0..30 do nothing.
    void ClearPositionButtons();
    void CheckPositionButton(int code, int checked);
    // RedrawGraph(-1) once for each other output of output's link group.
    void RedrawLinkedCurves(int output);

    // The speaker positions, the output map, its lock and the left/right
    // link. A code without a button, or outside 0..30, does nothing.
    void OnPositionButton(int id);
    void ShowPositionButton(int code, int checked, int output);
    void ReleaseAllPositions();
    // The crossover controls of the current output, and the graph.
    void RefreshCrossover();
    // The reset dialog: every position emptied or the start-up map back.
    void ResetOutputMap();
    // Asks and flips the lock: 1 after Yes, else 0.
    int ToggleOutputMapLock();
    // After a file was read: the lock stays while some output has a position.
    void CheckMapLockAfterLoad();
    // The strips' position buttons by the lock (unlocked: every link undone).
    void ApplyMapLock();
    // Links or unlinks the left/right pairs: 1 when the state changed.
    int ToggleLRLink();
    // Marks output's link group on the strips and the position buttons.
    void ShowLinkedSelection(int output);
    // The program's box with caption code -3/-2 of the language.
    static int AskBox(std::string_view text, unsigned type);
    // The hidden map-file keys and the position copy of message 0x4CD.
    void OnMapRead();
    void OnMapSave();
    void OnPositionCopy(int source, int target);

    // Band editing.
    void OnBandFrequency(int b);
    void OnBandQ(int b);
    void OnBandGain(int b);
    void OnBandFader(int b);
    void OnBandBypass(int b);
    void OnAllBypass();
    void OnEqMode();
    void OnResetEq();
    void RefreshAllBypass();
    void ClearBandSelection();

    // Crossover editing.
    void OnComboSelect(int listId, int index);
    void OnHpfType();
    void OnHpfSlope();
    void OnLpfType();
    void OnLpfSlope();
    void OnHpfFrequency();
    void OnLpfFrequency();
    void FillHpfSlopeList();

    // Graph reports: h 0..30 a band, 31 the high-pass, 32 the low-pass of
    // the output the source code names (0x300 + output). The current
    // output's controls show the new values, the link group follows.
    void OnGraphChanged(int h, int source);
    void CopyBandToLinked(int b);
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

    CDelayDlg& ButtonPanel() const { return *m_dlgDelay; }
    CChangnal_Line& CurveSelector() const { return *m_dlgCurves; }

    MessageReceiver& Receiver() { return m_receiver; }
    CFStatic& Graph() const { return *m_graph; }
    CKTV_Data* Preset() const { return m_pPreset; }

    // The controls, for the view's steps and for tests.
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
    CComBoxBtn& HpfTypeList() const { return *m_hpfType; }
    CComBoxBtn& HpfSlopeList() const { return *m_hpfSlope; }
    CComBoxBtn& LpfTypeList() const { return *m_lpfType; }
    CComBoxBtn& LpfSlopeList() const { return *m_lpfSlope; }
    CNumEdit& HpfFreqEdit() const { return *m_hpfFreqEdit; }
    CNumEdit& LpfFreqEdit() const { return *m_lpfFreqEdit; }
    CNumSpin& HpfFreqSpin() const { return *m_hpfFreqSpin; }
    CNumSpin& LpfFreqSpin() const { return *m_lpfFreqSpin; }
    CBtnPng& PositionButton(int i) const { return *m_position.at(static_cast<std::size_t>(i)); }
    CBitButton& PolarityButton() const { return *m_btnPolarity; }
    CBitButton& MapLockButton() const { return *m_btnMapLock; }
    CBitButton& LinkButton() const { return *m_btnLink; }
    CBitButton& SourcePicture() const { return *m_btnSource; }
    CBitButton& ChineseButton() const { return *m_btnChinese; }
    CNumEdit& DelayEdit(int unit) const { return *m_delayEdit.at(static_cast<std::size_t>(unit)); }
    CNumEdit& LevelEdit() const { return *m_levelEdit; }
    CNumSpin& LevelSpin() const { return *m_levelSpin; }
    CBitmapSlider& LevelFader() const { return *m_levelFader; }
    CNumSpin& DelaySpin(int unit) const { return *m_delaySpin.at(static_cast<std::size_t>(unit)); }
    CFontStatic* HighlightedLabel() const { return m_pHiLabel; }
    CNumEdit* MarkedEdit() const { return m_pMarkedEdit; }
    int MaxFrequency() const { return m_nMaxFreq; }
    // The output the last load showed.
    CKTV_OutData* LoadedOutput() const { return m_pCurOut; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // One load: the page paints once, at its end, and a value shown clamped
    // anywhere in it brings one "Set Pos Error!" box afterwards (its
    // LoadScope). Loads nest.
    class PageLoad {
    public:
        explicit PageLoad(COutputDlg& page);
        ~PageLoad();
        PageLoad(const PageLoad&) = delete;
        PageLoad& operator=(const PageLoad&) = delete;

    private:
        LoadScope m_scope;
        COutputDlg& m_page;
        bool m_updates = false;
    };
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
    struct CrossoverShown {
        int frequency = 0;
        int family = 0;
        int slope = 0;
    };

    static std::size_t Index(int b) { return static_cast<std::size_t>(b); }
    static bool IsBand(int b) { return b >= 0 && b < kBands; }

    // Set-up, in the order of the template's initialisation.
    void InitControls();
    void CreateGraph();
    void CreateHiddenControls();
    void CreateCrossoverControls();
    void CreateBandControls(int b);
    void CreatePositionButtons();
    void WatchKeys();
    void FillTypeList(CComBoxBtn& list);
    void FillSlopeList(CComBoxBtn& list);
    void CreateCurveSelector();
    void CreateButtonPanel();
    void ConnectNotifications();
    // The commands of the hidden controls; false for other ids.
    bool OnHiddenCommand(int id);

    // Graph reports.
    void ShowReportedBand(int b, int released);
    void ShowReportedCrossover(int h, int released);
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
    void MovePointerOffGraph();

    // The output g_nCurOutput names, or nullptr.
    CKTV_OutData* CurrentOutput() const;
    // Reads under g_ModelMutex; attaching the faders to their bands on the way.
    BandsShown ReadBands(CKTV_OutData& out);
    static CrossoverShown ReadCrossover(const CFilter& filter);
    void ShowBands(const BandsShown& shown);
    void ShowCrossover(const CrossoverShown& hpf, const CrossoverShown& lpf);

    // Every other output of the current output's link group.
    void ForEachLinked(const std::function<void(CKTV_OutData&)>& apply) const;
    void CopyToLinked(int b);
    void CopyBandwidthToLinked(int b);
    void CopyGainToLinked(int b);
    void CopyBypassToLinked(int b);
    void ApplyAllBypassToLinked();
    void CopyHpfFamilyToLinked();
    void CopyHpfSlopeToLinked();
    void CopyHpfFrequencyToLinked();
    void CopyLpfFamilyToLinked();
    void CopyLpfSlopeToLinked();
    void CopyLpfFrequencyToLinked();
    // Graph grabs b, label red, focus mark on the band's edit of kind, edited.
    void SelectEdited(int b, int kind);
    // Applies a gain code as the gain and fader handlers do.
    void ApplyBandGain(int b);
    // ALL BYPASS after Yes: controls, sends, link group.
    void ApplyAllBypass(int allBypass);
    void MarkEdited();
    // True when answered Yes.
    static bool AskYesNo(const TextPair& question);

    std::intptr_t OnCommand(int id);
    // The position keys 4600..4623 and the map-file keys; false for another id.
    bool OnMapCommand(int id);
    void ConnectMapMessages();
    // Output's channel object, or nullptr for an output outside 0..11.
    CKTV_OutData* OutputOf(int output) const;
    // The strip of output, or nullptr.
    StripDisplay* StripOf(int output) const;
    // The lock flag, its indicators and the strips' position buttons.
    void SetMapLock(int locked);
    // The first output with a position, or -1.
    static int FirstPositionedOutput();
    CBtnPng* PositionButtonOf(int code) const;

    MessageReceiver m_receiver;         // before the controls, which notify it
    OutputPageView* m_pView = nullptr;  // not owned
    OutputSends* m_pSends = nullptr;    // not owned
    OutputStripLogic* m_pStrips = nullptr;  // not owned
    CKTV_Data* m_pPreset = nullptr;     // not owned
    CKTV_OutData* m_pCurOut = nullptr;
    CFStatic* m_graph = nullptr;  // the controls are child widgets
    std::array<CFontStatic*, kBands> m_labels{};
    std::array<CNumEdit*, kBands> m_freqEdit{};
    std::array<CNumEdit*, kBands> m_qEdit{};
    std::array<CNumEdit*, kBands> m_gainEdit{};
    std::array<CNumSpin*, kBands> m_freqSpin{};
    std::array<CNumSpin*, kBands> m_qSpin{};
    std::array<CNumSpin*, kBands> m_gainSpin{};
    std::array<CBitmapSlider*, kBands> m_fader{};
    std::array<CXPButton*, kBands> m_bypass{};
    CComBoxBtn* m_hpfType = nullptr;
    CComBoxBtn* m_hpfSlope = nullptr;
    CComBoxBtn* m_lpfType = nullptr;
    CComBoxBtn* m_lpfSlope = nullptr;
    CNumEdit* m_hpfFreqEdit = nullptr;
    CNumEdit* m_lpfFreqEdit = nullptr;
    CNumSpin* m_hpfFreqSpin = nullptr;
    CNumSpin* m_lpfFreqSpin = nullptr;
    CXPButton* m_btnResetEq = nullptr;
    CXPButton* m_btnAllBypass = nullptr;
    CXPButton* m_btnEqMode = nullptr;
    std::array<CBtnPng*, 24> m_position{};
    std::array<QRect, 4> m_rcPosHome{};
    // Hidden controls.
    CBitButton* m_btnPolarity = nullptr;
    CNumEdit* m_levelEdit = nullptr;
    CNumSpin* m_levelSpin = nullptr;
    CBitmapSlider* m_levelFader = nullptr;
    std::array<CNumEdit*, 3> m_delayEdit{};
    std::array<CNumSpin*, 3> m_delaySpin{};
    CBitButton* m_btnMapLock = nullptr;
    CBitButton* m_btnLink = nullptr;
    CBitButton* m_btnLanguage = nullptr;
    CBitButton* m_btnMapRead = nullptr;
    CBitButton* m_btnMapSave = nullptr;
    CBitButton* m_btnChinese = nullptr;
    CBitButton* m_btnSource = nullptr;
    CBitButton* m_btnThirdPage = nullptr;
    QWidget* m_stepOnlyStatic = nullptr;
    CChangnal_Line* m_dlgCurves = nullptr;
    CDelayDlg* m_dlgDelay = nullptr;

    CFontStatic* m_pHiLabel = nullptr;
    CNumEdit* m_pMarkedEdit = nullptr;
    int m_nMaxFreq = 20000;
    // Working fields of the handlers, kept between calls.
    int m_nBandFreq = 0;
    int m_nBandQ = 0;
    int m_nBandGain = 0;
    int m_nBandBypass = 0;
    int m_nAllBypass = 0;
    int m_nEqMode = 0;
    int m_nHpfFamily = 0;
    int m_nHpfSlope = 0;
    int m_nLpfFamily = 0;
    int m_nLpfSlope = 0;
    int m_nHpfFreq = 0;
    int m_nLpfFreq = 0;
    int m_nPolarity = 0;
    // How deep the loads under way nest.
    int m_nLoadDepth = 0;
    // The output the last position-button click chose.
    int m_nPosTarget = 0;
};
