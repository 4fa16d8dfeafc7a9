#pragma once

#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>
#include <span>

#include "controls/ColorMenu.h"
#include "image/SpeakerPos.h"
#include "pages/output/PhaseSettingDlg.h"
#include "pages/output/StripDisplay.h"
#include "pages/output/TemplatePlace.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBitButton;
class CBitmapSlider;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;
class MessageTarget;
class StripView;

// The channel strip of one output, one of twelve along the main view's
// bottom edge: the output's speaker position (a button that opens the
// position menu), the select button, the level fader with its edit, on/off,
// polarity, phase angle and delay. It keeps no channel data of its own: each
// user action is posted to its owner (the view) as a strip message with
// wParam = the output, and the owner pushes model values back through the
// setters, none of which posts anything. The sixteen mix-input toggles and
// the link button are made hidden and disabled; they only carry state. The
// link button's clicks run the link-group transitions of the strips' logic;
// its menu opens the link-group dialog or leaves or dissolves a group.
// Laid out from its template in dialog units of 1.25 x 1.5 pixels. GUI thread.
class COutRoute_Dlg : public QWidget, public StripDisplay {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kSelectId = 2636;
    static constexpr int kPositionId = 2847;
    static constexpr int kFaderId = 2826;
    static constexpr int kLevelEditId = 2827;
    static constexpr int kLevelSpinId = 2829;
    static constexpr int kPhaseAngleEditId = 2902;
    static constexpr int kPhaseAngleSpinId = 2841;
    static constexpr int kPolarityId = 2825;
    static constexpr int kOnId = 1001;
    static constexpr int kDelayEditId = 2817;
    static constexpr int kDelaySpinId = 2828;
    static constexpr int kLinkId = 2830;
    static constexpr int kMixInputs = 16;
    // The strip's place in the view: output i at (111 + 97 i, 516), 91 x 210.
    static constexpr int kWidth = 91;
    static constexpr int kHeight = 210;
    static QRect PlaceOf(int output) { return {111 + 97 * output, 516, kWidth, kHeight}; }
    // Backgrounds: Chinese, English.
    static constexpr int kBackgroundChinese = 1151;
    static constexpr int kBackgroundEnglish = 1152;

    // The images the strips show and their sizes, for the start-up check.
    static std::span<const ArtNeed> Art();

    // owner receives the strip's messages (may be null until Attach).
    explicit COutRoute_Dlg(MessageTarget* owner, QWidget* parent = nullptr);
    ~COutRoute_Dlg() override;

    // The view's creation of strip output in one call: background, select
    // faces of the output, fader images, placed and shown, index, output
    // object, view, member mask, select mark cleared, position name.
    void Attach(int output, CKTV_OutData* data, StripView* view);

    void SetOwner(MessageTarget* owner) { m_pOwner = owner; }
    void SetIndex(int output) override { m_nIndex = output; }
    int Index() const { return m_nIndex; }
    void SetOutData(CKTV_OutData* data) { m_pOutData = data; }
    // Not owned; nullptr: no edited marks.
    void SetView(StripView* view) { m_pView = view; }
    void SetMemberMask(int mask) { m_nMemberMask = mask; }
    int MemberMask() const { return m_nMemberMask; }

    // Setters of the owner and the output page; none posts a message.
    void SetBackground(int id);
    // Select faces: unchecked normal, hover, pressed; pressed for all checked.
    void SetSelectBitmaps(int normal, int hover, int pressed);
    void SetFaderChannelBitmaps(int id, int activeId, bool transparent, std::uint32_t key, int x,
                                int y);
    void SetFaderThumbBitmaps(int id, int activeId, bool transparent, std::uint32_t key, int x,
                              int y);
    // The polarity faces' language.
    void SetLanguage(int chinese);
    // The position's name is shown in the language shown ("&&" of a name
    // shown as one "&").
    void ShowPositionName() override;
    void SetSelected(int selected) override;
    int IsSelected() const override;
    // Raw values into the controls; a value outside the range is shown
    // limited (and reported by the spin: once per load inside a LoadScope).
    void SetLevel(int raw) override;
    void SetDelay(int raw) override;
    void SetPhaseAngle(int raw);
    void SetOn(int on) override;
    void SetPolarity(int inverted);
    // 1 ms, 2 cm, 3 inch; anything else changes nothing.
    void SetDelayUnit(int unit);
    void SetMixInput(int input, int state) override;
    // A disabled position button also shows the locked face.
    void EnablePositionButton(int enable) override;

    // The view's language switch for this strip (g_bChinese): background,
    // link button faces by the output's link-group id (an id outside 1..12
    // gets the plain face), polarity faces, the level edit's words, the
    // position name.
    void ApplyLanguage();
    // The link button's checked face: the face of the group slot the
    // output's id names (ids 1..12 and the button's own slot ids), else the
    // plain face.
    void ShowLinkFaces();
    // The view's reload from the output object, as one load: position name,
    // level, delay, phase angle, on, polarity and the sixteen mix levels.
    void Reload() override;
    // The phase angle and polarity again from the output object, as one
    // load: after a dialog that edits the output's attack byte or polarity
    // behind the strip's back.
    void ReloadPhase();

    // Handlers (the controls' notices reach them through Receiver()).
    void OnCommand(int id);
    // Opens the position menu under the position button.
    void OnPositionButton();
    // A position chosen: posted unless it is the output's own.
    void OnPositionCommand(int code);
    // The link button's mouse notice: WM_LBUTTONDOWN (a single click),
    // WM_LBUTTONDBLCLK or WM_RBUTTONDOWN; any other does nothing.
    void OnLinkGroup(std::intptr_t kind);
    // A command of the link-group menu. New group and join open the
    // link-group dialog (outputs 1..8 only); leave and dissolve rewrite the
    // records' masks.
    void OnLinkGroupMenu(int command);

    MessageReceiver& Receiver() { return m_receiver; }

    // State, for the view's steps and for tests.
    int IsOn() const override { return m_bOn; }
    int IsLinkChecked() const override;
    // The last link click: 1 single, 2 double (0 before any); 1 after a double.
    int LinkClickKind() const { return m_nLinkClickKind; }
    int LinkDoubleClick() const { return m_nLinkDoubleClick; }
    int Polarity() const { return m_bPhase; }
    int Chinese() const { return m_bChinese; }
    int Level() const { return m_nLevel; }
    int Delay() const { return m_nDelay; }
    int MixInput(int input) const;
    int BackgroundId() const { return m_nBackground; }
    const SpeakerPosTable& PosSnapshot() const { return m_PosSnapshot; }
    // The output's phase dialog: made without a window, opened by nothing.
    CPhaseSettingDlg& PhaseDialog() { return m_dlgPhase; }

    // The controls.
    CBitButton& SelectButton() const { return *m_btnSelect; }
    CBitButton& PositionButton() const { return *m_btnPosition; }
    CBitButton& OnButton() const { return *m_btnOn; }
    CBitButton& PolarityButton() const { return *m_btnPolarity; }
    CBitButton& LinkButton() const { return *m_btnLink; }
    CBitButton& MixInputButton(int input);
    CBitmapSlider& Fader() const { return *m_sliderLevel; }
    CNumEdit& LevelEdit() const { return *m_editLevel; }
    CNumSpin& LevelSpin() const { return *m_spinLevel; }
    CNumEdit& PhaseAngleEdit() const { return *m_editPhaseAngle; }
    CNumSpin& PhaseAngleSpin() const { return *m_spinPhaseAngle; }
    CNumEdit& DelayEdit() const { return *m_editDelay; }
    CNumSpin& DelaySpin() const { return *m_spinDelay; }
    // The link-group menu, loaded at set-up and never shown.
    const CColorMenu& MenuLinkGroup() const { return m_menuLinkGroup; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void OnInitDialog();
    CBitButton* MakeButton(int id, const TemplatePlace& place);
    void CreateControls();
    void WatchInput();
    std::intptr_t OnSlider(bool released, int id);
    void OnMixInputButton(int input);
    void ApplyMixInputFaces(std::size_t k);
    void ApplyOnFaces();
    void ApplyPolarityFaces();
    void Post(std::uint32_t msg, std::intptr_t value);
    void MarkEdited();

    MessageTarget* m_pOwner;
    MessageReceiver m_receiver;  // the controls' owner
    CKTV_OutData* m_pOutData = nullptr;  // not owned
    StripView* m_pView = nullptr;        // not owned
    int m_nIndex = 0;
    int m_nMemberMask = 0;
    int m_nLinkGroupNumber = 0;  // handed to the link-group dialog
    int m_nLinkDoubleClick = 0;
    int m_nLinkClickKind = 0;
    int m_bOn = 1;
    int m_bPhase = 0;
    int m_bChinese = 1;
    int m_nLevel = 0;
    int m_nDelay = 0;
    std::array<int, kMixInputs> m_bMixInput{};
    SpeakerPosTable m_PosSnapshot{};
    int m_nBackground = 0;
    CColorMenu m_menuLinkGroup;

    // Child widgets, owned by the strip.
    CNumEdit* m_editPhaseAngle = nullptr;
    CNumSpin* m_spinPhaseAngle = nullptr;
    CBitButton* m_btnPosition = nullptr;
    CBitButton* m_btnLink = nullptr;
    CBitButton* m_btnSelect = nullptr;
    CBitButton* m_btnOn = nullptr;
    std::array<CBitButton*, kMixInputs> m_btnMixInput{};  // made when first asked for
    CNumEdit* m_editLevel = nullptr;
    CNumSpin* m_spinLevel = nullptr;
    CBitmapSlider* m_sliderLevel = nullptr;
    CNumEdit* m_editDelay = nullptr;
    CNumSpin* m_spinDelay = nullptr;
    CBitButton* m_btnPolarity = nullptr;

    // A window of its own, without a parent; its controls exist while open.
    CPhaseSettingDlg m_dlgPhase;
};
