#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

#include "pages/output/LevelDelayPlaces.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/MessageReceiver.h"

class CBitButton;
class CBitmapSlider;
class CBtnPng;
class CKTV_Data;
class CNumEdit;
class CNumSpin;
class CSLamp;
class LevelDelayPageView;
class QLabel;

// The delay unit of the page's fields: 1 ms (the start), 2 cm, 3 inch. Kept
// for the life of the program; only the page changes it. GUI thread.
extern int g_nDelayUnit;

// To the page: re-check its source buttons when lParam is still the current
// input source (nothing posts it).
inline constexpr std::uint32_t WM_SOURCE_RECHECK = 0x658;

// The level and delay page: on one picture the master level and its on
// key, the levels of the music inputs with the input-source keys, the
// level, on and polarity of outputs 1 to 8 with each one's position picture
// and level lamp, and the delays of all twelve outputs, each in the field
// of its speaker position on a car, in one unit for all, with the speaker
// families' link keys.
//
// Edits go straight into the model: the channels through their setters
// (which mark the groups the change poller sends), the master and input
// blocks by their bytes under g_ModelMutex, with a send asked of the view
// (LevelDelayPageView). A value the model holds outside a control's range
// shows limited and counts as no change until the user makes one.
//
// Nothing in the program opens the page; a maker calls Create, then Refresh
// after every change of the model and ApplyLanguage after every language
// switch. Enter and Tab walk the fields in a fixed order (WM_FIELD_STEP),
// never Qt's Tab chain; Escape takes the focus to the page. 1248 x 652
// pixels. GUI thread.
class CLevel_Delay_Dlg : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 1248;
    static constexpr int kHeight = 652;
    static constexpr int kInputColumns = 6;
    static constexpr int kMusicInputs = 4;  // the model's; columns 5 and 6 stay empty
    static constexpr int kOutputColumns = 8;
    static constexpr int kOutputs = 12;
    static constexpr int kMaxMaster = 66;
    static constexpr int kMaxLevel = 600;
    static constexpr int kMaxDelay = 960;

    // Control ids; column k of a kind is its id + k.
    static constexpr int kMasterEditId = 2568;
    static constexpr int kMasterSpinId = 2569;
    static constexpr int kMasterFaderId = 2570;
    static constexpr int kMasterOnId = 2755;
    static constexpr int kLinkIndicatorId = 2771;
    static constexpr int kInputEditId = 3000;
    static constexpr int kInputSpinId = 3010;
    static constexpr int kInputFaderId = 3020;
    static constexpr int kSourceButtonId = 4460;
    static constexpr int kOutputEditId = 3030;
    static constexpr int kOutputSpinId = 3040;
    static constexpr int kOutputFaderId = 3050;
    static constexpr int kOnButtonId = 3060;
    static constexpr int kPhaseButtonId = 3070;
    static constexpr int kPictureId = 2696;
    static constexpr int kNoPositionId = 2791;
    static constexpr int kLampId = 4800;
    static constexpr int kDelayEditId = 6000;
    static constexpr int kDelaySpinId = 6020;
    static constexpr int kStepButtonId = 5800;
    static constexpr int kSpeakerButtonId = 6040;
    static constexpr int kUnitButtonId = 2683;  // + unit - 1
    // The keyboard walk's order.
    static constexpr int kFieldOrderSize = 30;
    static const std::array<int, kFieldOrderSize> kFieldOrder;

    // The template's dialog units: base units 6 x 14 with Arial 8.
    static const DialogUnits& Units();

    explicit CLevel_Delay_Dlg(QWidget* parent = nullptr);
    // Clears g_pLevelDelayPage when it names this page.
    ~CLevel_Delay_Dlg() override;
    CLevel_Delay_Dlg(const CLevel_Delay_Dlg&) = delete;
    CLevel_Delay_Dlg& operator=(const CLevel_Delay_Dlg&) = delete;

    // The page in parent over model, its sends through view (neither
    // owned): set up, in the current language, loaded. Until then every
    // control shows 0 and no field has an output: a handler does nothing.
    void Create(QWidget* parent, CKTV_Data* model, LevelDelayPageView* view);
    // Set-up (once): g_pLevelDelayPage, the controls, the lamps cleared,
    // the focus to the master edit.
    void OnInitDialog();
    // Every control from the model and the system blocks, as one load.
    void Refresh();
    // Images and texts of g_bChinese.
    void ApplyLanguage();

    // The selection mark: output a's speaker key checked (-1: the marks of
    // the selected output's link group removed, the index kept).
    void SelectOutput(int a);
    void SelectOutputIfNew(int a);
    void MarkSpeaker(int output, int on);
    int SelectedOutput() const { return m_nSelected; }

    // Level lamps: all off; lamp k from word 6 + k of the device status.
    void ClearLamps();
    void UpdateLamps();

    // Handlers, as the controls' notices reach them.
    void OnMasterOn();
    void OnMasterLevel();
    void OnInputLevel(int k);
    void OnOutputLevel(int k);
    void OnOutputOn(int k);
    void OnOutputPhase(int k);
    void OnInputSource(int k);
    void OnSliderMoved(int id, bool moved);
    void OnCtrlMouseMove(int id);
    void OnInputSourceSync(std::intptr_t byte4, std::intptr_t source);
    void OnSourceRecheck(std::intptr_t source);
    void OnFieldStep(int id, std::intptr_t direction);
    void OnFieldFocused(int id);
    void OnDelayField(int field);
    void OnDelaySpinStep(int spinId, int step);
    void OnSpeakerButton(int button);
    void OnFamilyLink(DelayFamily family);
    void OnUnitButton(int unit);
    void SetDelayUnit(int unit);
    void ShowLinkedLevels(int k);

    // The controls.
    CNumEdit& MasterEdit() const { return *m_masterEdit; }
    CNumSpin& MasterSpin() const { return *m_masterSpin; }
    CBitmapSlider& MasterFader() const { return *m_masterFader; }
    CBitButton& MasterOn() const { return *m_masterOn; }
    QLabel& LinkIndicator() const { return *m_linkIndicator; }
    CNumEdit& InputEdit(int k) const { return *m_inputs.at(Index(k)).edit; }
    CNumSpin& InputSpin(int k) const { return *m_inputs.at(Index(k)).spin; }
    CBitmapSlider& InputFader(int k) const { return *m_inputs.at(Index(k)).fader; }
    CBitButton& SourceButton(int k) const { return *m_inputs.at(Index(k)).source; }
    CNumEdit& OutputEdit(int k) const { return *m_outputs.at(Index(k)).edit; }
    CNumSpin& OutputSpin(int k) const { return *m_outputs.at(Index(k)).spin; }
    CBitmapSlider& OutputFader(int k) const { return *m_outputs.at(Index(k)).fader; }
    CBitButton& OnButton(int k) const { return *m_outputs.at(Index(k)).on; }
    CBitButton& PhaseButton(int k) const { return *m_outputs.at(Index(k)).phase; }
    CBitButton& Picture(int k) const { return *m_outputs.at(Index(k)).picture; }
    CBitButton& NoPosition(int k) const { return *m_outputs.at(Index(k)).noPosition; }
    CSLamp& Lamp(int k) const { return *m_outputs.at(Index(k)).lamp; }
    CNumEdit& DelayEdit(int j) const { return *m_fields.at(Index(j)).edit; }
    CNumSpin& DelaySpin(int j) const { return *m_fields.at(Index(j)).spin; }
    CBtnPng& SpeakerButton(int b) const { return *m_speakers.at(Index(b)); }
    CBtnPng& FamilyLinkButton(int index) const { return *m_familyButtons.at(Index(index)); }
    CBitButton& UnitButton(int unit) const { return *m_units.at(Index(unit - 1)); }
    // The field of output i's delay (0..14), -1 for none.
    int PlaceOf(int output) const;
    // The control of an id the walk and the keys know; null for others.
    QWidget* Control(int id) const;
    MessageTarget& Receiver() { return m_receiver; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct InputColumn {
        CNumEdit* edit = nullptr;  // children of the page
        CNumSpin* spin = nullptr;
        CBitmapSlider* fader = nullptr;
        CBitButton* source = nullptr;
    };
    struct OutputColumn {
        CNumEdit* edit = nullptr;
        CNumSpin* spin = nullptr;
        CBitmapSlider* fader = nullptr;
        CBitButton* on = nullptr;
        CBitButton* phase = nullptr;
        CBitButton* picture = nullptr;
        CBitButton* noPosition = nullptr;
        CSLamp* lamp = nullptr;
    };
    struct DelayField {
        CNumEdit* edit = nullptr;
        CNumSpin* spin = nullptr;
    };
    // Where output i's delay shows: its place's field and speaker key.
    struct OutputDelayPlace {
        int field = -1;
        int button = -1;
    };
    // A family of g_SpeakerGroups as the page uses it.
    struct FamilyView {
        int* state;
        const std::array<int, 12>* members;
        int kind;  // the front families' mode; 0 for the others
    };

    static std::size_t Index(int k) { return static_cast<std::size_t>(k); }
    static bool IsOutput(int i) { return i >= 0 && i < kOutputs; }

    // Making and setting up the controls (Level_Delay_Dlg.cpp).
    void CreateControls();
    void CreateLevelSide();
    void CreateDelaySide();
    void ConnectMessages();
    void SetupControls();
    void SetupLevelSide();
    void SetupDelaySide();
    CBitButton* MakeButton(int id, const QRect& place);

    // Loading (Level_Delay_Dlg.cpp).
    void ShowInputColumns(int layout);
    void ShowOutputColumns(const std::array<int, kOutputs>& codes);
    void RefreshDelays(const std::array<int, kOutputs>& codes,
                       const std::array<int, kOutputs>& delays);
    void ShowPicture(int k, int code);

    // The level side (Level_Delay_DlgLevels.cpp).
    void StoreMasterLevel(int v, bool fromFader);
    void OnInputFader(int k, bool moved);
    void OnOutputFader(int k, bool moved);
    void StoreOutputLevel(int k, int v, bool fromFader);
    void ClearSourceFlag();
    void SetSourceButtonImages();
    void CheckSourceButtons();
    int MasterByte(std::size_t at) const;

    // The delay side (Level_Delay_DlgDelays.cpp).
    void PlaceDelayField(int code, int output);
    void ShowFamilyButtons();
    void SetFamilyStepOnly(const std::array<int, 12>& members, int on);
    void StepMemberDelay(int output, int step);
    FamilyView Family(DelayFamily family) const;
    CBtnPng* ShownFamilyButton(DelayFamily family) const;
    int DelayOf(int output) const;

    // The walk (Level_Delay_DlgKeys.cpp).
    void FocusNextField(int id);
    void FocusPreviousField(int id);
    bool FocusIfShown(int id);

    CKTV_Data* m_pKTVData = nullptr;        // not owned
    LevelDelayPageView* m_pView = nullptr;  // not owned
    MessageReceiver m_receiver;             // the controls' notices
    int m_nSelected = -1;

    CNumEdit* m_masterEdit = nullptr;  // children of the page
    CNumSpin* m_masterSpin = nullptr;
    CBitmapSlider* m_masterFader = nullptr;
    CBitButton* m_masterOn = nullptr;
    QLabel* m_linkIndicator = nullptr;
    std::array<InputColumn, kInputColumns> m_inputs{};
    std::array<OutputColumn, kOutputColumns> m_outputs{};
    std::array<DelayField, kDelayFields> m_fields{};
    std::array<CBtnPng*, kSpeakerButtons> m_speakers{};
    std::array<CBtnPng*, kFamilyButtons> m_familyButtons{};
    std::array<CBitButton*, 3> m_units{};
    std::array<OutputDelayPlace, kOutputs> m_places{};
};
