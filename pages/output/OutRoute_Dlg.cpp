/*
 * Implements one output's strip: a fader, level, phase-angle and delay edits each paired with a
 * hidden spin, on/off, polarity, select, position and link buttons, and sixteen mix toggles that
 * are made only when first asked for. Every control reports to m_receiver, which routes commands,
 * slider moves and link-button mouse kinds to OnCommand, OnSlider and OnLinkGroup. These update
 * the strip's own state and faces, then Post the change to the owner with the strip's index.
 * Reload and ReloadPhase read the output's data under g_ModelMutex and set the controls
 * afterwards, inside a LoadScope. The constructor makes the controls, sets them up and installs
 * the event filter; Attach then binds an output index, its data and the view.
 */
#include "pages/output/OutRoute_Dlg.h"

#include <QKeySequence>
#include <QPainter>

#include <algorithm>
#include <mutex>
#include <string>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/KTV_OutData.h"
#include "pages/output/JoDeSet_Dlg.h"
#include "pages/output/LinkGroupMachine.h"
#include "pages/output/LinkGroupMenu.h"
#include "pages/output/OutputStripLogic.h"
#include "pages/output/SpeakerPosMenu.h"
#include "pages/output/StripView.h"
#include "pages/output/TakeFocusToCommit.h"
#include "pages/output/TemplatePlace.h"
#include "pages/output/TypingLimit.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtAsk.h"
#include "platform/qt/ModalDialog.h"

namespace {

// Template 110's places.
constexpr TemplatePlace kSelectPlace{7, 4, 45, 10};
constexpr TemplatePlace kPositionPlace{9, 29, 50, 10};
constexpr TemplatePlace kFaderPlace{1, 47, 40, 65};  // the fader takes its channel's size
constexpr TemplatePlace kLevelPlace{37, 50, 28, 9};
constexpr TemplatePlace kPhaseAnglePlace{37, 67, 28, 9};
constexpr TemplatePlace kPolarityPlace{37, 83, 24, 11};
constexpr TemplatePlace kOnPlace{37, 102, 25, 10};
constexpr TemplatePlace kDelayPlace{30, 125, 34, 9};
// Hidden controls.
constexpr TemplatePlace kLevelSpinPlace{85, 112, 14, 14};
constexpr TemplatePlace kDelaySpinPlace{85, 116, 14, 14};
constexpr TemplatePlace kPhaseAngleSpinPlace{78, 149, 14, 14};
constexpr TemplatePlace kMixInputPlace{81, 110, 11, 9};
constexpr TemplatePlace kLinkPlace{78, 163, 21, 10};

// Faces: unchecked normal, hover, pressed.
struct Faces {
    int normal, hover, pressed;
};
constexpr Faces kOnFaces{526, 527, 528};
// The off set reuses the on set's images: its normal face is the on set's pressed image and its
// pressed face the on set's normal one, so a press shows the face of the state the button is about
// to switch to.
constexpr Faces kOffFaces{528, 530, 526};
// Indexed [language][inverted], with Chinese as 1 to match m_bChinese; each normal/inverted pair
// swaps its normal and pressed images in the same way as the on/off pair.
constexpr Faces kPolarityFaces[2][2] = {
    {{4370, 4371, 4373}, {4373, 4374, 4370}},  // English: normal, inverted
    {{4380, 4381, 4383}, {4383, 4384, 4380}},  // Chinese
};
constexpr Faces kPositionFaces{594, 595, 596};
// Used as both disabled faces of the position button, so a disabled position shows this image and
// not the usual faces.
constexpr int kPositionLocked = 641;
// The link button's plain faces and its checked face per link-group slot.
constexpr int kLinkPlainChinese = 1018;
constexpr int kLinkPlainEnglish = 1019;
// Slot s holds the checked face for link group s + 1, so group 9 shows 1101 in Chinese and 1105 in
// English.
constexpr std::array<int, 12> kLinkFaceChinese = {1020, 1021, 1022, 1023, 1024, 1025,
                                                  1026, 1027, 1101, 1102, 1103, 1104};
constexpr std::array<int, 12> kLinkFaceEnglish = {1028, 1029, 1030, 1031, 1032, 1033,
                                                  1034, 1035, 1105, 1106, 1107, 1108};
// The images the view gives every strip.
constexpr int kFaderChannel = 281;
constexpr int kFaderThumb = 358;
constexpr int kFaderThumbActive = 280;
// Example for output 2: hover 823, normal 824, pressed 825; Attach passes them in the order
// normal, hover, pressed.
constexpr int kSelectFirst = 817;  // output i: hover 817 + 3i, normal + 1, pressed + 2

// Position caption colours (COLORREF 0xDCDCDC, 0x66FF orange, 0xD2D2D2).
const QColor kCaption(0xDC, 0xDC, 0xDC);
// OnInitDialog gives the hot colour to the hover and pressed states, and the plain caption colour
// to the other three.
const QColor kCaptionHot(0xFF, 0x66, 0x00);
const QColor kCaptionDisabled(0xD2, 0xD2, 0xD2);

// Mix input toggles: control id and the six faces on and off (unchecked
// normal, hover, pressed, then checked).
struct MixToggle {
    int id;
    std::array<int, 6> on;
    std::array<int, 6> off;
};
// Entry k is mix input k + 1. The ids are not contiguous (2819..2824, then 2831..2840), so ids are
// mapped to inputs by searching the table, not by subtracting a base.
constexpr std::array<MixToggle, COutRoute_Dlg::kMixInputs> kMixToggles = {{
    {2819, {1061, 1117, 1060, 1060, 1061, 1061}, {1060, 1059, 1061, 1061, 1059, 1060}},
    {2820, {1064, 1118, 1063, 1063, 1062, 1064}, {1063, 1062, 1064, 1064, 1062, 1063}},
    {2821, {1067, 1119, 1066, 1066, 1065, 1067}, {1066, 1065, 1067, 1067, 1065, 1066}},
    {2822, {1070, 1120, 1069, 1069, 1068, 1070}, {1069, 1068, 1070, 1070, 1068, 1069}},
    {2823, {1073, 1121, 1072, 1072, 1071, 1073}, {1072, 1071, 1073, 1073, 1071, 1072}},
    {2824, {1076, 1122, 1075, 1075, 1074, 1076}, {1075, 1074, 1076, 1076, 1074, 1075}},
    {2831, {1078, 1123, 1088, 1088, 1077, 1078}, {1088, 1077, 1078, 1078, 1077, 1088}},
    {2832, {1081, 1124, 1080, 1080, 1079, 1081}, {1080, 1079, 1081, 1081, 1079, 1080}},
    {2833, {1049, 1109, 1047, 1047, 1048, 1049}, {1047, 1048, 1049, 1049, 1048, 1047}},
    {2834, {1052, 1110, 1051, 1051, 1050, 1052}, {1051, 1050, 1052, 1052, 1050, 1051}},
    {2835, {1055, 1111, 1054, 1054, 1053, 1055}, {1054, 1053, 1055, 1055, 1053, 1054}},
    {2836, {1058, 1112, 1057, 1057, 1056, 1058}, {1057, 1056, 1058, 1058, 1056, 1057}},
    {2837, {1091, 1115, 1090, 1090, 1089, 1091}, {1090, 1089, 1091, 1091, 1089, 1090}},
    {2838, {1094, 1116, 1093, 1093, 1092, 1094}, {1093, 1092, 1094, 1094, 1092, 1093}},
    {2839, {1084, 1113, 1083, 1083, 1082, 1084}, {1083, 1082, 1084, 1084, 1082, 1083}},
    {2840, {1087, 1114, 1086, 1086, 1085, 1087}, {1086, 1085, 1087, 1087, 1085, 1086}},
}};

// Input 1..16 of a mix toggle's id; 0 for another id.
int MixInputOf(int id) {
    // A linear search over the sixteen entries, e.g. id 2831 is entry 6 and gives input 7; id 2825
    // matches nothing and gives 0.
    for (std::size_t k = 0; k < kMixToggles.size(); ++k) {
        if (kMixToggles[k].id == id) {
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

// Valid outputs are 0 to kSpkOutputs - 1; a strip whose index is outside this range skips its
// position, link and edit-mark work.
bool IsOutput(int output) {
    return output >= 0 && output < kSpkOutputs;
}

// The position caption: Arial 14, a little narrower; a name that still does
// not fit ("L-Subwoofer") the button sets narrower again (CBitButton).
const QFont& CaptionFont() {
    // Built once, on the first call, then shared by every strip; the stretch and letter spacing
    // are applied on top of the 14-point text font.
    static const QFont font = [] {
        QFont f = g_fontText14;
        f.setStretch(92);
        f.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
        return f;
    }();
    return font;
}

// Sets only the three unchecked faces; buttons that need checked faces are given all six through
// SetBitmaps directly.
void SetFaces(CBitButton& button, const Faces& faces) {
    button.SetBitmaps(faces.normal, faces.hover, faces.pressed);
}

// The images of a strip: background in both languages, fader, select keys,
// on/off, polarity, position and link faces.
constexpr std::array<ArtNeed, 83> MakeArt() {
    // The 83 entries fill exactly only when kSpkOutputs is 12: there are 47 fixed entries plus
    // three select faces per output. Entries that are never added keep their default value.
    std::array<ArtNeed, 83> art{};
    std::size_t n = 0;
    const auto add = [&](int id, int width, int height) {
        art[n++] = {ResKind::Bitmap, id, width, height};
    };
    add(COutRoute_Dlg::kBackgroundChinese, COutRoute_Dlg::kWidth, COutRoute_Dlg::kHeight);
    add(COutRoute_Dlg::kBackgroundEnglish, COutRoute_Dlg::kWidth, COutRoute_Dlg::kHeight);
    add(kFaderChannel, 40, 97);
    add(kFaderThumb, 18, 30);
    add(kFaderThumbActive, 18, 30);
    // Three consecutive ids per output (hover, normal, pressed), all 56 x 15.
    for (int id = kSelectFirst; id < kSelectFirst + 3 * kSpkOutputs; ++id) {
        add(id, 56, 15);
    }
    // The on/off images shared by the two face sets; 529 belongs to neither set and is not listed.
    for (int id : {526, 527, 528, 530}) {
        add(id, 32, 15);
    }
    for (int id : {4370, 4371, 4373, 4374, 4380, 4381, 4383, 4384}) {
        add(id, 30, 16);
    }
    for (int id : {594, 595, 596, kPositionLocked}) {
        add(id, 63, 15);
    }
    add(kLinkPlainChinese, 26, 15);
    add(kLinkPlainEnglish, 26, 15);
    // Each slot adds its Chinese face and then its English face, giving 24 link entries.
    for (std::size_t slot = 0; slot < kLinkFaceChinese.size(); ++slot) {
        add(kLinkFaceChinese[slot], 26, 15);
        add(kLinkFaceEnglish[slot], 26, 15);
    }
    return art;
}
// Evaluated at compile time, so Art can hand out a span over storage that lasts for the whole
// program.
constexpr std::array<ArtNeed, 83> kArt = MakeArt();

}  // namespace

std::span<const ArtNeed> COutRoute_Dlg::Art() {
    return kArt;
}

// Order matters: the handlers are registered before any control exists, CreateControls must run
// before OnInitDialog configures the controls, and WatchInput comes last so it reaches every child
// made by then. Mix toggles made later by MixInputButton get no filter.
COutRoute_Dlg::COutRoute_Dlg(MessageTarget* owner, QWidget* parent)
    : QWidget(parent), m_pOwner(owner) {
    setFont(TemplateUnits().Font());
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::ClickFocus);
    // A button or edit command carries its control id in the first parameter; OnCommand dispatches
    // on it.
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t id, std::intptr_t) {
        OnCommand(static_cast<int>(id));
    });
    // A drag in progress (released = false) and the release (released = true) share one handler;
    // the return value of OnSlider becomes the message result.
    m_receiver.OnMessage(WM_SLIDER_MOVING, [this](std::intptr_t id, std::intptr_t) {
        return OnSlider(false, static_cast<int>(id));
    });
    m_receiver.OnMessage(WM_SLIDER_MOVED, [this](std::intptr_t id, std::intptr_t) {
        return OnSlider(true, static_cast<int>(id));
    });
    // Only the link button's mouse reports come here, carrying the mouse message kind; OnLinkGroup
    // ignores every kind except left press, left double click and right press.
    m_receiver.OnMessage(WM_BITBUTTON_MOUSE, [this](std::intptr_t kind, std::intptr_t) {
        OnLinkGroup(kind);
    });
    // Ctrl+C / Ctrl+V ask nothing of the strip; they are left unhandled.
    CreateControls();
    OnInitDialog();
    WatchInput();
}

COutRoute_Dlg::~COutRoute_Dlg() {
    // The controls tell the receiver while they go (an edit commits as it
    // loses the focus), so they go before it.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Each button reports to the strip's receiver under id, and its geometry is the template place
// mapped through MapPlace.
CBitButton* COutRoute_Dlg::MakeButton(int id, const TemplatePlace& place) {
    auto* b = new CBitButton(&m_receiver, id, this);
    b->setGeometry(MapPlace(place));
    return b;
}

// Edits are centred and spins hidden here; their ranges, kinds and fonts are set later in
// OnInitDialog.
void COutRoute_Dlg::CreateControls() {
    const auto button = [this](int id, const TemplatePlace& place) { return MakeButton(id, place); };
    const auto edit = [this](int id, const TemplatePlace& place) {
        auto* e = new CNumEdit(&m_receiver, id, this);
        e->setGeometry(MapPlace(place));
        e->setAlignment(Qt::AlignCenter);
        return e;
    };
    const auto spin = [this](int id, const TemplatePlace& place) {
        auto* s = new CNumSpin(&m_receiver, id, this);
        s->setGeometry(MapPlace(place));
        s->hide();
        return s;
    };
    m_btnSelect = button(kSelectId, kSelectPlace);
    m_btnPosition = button(kPositionId, kPositionPlace);
    // The fader is only moved, not resized: its size comes from its channel image.
    m_sliderLevel = new CBitmapSlider(&m_receiver, kFaderId, this);
    m_sliderLevel->move(MapPlace(kFaderPlace).topLeft());
    m_editLevel = edit(kLevelEditId, kLevelPlace);
    m_editPhaseAngle = edit(kPhaseAngleEditId, kPhaseAnglePlace);
    m_btnPolarity = button(kPolarityId, kPolarityPlace);
    m_btnOn = button(kOnId, kOnPlace);
    m_editDelay = edit(kDelayEditId, kDelayPlace);
    m_spinLevel = spin(kLevelSpinId, kLevelSpinPlace);
    m_spinDelay = spin(kDelaySpinId, kDelaySpinPlace);
    m_spinPhaseAngle = spin(kPhaseAngleSpinId, kPhaseAngleSpinPlace);
    m_btnLink = button(kLinkId, kLinkPlace);
    // The link button is made hidden and disabled; ShowLinkFaces still keeps its faces current.
    m_btnLink->hide();
    m_btnLink->setEnabled(false);
}

// The order of the steps fixes the spin kinds: a spin takes its buddy's kind
// as it gets its range, before the edit gets its own kind, so all three step
// plainly.
void COutRoute_Dlg::OnInitDialog() {
    // The level spin and slider both span 0..kMaxLevel. The edit turns a raw value into its shown
    // value through the 0.1 scale and 60.0 offset, and typing is limited to 6 characters.
    m_spinLevel->SetBuddy(m_editLevel);
    m_spinLevel->SetRange(0, kMaxLevel);
    m_editLevel->SetScale(0.1);
    m_editLevel->SetOffset(60.0);
    m_editLevel->setFont(g_fontText12);
    m_editLevel->SetKind(ValueKind::kLevel, "");
    m_editLevel->setValidator(new TypingLimit(6, m_editLevel));
    // The edit and the slider are linked in both directions, so either one can update the other.
    m_editLevel->SetLinkedSlider(m_sliderLevel);
    m_sliderLevel->SetLinkedEdit(m_editLevel);
    m_sliderLevel->SetRange(0, kMaxLevel, false);
    m_sliderLevel->SetMargin(6, 6, 1, 5);

    m_spinPhaseAngle->SetBuddy(m_editPhaseAngle);
    m_spinPhaseAngle->SetRange(kMinAngle, kMaxAngle);
    m_editPhaseAngle->SetScale(1.0);
    m_editPhaseAngle->SetOffset(20.0);
    m_editPhaseAngle->SetKind(ValueKind::kPhase, "");
    m_editPhaseAngle->setValidator(new TypingLimit(6, m_editPhaseAngle));
    m_editPhaseAngle->setFont(g_fontText14);

    // The link-group menu is filled once for the strip's lifetime.
    QtAsk::FillMenu(m_menuLinkGroup, LinkGroupMenu());

    m_spinDelay->SetBuddy(m_editDelay);
    m_spinDelay->SetRange(0, kMaxDelay);
    m_editDelay->setValidator(new TypingLimit(5, m_editDelay));
    m_editDelay->SetKind(ValueKind::kDelayMs, "");
    m_editDelay->setFont(g_fontText12);
    // The delay starts at 0 until Reload sets the output's real delay.
    m_spinDelay->SetPos(0);

    SetFaces(*m_btnOn, kOnFaces);
    // Starts on the Chinese plain face for every state; ShowLinkFaces later picks the language's
    // faces and the group's checked face.
    m_btnLink->SetBitmaps(kLinkPlainChinese, kLinkPlainChinese, kLinkPlainChinese);
    // All three checked faces use the pressed image, so a checked position button looks pressed.
    m_btnPosition->SetBitmaps(kPositionFaces.normal, kPositionFaces.hover, kPositionFaces.pressed,
                              kPositionFaces.pressed, kPositionFaces.pressed,
                              kPositionFaces.pressed);
    m_btnPosition->SetTextColors(kCaption, kCaptionHot, kCaptionHot, kCaption, kCaption, kCaption);
    m_btnPosition->SetDisabledBitmaps(kPositionLocked, kPositionLocked);
    m_btnPosition->SetDisabledTextColor(kCaptionDisabled);
    m_btnPosition->setFont(CaptionFont());
}

// Presses and keys reach the strip before the control they are meant for.
void COutRoute_Dlg::WatchInput() {
    // findChildren searches recursively by default, so every descendant made so far is filtered as
    // well as the strip itself.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

// Order matters: SetIndex comes before ShowPositionName and SetMemberMask, which read or use the
// index. The mask holds the output's own bit, e.g. output 3 gives 8; an invalid index gives 0.
// Output 0's select faces are normal 818, hover 817, pressed 819.
void COutRoute_Dlg::Attach(int output, CKTV_OutData* data, StripView* view) {
    SetBackground(kBackgroundChinese);
    SetSelectBitmaps(kSelectFirst + 1 + 3 * output, kSelectFirst + 3 * output,
                     kSelectFirst + 2 + 3 * output);
    SetFaderChannelBitmaps(kFaderChannel, kFaderChannel, false, kKeyFromPixel, 0, 0);
    SetFaderThumbBitmaps(kFaderThumb, kFaderThumbActive, false, kKeyFromPixel, 0, 0);
    setGeometry(PlaceOf(output));
    show();
    SetIndex(output);
    SetOutData(data);
    SetView(view);
    SetSelected(0);
    ShowPositionName();
    SetMemberMask(IsOutput(output) ? 1 << output : 0);
}

// The image is fetched when painted: the language shown at start replaces
// the background Attach sets before any paint, and only that one is drawn.
void COutRoute_Dlg::SetBackground(int id) {
    // Only the id is stored; update schedules a repaint, and paintEvent fetches the image.
    m_nBackground = id;
    update();
}

void COutRoute_Dlg::SetSelectBitmaps(int normal, int hover, int pressed) {
    m_btnSelect->SetBitmaps(normal, hover, pressed, pressed, pressed, pressed);
}

void COutRoute_Dlg::SetFaderChannelBitmaps(int id, int activeId, bool transparent,
                                           std::uint32_t key, int x, int y) {
    m_sliderLevel->SetBitmapChannel(id, activeId, transparent, key, x, y);
}

void COutRoute_Dlg::SetFaderThumbBitmaps(int id, int activeId, bool transparent,
                                         std::uint32_t key, int x, int y) {
    m_sliderLevel->SetBitmapThumb(id, activeId, transparent, key, x, y);
}

void COutRoute_Dlg::SetLanguage(int chinese) {
    // Any nonzero value counts as Chinese; the polarity faces are redrawn at once because they
    // depend on the language.
    m_bChinese = chinese ? 1 : 0;
    ApplyPolarityFaces();
}

void COutRoute_Dlg::ShowPositionName() {
    if (!IsOutput(m_nIndex)) {
        return;
    }
    // Each "&&" in the table text becomes one "&": the first of the pair is erased and the search
    // resumes after the kept one, so "A&&B" becomes "A&B" and "&&&&" becomes "&&".
    std::string name(SpeakerPosText(g_OutSpkPos[static_cast<std::size_t>(m_nIndex)]));
    for (std::size_t at = name.find("&&"); at != std::string::npos; at = name.find("&&", at + 1)) {
        name.erase(at, 1);
    }
    m_btnPosition->setText(QString::fromStdString(name));
    // A caption is a name, not a mnemonic: "FL-M & T" gets no Alt shortcut.
    m_btnPosition->setShortcut(QKeySequence());
}

void COutRoute_Dlg::SetSelected(int selected) {
    m_btnSelect->SetCheck(selected);
}

int COutRoute_Dlg::IsSelected() const {
    return m_btnSelect->GetCheck();
}

void COutRoute_Dlg::SetLevel(int raw) {
    // The slider gets the value clamped to 0..kMaxLevel, while the spin gets it unclamped.
    m_sliderLevel->SetValue(std::clamp(raw, 0, kMaxLevel));
    m_spinLevel->SetPos(raw);
}

void COutRoute_Dlg::SetDelay(int raw) {
    m_spinDelay->SetPos(raw);
    // m_nDelay keeps the last raw delay that was set, whether it came from a load or from an edit.
    m_nDelay = raw;
}

void COutRoute_Dlg::SetPhaseAngle(int raw) {
    m_spinPhaseAngle->SetPos(raw);
}

void COutRoute_Dlg::SetOn(int on) {
    m_bOn = on;
    ApplyOnFaces();
}

void COutRoute_Dlg::SetPolarity(int inverted) {
    m_bPhase = inverted;
    ApplyPolarityFaces();
}

void COutRoute_Dlg::SetDelayUnit(int unit) {
    // Unit 1 is milliseconds, 2 centimetres, 3 inches; any other value leaves the edit's kind
    // unchanged.
    static constexpr ValueKind kUnitKinds[] = {ValueKind::kDelayMs, ValueKind::kDelayCm,
                                               ValueKind::kDelayInch};
    if (unit >= 1 && unit <= 3) {
        m_editDelay->SetKind(kUnitKinds[unit - 1], "");
    }
}

// The state is stored even when the toggle has not been made yet; MixInputButton applies it once
// the button exists.
void COutRoute_Dlg::SetMixInput(int input, int state) {
    if (input < 1 || input > kMixInputs) {
        return;
    }
    const std::size_t k = static_cast<std::size_t>(input - 1);
    m_bMixInput[k] = state != 0 ? 1 : 0;
    if (m_btnMixInput[k]) {
        ApplyMixInputFaces(k);
    }
}

void COutRoute_Dlg::ApplyMixInputFaces(std::size_t k) {
    // The six faces come from the on or off set according to the stored state; the button's check
    // state is not set here.
    const auto& faces = m_bMixInput[k] ? kMixToggles[k].on : kMixToggles[k].off;
    m_btnMixInput[k]->SetBitmaps(faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]);
}

int COutRoute_Dlg::MixInput(int input) const {
    // Inputs outside 1..16 read as 0.
    return input >= 1 && input <= kMixInputs ? m_bMixInput[static_cast<std::size_t>(input - 1)]
                                             : 0;
}

// The sixteen mix toggles are never shown nor enabled: each is made, with
// the faces of its state, the first time it is asked for.
CBitButton& COutRoute_Dlg::MixInputButton(int input) {
    // An input outside 1..16 makes at() throw std::out_of_range; for input 0, input - 1 wraps to a
    // huge size_t.
    const std::size_t k = static_cast<std::size_t>(input - 1);
    CBitButton*& b = m_btnMixInput.at(k);
    if (!b) {
        // All sixteen toggles share one place; they are hidden and never take input.
        b = MakeButton(kMixToggles[k].id, kMixInputPlace);
        b->hide();
        b->setEnabled(false);
        ApplyMixInputFaces(k);
    }
    return *b;
}

void COutRoute_Dlg::EnablePositionButton(int enable) {
    m_btnPosition->setEnabled(enable != 0);
}

void COutRoute_Dlg::ApplyLanguage() {
    // Reads the global language, then updates the background, link faces, polarity faces, level
    // edit text and position caption.
    const int chinese = g_bChinese ? 1 : 0;
    SetBackground(chinese ? kBackgroundChinese : kBackgroundEnglish);
    ShowLinkFaces();
    SetLanguage(chinese);
    m_editLevel->UpdateLanguage();
    ShowPositionName();
}

void COutRoute_Dlg::ShowLinkFaces() {
    const bool chinese = g_bChinese != 0;
    const int plain = chinese ? kLinkPlainChinese : kLinkPlainEnglish;
    const auto& faces = chinese ? kLinkFaceChinese : kLinkFaceEnglish;
    // The group is read through load(), as an atomic value; a strip with no valid index shows the
    // plain faces.
    const int group = IsOutput(m_nIndex) ? g_nLinkGroup[static_cast<std::size_t>(m_nIndex)].load()
                                         : 0;
    // Ids 1..12 and the link button's slot ids name a slot; 0, an index id
    // of the whole-link reset and a member mask have no face of their own.
    int slot = SlotOfLinkId(group);
    if (group >= 1 && group <= 12) {
        slot = group - 1;
    }
    const int checked = slot >= 0 ? faces[static_cast<std::size_t>(slot)] : plain;
    // Unchecked states always show the plain face; only the checked states show the group's face.
    m_btnLink->SetBitmaps(plain, plain, plain, checked, checked, checked);
}

void COutRoute_Dlg::Reload() {
    // Does nothing before Attach has given the strip its data.
    if (!m_pOutData) {
        return;
    }
    int level = 0;
    int delay = 0;
    int angle = 0;
    int on = 0;
    int phase = 0;
    std::array<int, kMixInputs> mix{};
    {
        // The lock is held only while the values are copied out; the controls are set after it is
        // released, so their handlers never run under the model lock.
        std::lock_guard lock(g_ModelMutex);
        level = m_pOutData->GetEffectiveGain();
        delay = m_pOutData->GetDelay();
        // Only the low byte of the attack value is used as the angle, e.g. 0x1234 gives 0x34,
        // which is 52.
        angle = m_pOutData->GetAttack() & 0xFF;
        on = m_pOutData->GetOn();
        phase = m_pOutData->GetPhase();
        for (int k = 1; k <= kMixInputs; ++k) {
            mix[static_cast<std::size_t>(k - 1)] = m_pOutData->GetMixIn(k);
        }
    }
    // Declared before any setter so that the whole load falls inside its scope.
    LoadScope load;
    ShowPositionName();
    SetLevel(level);
    SetDelay(delay);
    SetPhaseAngle(angle);
    SetOn(on);
    SetPolarity(phase);
    for (int k = 1; k <= kMixInputs; ++k) {
        SetMixInput(k, mix[static_cast<std::size_t>(k - 1)]);
    }
}

void COutRoute_Dlg::ReloadPhase() {
    if (!m_pOutData) {
        return;
    }
    int angle = 0;
    int phase = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        angle = m_pOutData->GetAttack();
        phase = m_pOutData->GetPhase();
    }
    LoadScope load;
    SetPhaseAngle(angle);
    SetPolarity(phase);
}

// Each case updates the strip's own state or controls first and then posts the new value, so the
// owner always gets what the strip now shows.
void COutRoute_Dlg::OnCommand(int id) {
    switch (id) {
        case kOnId:
            // The on and polarity buttons toggle the strip's state and post the new 0 or 1, not
            // the old one.
            m_bOn = m_bOn ? 0 : 1;
            ApplyOnFaces();
            Post(WM_STRIP_MUTE, m_bOn);
            return;
        case kPolarityId:
            m_bPhase = m_bPhase ? 0 : 1;
            ApplyPolarityFaces();
            Post(WM_STRIP_POLARITY, m_bPhase);
            return;
        case kSelectId:
            Post(WM_STRIP_SELECT, 0);
            return;
        case kPositionId:
            OnPositionButton();
            return;
        case kLevelEditId:
        case kLevelSpinId:
            // The edit and the spin both post the spin's buddy value, keep the slider in step and
            // mark the output as edited.
            m_nLevel = m_spinLevel->GetBuddyValue();
            m_sliderLevel->SetValue(m_nLevel);
            Post(WM_STRIP_LEVEL, m_nLevel);
            MarkEdited();
            return;
        case kDelayEditId: {
            // A typed delay updates m_nDelay through SetDelay before it is posted; a spin step
            // only posts its buddy value.
            const int value = m_editDelay->GetValue();
            SetDelay(value);
            Post(WM_STRIP_DELAY, value);
            return;
        }
        case kDelaySpinId:
            Post(WM_STRIP_DELAY, m_spinDelay->GetBuddyValue());
            return;
        case kPhaseAngleEditId: {
            const int value = m_editPhaseAngle->GetValue();
            SetPhaseAngle(value);
            Post(WM_STRIP_PHASE_ANGLE, value);
            return;
        }
        case kPhaseAngleSpinId:
            Post(WM_STRIP_PHASE_ANGLE, m_spinPhaseAngle->GetBuddyValue());
            return;
        default:
            break;
    }
    // Any id not handled above may be a mix toggle; ids that match none are ignored.
    if (const int input = MixInputOf(id)) {
        OnMixInputButton(input);
    }
}

// Only the fader posts a level, but any slider id marks the output as edited. On release the focus
// moves to the level edit. Always returns 1.
std::intptr_t COutRoute_Dlg::OnSlider(bool released, int id) {
    if (id == kFaderId) {
        m_nLevel = m_sliderLevel->GetValue();
        m_spinLevel->SetPos(m_nLevel);
        if (released) {
            m_editLevel->setFocus(Qt::OtherFocusReason);
        }
        Post(WM_STRIP_LEVEL, m_nLevel);
    }
    MarkEdited();
    return 1;
}

void COutRoute_Dlg::OnMixInputButton(int input) {
    // Inverts the stored state; input 3 posts WM_STRIP_MIX_INPUT_FIRST + 2 with the new state.
    const int state = MixInput(input) ? 0 : 1;
    SetMixInput(input, state);
    Post(WM_STRIP_MIX_INPUT_FIRST + static_cast<std::uint32_t>(input - 1), state);
}

void COutRoute_Dlg::OnPositionButton() {
    // A disabled position button, or a strip with no valid index, opens no menu.
    if (!IsOutput(m_nIndex) || !m_btnPosition->isEnabled()) {
        return;
    }
    const std::size_t k = static_cast<std::size_t>(m_nIndex);
    // What this output could choose if it left its position: the position
    // given up for a moment and the table copied. The table then gets its
    // 43 bytes back as they were (taking the position again gives the same
    // bytes, unless the map breaks the position rules, as a device's may).
    const SpeakerPosTable before = g_SpkPosTable;
    const int cur = g_OutSpkPos[k];
    Spk_Pos_Release(cur, m_nIndex);
    g_OutSpkPos[k] = 0;
    Spk_Pos_Take(0);
    m_PosSnapshot = g_SpkPosTable;
    g_SpkPosTable = before;
    // The snapshot shows the freed table with this output's current code put back into its own
    // entry, and the menu is built from that snapshot.
    m_PosSnapshot.output[k] = static_cast<std::uint8_t>(cur);
    UpdatePositionMenu(g_menuSpeakerPos, m_PosSnapshot, m_nIndex);

    // The menu opens 2 pixels below the button's bottom-left corner.
    const QPoint at = m_btnPosition->mapToGlobal(QPoint(0, m_btnPosition->height() + 2));
    const int id = Ask::Current().TrackMenu(g_menuSpeakerPos, at.x(), at.y());
    // Menu ids are mapped to speaker codes by subtracting the base; a cancelled menu or any other
    // id does nothing.
    if (id >= kSpkMenuIdBase && id < kSpkMenuIdBase + kSpkCodeCount) {
        OnPositionCommand(id - kSpkMenuIdBase);
    }
}

void COutRoute_Dlg::OnPositionCommand(int code) {
    if (!IsOutput(m_nIndex) || code < 0 || code >= kSpkCodeCount) {
        return;
    }
    // Choosing the position the output already has posts nothing.
    if (g_OutSpkPos[static_cast<std::size_t>(m_nIndex)] != code) {
        Post(WM_STRIP_POSITION, code);
    }
}

int COutRoute_Dlg::IsLinkChecked() const {
    return m_btnLink->GetCheck();
}

void COutRoute_Dlg::OnLinkGroup(std::intptr_t kind) {
    if (kind != WM_LBUTTONDOWN && kind != WM_LBUTTONDBLCLK && kind != WM_RBUTTONDOWN) {
        return;
    }
    const int checked = IsLinkChecked();
    // A right press acts only while the link button is checked.
    if (kind == WM_RBUTTONDOWN && !checked) {
        return;
    }
    if (kind != WM_RBUTTONDOWN) {
        const bool twice = kind == WM_LBUTTONDBLCLK;
        // A single left click records kind 1 and a double click kind 2; a right press leaves both
        // fields unchanged.
        m_nLinkClickKind = twice ? 2 : 1;
        m_nLinkDoubleClick = twice ? 1 : 0;
    }
    if (!m_pView || !IsOutput(m_nIndex)) {
        return;
    }
    // The strip logic decides the new check state, and the faces are then redrawn to match it.
    m_btnLink->SetCheck(m_pView->StripLogic().OnLinkGroup(m_nIndex, static_cast<int>(kind), checked));
    ShowLinkFaces();
}

void COutRoute_Dlg::OnLinkGroupMenu(int command) {
    if (!m_pView || !IsOutput(m_nIndex)) {
        return;
    }
    // Leaving and dissolving go straight to the strip logic. Making or joining a group opens the
    // group dialog, but only for outputs below CJoDeSet_Dlg::kChannels; any other command is
    // ignored.
    if (command == kCmdLeaveLinkGroup || command == kCmdDissolveLinkGroup) {
        m_pView->StripLogic().OnLinkGroupMenu(m_nIndex, command);
        return;
    }
    if ((command != kCmdNewLinkGroup && command != kCmdJoinLinkGroup) ||
        m_nIndex >= CJoDeSet_Dlg::kChannels) {
        return;
    }
    CJoDeSet_Dlg dialog;
    dialog.m_pOwnerStrip = this;
    dialog.m_bNewGroup = command == kCmdNewLinkGroup ? 1 : 0;
    dialog.m_bJoinGroup = command == kCmdJoinLinkGroup ? 1 : 0;
    dialog.m_nCurOutput = m_nIndex;
    dialog.m_nLinkGroupNumber = m_nLinkGroupNumber;
    if (dialog.m_bNewGroup) {
        // The member mask is passed only when making a new group.
        dialog.m_nMemberMask = m_nMemberMask;
    }
    dialog.SetPage(&m_pView->StripLogic(), m_pView->OutputPageTarget());
    // Blocks until the group dialog closes; the dialog reaches the page through the strip logic
    // and target given in SetPage.
    RunModal(dialog);
}

void COutRoute_Dlg::ApplyOnFaces() {
    SetFaces(*m_btnOn, m_bOn ? kOnFaces : kOffFaces);
}

void COutRoute_Dlg::ApplyPolarityFaces() {
    // Picks the faces by language and polarity, e.g. English and inverted gives 4373, 4374, 4370.
    SetFaces(*m_btnPolarity, kPolarityFaces[m_bChinese ? 1 : 0][m_bPhase ? 1 : 0]);
}

// Every report carries the strip's index as its first parameter; with no owner the report is
// dropped.
void COutRoute_Dlg::Post(std::uint32_t msg, std::intptr_t value) {
    if (m_pOwner) {
        m_pOwner->PostMessage(msg, m_nIndex, value);
    }
}

void COutRoute_Dlg::MarkEdited() {
    // Only a strip with a view and a valid index can mark its output as edited.
    if (m_pView && IsOutput(m_nIndex)) {
        m_pView->MarkOutputEdited(m_nIndex);
    }
}

void COutRoute_Dlg::paintEvent(QPaintEvent*) {
    // The current background is fetched by id on each paint, so only the image last given to
    // SetBackground is drawn.
    QPainter(this).drawPixmap(0, 0, ResourceStore::Instance().Bitmap(m_nBackground));
}

bool COutRoute_Dlg::eventFilter(QObject* watched, QEvent* event) {
    // The focused edit commits; the event still goes on to it.
    TakeFocusToCommit(*this, *event);
    return QWidget::eventFilter(watched, event);
}

// Qt's Tab chain moves no focus on the strip.
bool COutRoute_Dlg::focusNextPrevChild(bool) {
    return true;
}
