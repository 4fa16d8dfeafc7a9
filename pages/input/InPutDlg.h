#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <array>
#include <span>
#include <vector>

#include "pages/output/BandRows.h"
#include "pages/output/InputPageTarget.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBitButton;
class CFStatic;
class CInMode_Dlg;
class CKTV_Data;
class CMusic_InData;
class CNumEdit;
class InputPageHost;
class QWidget;

// The input page: the equaliser of the music input that the input mode
// (g_nCurInputSource) names, with its response graph, and the choices of the
// input mode, the layout of the auxiliary inputs (g_nCurInputSubMode), the
// input source and the way selection, with the mode strip. 1280 x 647
// pixels, laid out from its template in dialog units of 1.25 x 1.5 pixels.
//
// The page object makes no widget until Create(parent) makes its window.
// A host then binds it: SetHost, Create, SetPresetData, ApplyLanguage,
// ApplyLockState and RefreshModeControls(0), which loads the first channel.
// Without its window (before Create, or once its parent deleted it) every
// operation does nothing, and the controls' accessors must not be used.
// Band edits go into the channel's filters under g_ModelMutex (the change
// poller sends them); whole-channel actions and the system blocks go out
// through the host. Every question is asked with nothing held, and acts on
// the channel it asked about. Only modes 0..3 have a music channel: in any
// other mode the band controls are disabled and the graph shows no channel.
// GUI thread only.
class CInPutDlg : public QObject, public InputPageTarget, public BandRows {
public:
    static constexpr int kShownBands = 15;
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 647;
    // Control ids.
    static constexpr int kLabelId = 3500;
    static constexpr int kFreqEditId = 3550;
    static constexpr int kQEditId = 3600;
    static constexpr int kGainEditId = 3650;
    static constexpr int kFreqSpinId = 3700;
    static constexpr int kQSpinId = 3750;
    static constexpr int kGainSpinId = 3800;
    static constexpr int kFaderId = 3850;
    static constexpr int kGainCaptionId = 3881;
    static constexpr int kBypassId = 3900;
    static constexpr int kEqModeId = 3940;
    static constexpr int kAllBypassId = 3950;
    static constexpr int kResetEqId = 3951;
    static constexpr int kGraphId = 3952;
    static constexpr int kModePictureId = 3953;
    static constexpr int kLayoutId = 3956;  // layouts 0..2: 3956..3958
    static constexpr int kModeId = 3960;    // modes 0..5: 3960..3965
    static constexpr int kSourceId = 3967;
    static constexpr int kWayId = 3980;  // 1-Way, 2-Way: 3980, 3981
    // Source menu items 174..180: S/PDIF, Hi.Level, Phone, AUX1..3, OFF.
    static constexpr int kSourceItem = 174;
    static constexpr int kModes = 6;
    static constexpr int kLayouts = 3;
    static constexpr int kSourceOff = 6;
    // Where the mode strip stands on the page.
    static constexpr int kStripX = 221;
    static constexpr int kStripY = 462;

    // The page's images and their sizes.
    static std::span<const ArtNeed> Art();

    CInPutDlg();
    // Detaches its faders from the filters and clears g_pInputPage; its
    // window goes with it.
    ~CInPutDlg() override;
    CInPutDlg(const CInPutDlg&) = delete;
    CInPutDlg& operator=(const CInPutDlg&) = delete;

    // Not owned; null: nothing is sent and nothing drained.
    void SetHost(InputPageHost* host) { m_pHost = host; }
    // Makes the window as a child of parent (its dialog initialisation):
    // g_pInputPage := this page, SetupControls. Once; 1 when made.
    int Create(QWidget* parent);
    // The page's window, null before Create (and after its parent deleted it).
    QWidget* Window() const { return m_wnd; }
    void SetupControls();
    // Binds the model and the graph.
    void SetPresetData(CKTV_Data* model);

    // The channel of the current mode into the controls, in one load: a
    // value outside a control's range shows limited, with one box at most.
    void LoadChannel();
    void ApplyEqModeLayout(int geq);
    void RefreshAllBypass() override;
    void ShowModePicture();
    // The band controls enabled unless the input-lock byte is set (or the
    // mode has no channel); the mode keys' faces of the lock.
    void ApplyLockState();
    void ApplyLanguage();

    // The keys of the bands (BandRows edits each band); each does nothing
    // while no channel is loaded.
    void OnAllBypass();
    void OnResetEq();
    void OnEqModeButton();
    // Graph reports: handle 0..30 of music channel code.
    void OnGraphChanged(int handle, int code);
    void OnGraphSelectHandle(int handle, int code);
    // The keyboard walk through the shown bands' edits.
    void OnFieldStep(int id, int key);
    void OnFieldNextRow(int id);
    void StepFieldForward(int id);
    void StepFieldBack(int id);
    void BeginFieldNavigation();

    // Input mode, layout, source and way.
    void OnModeButton(int mode);
    void OnInputModePick(int mode);
    void SetLayout(int layout);
    void OnSourceButton();
    void SetInputSource(int source);
    void OnWayButton(int way);
    void OnModeSync(int lock, int mode);
    void SelectModeQuietly(int mode);
    // Page and strip show the globals again, then LoadChannel; flag unused.
    void RefreshModeControls(int flag);
    // InputPageTarget: the source check of the current mode and layout.
    void ValidateSourceForMode(int mode, int layout) override;
    void ShowSourceAndWay();
    void SetLayoutAndMode(int layout, int mode);
    void RevealModeButtons();
    void NotifyLevelPageAndUnlock();
    void DrainViewMessages();

    // MessageTarget: the page's own receiver.
    void PostMessage(std::uint32_t msg, std::intptr_t wParam = 0,
                     std::intptr_t lParam = 0) override;
    std::intptr_t SendMessage(std::uint32_t msg, std::intptr_t wParam = 0,
                              std::intptr_t lParam = 0) override;
    MessageReceiver& Receiver() { return m_receiver; }

    // The controls, for the host and for tests, while the window lives.
    CBitButton& AllBypassButton() const { return *m_btnAllBypass; }
    CBitButton& ResetButton() const { return *m_btnReset; }
    CBitButton& EqModeButton() const { return *m_btnEqMode; }
    CBitButton& ModePicture() const { return *m_btnModePicture; }
    CBitButton& GainCaption() const { return *m_btnGainCaption; }
    CBitButton& ModeButton(int m) const { return *m_btnMode.at(Index(m)); }
    CBitButton& LayoutButton(int l) const { return *m_btnLayout.at(Index(l)); }
    CBitButton& SourceButton() const { return *m_btnSource; }
    CBitButton& WayButton(int w) const { return *m_btnWay.at(Index(w)); }
    CFStatic& Graph() const { return *m_graph; }
    CInMode_Dlg& Strip() const { return *m_dlgMode; }
    // The channel the last load showed and its index; null and -1 for none.
    CMusic_InData* Channel() const { return m_pChannel; }
    int ChannelIndex() const { return m_nChannel; }
    int MaxFrequency() const { return m_nMaxFreq; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PageWindow;

    // BandRows: the loaded channel and the page's graph.
    CChannel* EditedChannel() const override;
    CFStatic& BandGraph() const override;

    // Set-up.
    void CreateControls();
    void CreateBandControls(int b);
    void SetUpBand(int b);
    void SetUpButtons();
    void CreateStrip();
    void ConnectMessages();
    std::intptr_t OnCommand(int id);
    bool OnSelectionCommand(int id);
    std::intptr_t OnFader(int id, bool moved);
    void OnWindowGone();
    void ForgetControls();

    // The channel of a mode, or null: no model, or a mode without one.
    CMusic_InData* ChannelOf(int mode) const;
    // Filters stop moving faders of this page.
    void DetachFaders(CMusic_InData* channel);
    void ShowNoChannel();
    // After a question that reset the channel: reloaded and redrawn.
    void RedrawAfterReset();
    void EnableBandControls(bool enable);
    void SetModeKeyFaces(int locked);
    void ShowSourceFaces();
    void ShowWayButtons();
    // Mode choice by a key or the strip.
    void ChooseMode(int mode);
    void UncheckModeButton(int mode);
    static int InputLockByte();

    // The walk.
    std::vector<int> WalkRing() const;
    CNumEdit* EditOfId(int id) const;
    void FocusField(int id);

    MessageReceiver m_receiver;        // before the window, whose controls notify it
    InputPageHost* m_pHost = nullptr;  // not owned
    QPointer<QWidget> m_wnd;           // made by Create, a child of its parent
    CKTV_Data* m_pModel = nullptr;     // not owned
    CMusic_InData* m_pChannel = nullptr;
    int m_nChannel = -1;
    // The last load found no channel: the next one applies the lock again.
    bool m_bNoChannel = false;
    int m_nMaxFreq = 20000;

    // Controls: children of the window.
    CFStatic* m_graph = nullptr;
    CBitButton* m_btnAllBypass = nullptr;
    CBitButton* m_btnReset = nullptr;
    CBitButton* m_btnEqMode = nullptr;
    CBitButton* m_btnModePicture = nullptr;
    CBitButton* m_btnGainCaption = nullptr;
    std::array<CBitButton*, kModes> m_btnMode{};
    std::array<CBitButton*, kLayouts> m_btnLayout{};
    CBitButton* m_btnSource = nullptr;
    std::array<CBitButton*, 2> m_btnWay{};
    CInMode_Dlg* m_dlgMode = nullptr;

    // Band places in page pixels, taken at set-up: the frequency edit (the
    // gain edit's place in GEQ mode), the gain edit, the fader, and the
    // fader's place in GEQ mode (its top at the Q edit's).
    std::array<QRect, kBands> m_rcFreq{};
    std::array<QRect, kBands> m_rcGain{};
    std::array<QRect, kBands> m_rcFader{};
    std::array<QRect, kBands> m_rcFaderGeq{};
};
