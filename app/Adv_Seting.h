#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pages/output/FieldDialog.h"
#include "pages/output/ShownValue.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class AdvancedView;
class CAdv_ComBox;
class CBitButton;
class CCOM_EXT_LIMStatic;
class CFontStatic;
class CIPAddressCtrl;
class CKTV_Data;
class CKTV_OutData;
class CListCtrlCl;
class CNumEdit;
class CNumSpin;
class QWidget;

// The advanced window: the Wi-Fi module's address and port with the
// module's reset, the boot-default input source, the channel map of
// outputs 1 to 8 with their positions and link groups, the limiter of the
// selected output with its curve, three option bytes, two master bytes and
// the curve switch ("Line_Set").
//
// A field's change is stored at once: an option byte goes out with the
// input block and the option block, a master byte with the master block,
// both through the change poller and only while linked; the limiter values
// go into the selected output, whose limiter group the poller sends. A
// value the window shows limited, a click and a commit of what is shown
// store nothing. The address and port take effect with the apply key, the
// source at once (input and option blocks in one batch).
//
// Enter and Tab walk the fields in their own order, Escape takes the focus
// to the window; neither ends it: only the close key and the close box do.
// While it is open g_pAdvSetingDlg names it and the view reaches it through
// the refresh functions. GUI thread only.
class CAdv_Seting : public FieldDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdClose = 2;
    static constexpr int kIdAddress = 2739;
    static constexpr int kIdPort = 2741;
    static constexpr int kIdApply = 2743;
    static constexpr int kIdWifiReset = 2790;
    static constexpr int kIdSourceButton = 2729;
    static constexpr int kIdSourceBox = 2796;
    static constexpr int kIdList = 2757;
    static constexpr int kIdCurve = 2764;
    static constexpr int kIdLineSet = 2797;
    static constexpr int kIdDescription = 2805;
    // The fields: edit and spin.
    static constexpr int kIdThresholdEdit = 2758;
    static constexpr int kIdThresholdSpin = 2761;
    static constexpr int kIdThreshold2Edit = 2778;
    static constexpr int kIdThreshold2Spin = 2780;
    static constexpr int kIdAttackEdit = 2759;
    static constexpr int kIdAttackSpin = 2762;
    static constexpr int kIdReleaseEdit = 2760;
    static constexpr int kIdReleaseSpin = 2763;
    static constexpr int kIdOption5Edit = 2731;
    static constexpr int kIdOption5Spin = 2732;
    static constexpr int kIdOption6Edit = 2791;
    static constexpr int kIdOption6Spin = 2793;
    static constexpr int kIdOption7Edit = 2792;
    static constexpr int kIdOption7Spin = 2794;
    static constexpr int kIdMaster2Edit = 2734;
    static constexpr int kIdMaster2Spin = 2735;
    static constexpr int kIdMaster3Edit = 2765;
    static constexpr int kIdMaster3Spin = 2060;
    // The source menu's commands: source 0..6 is kCmdSourceFirst + source.
    static constexpr int kCmdSourceFirst = 174;
    static constexpr int kSources = 7;
    // The list's rows: outputs 1 to 8.
    static constexpr int kRows = 8;
    // The order Enter, Tab and WM_FIELD_STEP walk the edits in.
    static constexpr std::array<int, 10> kWalkOrder = {2731, 2791, 2792, 2734, 2765,
                                                       2741, 2759, 2760, 2758, 2778};

    // What a field edits: option bytes 5..7, master bytes 2 and 3, the
    // selected output's limiter (the threshold in two fields).
    enum class Target {
        Option5,
        Option6,
        Option7,
        Master2,
        Master3,
        Threshold,
        Threshold2,
        Attack,
        Release
    };

    // The backgrounds (English, Chinese) in the window's size.
    static constexpr ArtNeed kArt[] = {{ResKind::Bitmap, 788, 888, 311},
                                       {ResKind::Bitmap, 789, 888, 311}};

    // view and model are not owned and outlive the window.
    CAdv_Seting(AdvancedView& view, CKTV_Data& model, QWidget* parent = nullptr);
    ~CAdv_Seting() override;

    // The window, modal (RunModal); its result, which nobody uses.
    int DoModal();

    // What the view calls while the window is open.
    // The fields, the address and port and the curve switch from the
    // settings; the apply key off.
    void ShowValues();
    // The same after the device's state arrived, the markers cleared, the
    // first output selected and the channel map filled again.
    void RefreshFromDevice();
    // The address and port the link uses now; the apply key off.
    void ShowNetAddress();
    void EnableWifiResetButton(int enable);
    // The link's worker woke (1) or stopped (0): every control but the close
    // key follows, so the window can always be closed.
    void EnableLinkControls(int enable);

    // Source 0..6 (6 OFF) as the boot-default source.
    void SetInputSource(int source);
    // Output 0..7 as the selected one; another index changes nothing.
    void SelectOutput(int output);
    int SelectedOutput() const { return m_nOutput; }

    // The controls.
    CNumEdit* Edit(int id) const;
    CNumSpin* Spin(int id) const;
    CBitButton* Button(int id) const;
    CIPAddressCtrl& Address() const { return *m_address; }
    CNumEdit& Port() const { return *m_port; }
    CListCtrlCl& List() const { return *m_list; }
    CCOM_EXT_LIMStatic& Curve() const { return *m_curve; }
    CAdv_ComBox& SourceBox() const { return *m_sourceBox; }
    CFontStatic& Description() const { return *m_description; }
    // The window's message receiver: the controls' notices, WM_FIELD_STEP,
    // WM_CTRL_MOUSEMOVE.
    MessageReceiver& Receiver() { return m_receiver; }

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        Target target = Target::Option5;
        CNumEdit* edit = nullptr;  // child widgets
        CNumSpin* spin = nullptr;
        ShownValue shown;
    };

    void CreateControls();
    void CreateFields();
    void CreateList();
    void OnInitDialog();
    void ApplyLanguage();
    void FillChannelMap();
    void ShowSource();

    void OnCommand(int id);
    void OnField(Field& field);
    void OnSourceButton();
    void OnApply();
    void OnLineSet();
    void OnAddressOrPortChanged();
    void OnPortEdited();
    void OnListSelection();

    // The value target keeps, as its field shows it; the model's
    // (output's) value for the limiter targets. Reads under g_ModelMutex.
    int Stored(Target target) const;
    void Store(Target target, int v);
    void ShowField(Field& field, int v);
    void ShowBlockFields();
    void LoadLimiter();
    void ClearMarkers();
    Field* FieldOf(int id);
    // The address and port as typed differ from the link's.
    bool AddressDiffers() const;
    void UpdateEnables();

    // Keys and the walk (Adv_SetingKeys.cpp).
    bool OnKey(int key);
    int FocusedId() const;
    void FocusControl(int id);
    void StepFrom(int id, int direction);
    void OnFieldStep(int id, int keyCode);
    void FocusEditUnderMouse();

    AdvancedView& m_view;
    CKTV_Data& m_model;
    MessageReceiver m_receiver;  // the controls' owner
    std::vector<Field> m_fields;
    CIPAddressCtrl* m_address = nullptr;  // child widgets from here
    CNumEdit* m_port = nullptr;
    CBitButton* m_btnApply = nullptr;
    CBitButton* m_btnWifiReset = nullptr;
    CBitButton* m_btnSource = nullptr;  // hidden; the box stands in its place
    CAdv_ComBox* m_sourceBox = nullptr;
    CListCtrlCl* m_list = nullptr;
    CCOM_EXT_LIMStatic* m_curve = nullptr;
    CBitButton* m_btnLineSet = nullptr;
    CFontStatic* m_description = nullptr;
    CBitButton* m_btnClose = nullptr;

    int m_nOutput = -1;
    CKTV_OutData* m_pOutData = nullptr;   // the selected output, not owned
    std::vector<int> m_markedRows;        // rows showing the link markers
    int m_bControlsOn = 1;                // the link's worker has not stopped
    int m_bResetAllowed = 0;              // the device is in step
    int m_bOption5Allowed = 0;            // master byte 4 is not 0
};
