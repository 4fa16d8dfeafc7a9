// The level and delay page: its controls, set-up, loads, language and
// paint. The handlers live in Level_Delay_DlgLevels.cpp (master, inputs,
// outputs, sources, selection), Level_Delay_DlgDelays.cpp (the delay side)
// and Level_Delay_DlgKeys.cpp (keys and the field walk).
#include "pages/output/Level_Delay_Dlg.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <mutex>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/ControlMessages.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SLamp.h"
#include "controls/SpinBtn.h"
#include "image/ModelMutex.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/ModelGlobals.h"
#include "model/Music_InData.h"
#include "pages/output/InputPageTarget.h"
#include "pages/output/OutputMessages.h"
#include "pages/output/TypingLimit.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ResourceStore.h"

// Starts at 1, the first of the three units. SetupDelaySide clamps it to 1..3 before it maps it to
// a kind, so a value outside that range still picks a valid kind.
int g_nDelayUnit = 1;

// The order of the keyboard walk and the list of wells that paintEvent draws: the master edit, the
// six input edits, delay edits 6000 to 6014, then the eight output edits (1 + 6 + 15 + 8 = 30).
// paintEvent dereferences Control(id) for each entry, so every id here must be one that Control
// resolves.
const std::array<int, CLevel_Delay_Dlg::kFieldOrderSize> CLevel_Delay_Dlg::kFieldOrder = {
    2568, 3000, 3001, 3002, 3003, 3004, 3005, 6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007,
    6008, 6009, 6010, 6011, 6012, 6013, 6014, 3030, 3031, 3032, 3033, 3034, 3035, 3036, 3037,
};

namespace {

// Template 522's places, in its dialog units.
constexpr int kInputEditX[] = {352, 431, 510, 589, 668, 747};
constexpr int kInputFaderX[] = {354, 433, 512, 591, 670, 750};
// One entry per output column, indexed by k in CreateLevelSide. The on and phase keys take
// kOutputButtonX, while the edit, picture, no-position key and lamp take kOutputEditX.
constexpr int kOutputEditX[] = {322, 384, 447, 510, 572, 635, 697, 760};
constexpr int kOutputFaderX[] = {321, 383, 446, 509, 571, 634, 696, 759};
constexpr int kOutputButtonX[] = {321, 384, 447, 510, 572, 635, 697, 760};
// Y places in dialog units. Units().X, Y and MapRect turn them into pixels.
constexpr int kLevelRowY = 91;
constexpr int kInputFaderY = 12;
constexpr int kSourceRowY = 105;
constexpr int kOutputEditY = 264;
constexpr int kOutputFaderY = 147;
constexpr int kOnRowY = 279;
constexpr int kPhaseRowY = 297;
constexpr int kPictureRowY = 325;
constexpr int kNoPositionRowY = 315;
constexpr int kLampRowY = 349;
// One row per delay-unit key, indexed by unit - 1.
constexpr int kUnitRowY[] = {323, 335, 347};

// Typed characters: levels, delays.
constexpr int kLevelCharacters = 6;
// The character limit handed to TypingLimit, the validator of each delay edit. Level edits take
// kLevelCharacters instead.
constexpr int kDelayCharacters = 10;

// Images.
constexpr int kBackgroundEnglish = 523;
// paintEvent draws this or kBackgroundEnglish at 0,0, chosen by g_bChinese.
constexpr int kBackgroundChinese = 7030;
constexpr int kMasterChannel = 357;
constexpr int kMasterThumb = 358;
constexpr int kActiveThumb = 282;
constexpr int kInputChannel = 388;
constexpr int kInputThumb = 387;
constexpr int kOutputChannel = 539;
constexpr int kOutputThumb = 538;
// The view's picture of linked outputs: the page's template names an image
// that is another page's key.
constexpr int kLinkPicture = 1274;
// This is the same id as kPictureEnglish + 0. In English, an output with code 0 would therefore
// show the same image through its picture as through its no-position key.
constexpr int kNoPositionPicture = 4200;
// ShowPicture adds the output's code to this base: code 3 in English gives 4203, and in Chinese
// 4230 + 3 = 4233.
constexpr int kPictureEnglish = 4200;  // + code
constexpr int kPictureChinese = 4230;  // + code
// Handed in order to SetBitmaps as the six faces of every output's on key.
constexpr std::array<int, 6> kOnFaces = {529, 530, 531, 526, 527, 528};
constexpr std::array<int, 2> kOnDisabled = {4376, 4377};
constexpr std::array<int, 6> kMasterOnEnglish = {4890, 4891, 4892, 4893, 4894, 4895};
constexpr std::array<int, 6> kMasterOnChinese = {4900, 4901, 4902, 4903, 4904, 4905};
// SetPhaseFaces takes first..first+5 as faces and first+8, first+9 as disabled faces. From 4370
// that gives 4370–4375 and 4378, 4379.
constexpr int kPhaseEnglish = 4370;  // six faces from here; disabled + 8, + 9
constexpr int kPhaseChinese = 4380;
// In ApplyLanguage unit key u takes first = base + 3u, then first+1, then first+2 four times. In
// English, the second unit (u = 1) starts at 4323.
constexpr int kUnitEnglish = 4320;  // three faces per unit
constexpr int kUnitChinese = 4330;
// The four faces of the step button that SetupDelaySide gives each delay edit.
constexpr std::array<int, 4> kStepStrip = {800, 801, 802, 803};
// Fill of the rounded well that paintEvent draws under each shown edit.
const QColor kWell(0x0E, 0x10, 0x13);

// Passes the six ids to SetBitmaps in array order.
void SetSixFaces(CBitButton& button, const std::array<int, 6>& ids) {
    button.SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
}

void SetPhaseFaces(CBitButton& button, int first) {
    button.SetBitmaps(first, first + 1, first + 2, first + 3, first + 4, first + 5);
    button.SetDisabledBitmaps(first + 8, first + 9);
}

// The model's values a load shows, copied under the model mutex.
struct Snapshot {
    // Built from bytes 0 and 1 of g_MasterBlock, low byte first: bytes 0x10 and 0x01 give 16 + 256
    // = 272.
    int master = 0;
    int masterOn = 0;
    // An input for which the model returns null keeps 0.
    std::array<int, CLevel_Delay_Dlg::kMusicInputs> inputs{};
    std::array<int, CLevel_Delay_Dlg::kOutputColumns> gains{};
    std::array<int, CLevel_Delay_Dlg::kOutputColumns> on{};
    std::array<int, CLevel_Delay_Dlg::kOutputColumns> phase{};
    // Delays cover all twelve outputs; gains, on and phase cover only the first eight, the columns
    // the page shows.
    std::array<int, CLevel_Delay_Dlg::kOutputs> delays{};
};

// Holds g_ModelMutex for the whole copy, so every value in the snapshot comes from the same
// moment.
Snapshot ReadModel(CKTV_Data& model) {
    Snapshot s;
    std::lock_guard lock(g_ModelMutex);
    s.master = g_MasterBlock[0] | (g_MasterBlock[1] << 8);
    s.masterOn = g_MasterBlock[6];
    for (int k = 0; k < CLevel_Delay_Dlg::kMusicInputs; ++k) {
        if (CMusic_InData* input = model.GetMusicData(k)) {
            s.inputs[static_cast<std::size_t>(k)] = input->GetEffectiveGain();
        }
    }
    for (int k = 0; k < CLevel_Delay_Dlg::kOutputs; ++k) {
        const CKTV_OutData* out = model.GetOutData(k);
        const auto i = static_cast<std::size_t>(k);
        s.delays[i] = out->GetDelay();
        // Outputs 8 to 11 have no column, so they contribute only their delays.
        if (k < CLevel_Delay_Dlg::kOutputColumns) {
            s.gains[i] = out->GetEffectiveGain();
            s.on[i] = out->GetOn();
            s.phase[i] = out->GetPhase();
        }
    }
    return s;
}

// A code the position tables know; anything else counts as none.
int KnownCode(int code) {
    return code >= 0 && code < kSpkCodeCount ? code : 0;
}

}  // namespace

const DialogUnits& CLevel_Delay_Dlg::Units() {
    // A function-local static, built once on the first call with base units 6 x 14 and the font of
    // DialogUnits(8). Every later call returns the same object.
    static const DialogUnits units(6, 14, DialogUnits(8).Font());
    return units;
}

// Makes the controls, then registers the handlers for their notices. Only the widgets that exist
// at the end of this constructor get the event filter; a child made later needs its own
// installEventFilter call.
CLevel_Delay_Dlg::CLevel_Delay_Dlg(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    setFont(Units().Font());
    // Escape gives the page the focus, so that a typed value commits.
    setFocusPolicy(Qt::ClickFocus);
    CreateControls();
    ConnectMessages();
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

// The controls notify the receiver while they go (an edit commits as it
// loses the focus): they go first, the model untouched by then.
CLevel_Delay_Dlg::~CLevel_Delay_Dlg() {
    // Compares before clearing, so a registration made by another page survives this one's
    // destruction.
    if (g_pLevelDelayPage == &m_receiver) {
        g_pLevelDelayPage = nullptr;
    }
    // Nulling these before the children go means a notice sent while an edit commits on losing
    // focus finds no model to change.
    m_pKTVData = nullptr;
    m_pView = nullptr;
    // Deleting the direct children here, rather than leaving them to QWidget's destructor, keeps
    // m_receiver alive while they notify. Members are destroyed before the base class, and the
    // base class is what would delete the children.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// The order matters: OnInitDialog sets the controls up, ApplyLanguage then replaces their faces
// with those of the current language, and Refresh loads the values last. Refresh does nothing when
// model is null.
void CLevel_Delay_Dlg::Create(QWidget* parent, CKTV_Data* model, LevelDelayPageView* view) {
    setParent(parent);
    m_pKTVData = model;
    m_pView = view;
    OnInitDialog();
    ApplyLanguage();
    Refresh();
}

CBitButton* CLevel_Delay_Dlg::MakeButton(int id, const QRect& place) {
    // Every button made here notifies m_receiver with its own id, which ConnectMessages
    // dispatches.
    auto* button = new CBitButton(&m_receiver, id, this);
    button->SetFitToImage(false);
    button->setGeometry(place);
    // A press takes the focus, so that a typed value commits before the key acts.
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

// Both sides only make and place the controls. Ranges, images and links come later, in
// SetupControls.
void CLevel_Delay_Dlg::CreateControls() {
    CreateLevelSide();
    CreateDelaySide();
}

void CLevel_Delay_Dlg::CreateLevelSide() {
    const DialogUnits& u = Units();
    m_masterEdit = new CNumEdit(&m_receiver, kMasterEditId, this);
    m_masterEdit->setGeometry(u.MapRect(231, kLevelRowY, 42, 10));
    // Made without a place; it is hidden at the end of CreateLevelSide, like every level spin.
    m_masterSpin = new CNumSpin(&m_receiver, kMasterSpinId, this);
    m_masterFader = new CBitmapSlider(&m_receiver, kMasterFaderId, this);
    m_masterFader->move(u.X(234), u.Y(kInputFaderY));
    m_masterOn = MakeButton(kMasterOnId, u.MapRect(216, kSourceRowY, 19, 10));
    m_linkIndicator = new QLabel(this);
    m_linkIndicator->setGeometry(u.MapRect(355, 134, 20, 7));
    m_linkIndicator->setAlignment(Qt::AlignCenter);

    for (int k = 0; k < kInputColumns; ++k) {
        InputColumn& c = m_inputs[Index(k)];
        c.edit = new CNumEdit(&m_receiver, kInputEditId + k, this);
        c.edit->setGeometry(u.MapRect(kInputEditX[k], kLevelRowY, 42, 10));
        c.spin = new CNumSpin(&m_receiver, kInputSpinId + k, this);
        c.fader = new CBitmapSlider(&m_receiver, kInputFaderId + k, this);
        c.fader->move(u.X(kInputFaderX[k]), u.Y(kInputFaderY));
        // The last source key is 63 units wide, the others 42. Its x is 335 + 80 × 5 = 735.
        const int width = k == kInputColumns - 1 ? 63 : 42;
        c.source = MakeButton(kSourceButtonId + k, u.MapRect(335 + 80 * k, kSourceRowY, width, 10));
    }
    for (int k = 0; k < kOutputColumns; ++k) {
        OutputColumn& c = m_outputs[Index(k)];
        // This x also places the picture, the no-position key and the lamp (x + 1).
        const int x = kOutputEditX[k];
        c.edit = new CNumEdit(&m_receiver, kOutputEditId + k, this);
        c.edit->setGeometry(u.MapRect(x, kOutputEditY, 40, 10));
        c.spin = new CNumSpin(&m_receiver, kOutputSpinId + k, this);
        c.fader = new CBitmapSlider(&m_receiver, kOutputFaderId + k, this);
        c.fader->move(u.X(kOutputFaderX[k]), u.Y(kOutputFaderY));
        c.on = MakeButton(kOnButtonId + k, u.MapRect(kOutputButtonX[k], kOnRowY, 40, 14));
        c.phase = MakeButton(kPhaseButtonId + k, u.MapRect(kOutputButtonX[k], kPhaseRowY, 40, 14));
        c.picture = MakeButton(kPictureId + k, u.MapRect(x, kPictureRowY, 40, 14));
        // Both stay disabled. What they show is their disabled face, which ShowPicture and
        // SetupLevelSide set.
        c.picture->setEnabled(false);
        c.noPosition = MakeButton(kNoPositionId + k, u.MapRect(x, kNoPositionRowY, 40, 14));
        c.noPosition->setEnabled(false);
        c.lamp = new CSLamp(this);
        c.lamp->setGeometry(u.MapRect(x + 1, kLampRowY, 40, 8));
    }
    // The spins are never shown. Refresh writes values into them through SetPos, and their buddy
    // edits and linked faders display those values.
    m_masterSpin->hide();
    for (const InputColumn& c : m_inputs) {
        c.spin->hide();
    }
    for (const OutputColumn& c : m_outputs) {
        c.spin->hide();
    }
}

// Every delay edit and key starts hidden; RefreshDelays shows the ones that a placed output uses.
void CLevel_Delay_Dlg::CreateDelaySide() {
    const DialogUnits& u = Units();
    for (int j = 0; j < kDelayFields; ++j) {
        DelayField& f = m_fields[Index(j)];
        // Each field's top-left corner comes from kDelayFieldCorners in template units; every
        // field is 44 x 10.
        const TemplateCorner corner = kDelayFieldCorners[Index(j)];
        f.edit = new CNumEdit(&m_receiver, kDelayEditId + j, this);
        f.edit->setGeometry(u.MapRect(corner.x, corner.y, 44, 10));
        f.edit->hide();
        f.spin = new CNumSpin(&m_receiver, kDelaySpinId + j, this);
        f.spin->hide();
    }
    for (int b = 0; b < kSpeakerButtons; ++b) {
        auto* button = new CBtnPng(&m_receiver, kSpeakerButtonId + b, this);
        button->setFocusPolicy(Qt::ClickFocus);
        button->hide();
        m_speakers[Index(b)] = button;
    }
    // Codes run from 1 to kSpeakerButtons, code 0 being none. Each code's place names the key it
    // moves, so the order of the keys need not follow the order of the codes.
    for (int code = 1; code <= kSpeakerButtons; ++code) {
        const DelayPlace* place = DelayPlaceOf(code);
        m_speakers[Index(place->button)]->move(u.X(place->corner.x), u.Y(place->corner.y));
    }
    // Family keys take their own ids from the table, not a base + n; ConnectMessages finds them
    // through FamilyOfButton.
    for (int n = 0; n < kFamilyButtons; ++n) {
        const FamilyButton& spec = kFamilyButtonTable[Index(n)];
        auto* button = new CBtnPng(&m_receiver, spec.id, this);
        button->move(u.X(spec.corner.x), u.Y(spec.corner.y));
        button->setFocusPolicy(Qt::ClickFocus);
        button->hide();
        m_familyButtons[Index(n)] = button;
    }
    // Unit keys 1 to 3 take ids kUnitButtonId to kUnitButtonId + 2, stacked at x 231.
    for (int unit = 1; unit <= 3; ++unit) {
        m_units[Index(unit - 1)] =
            MakeButton(kUnitButtonId + unit - 1, u.MapRect(231, kUnitRowY[unit - 1], 50, 9));
    }
}

void CLevel_Delay_Dlg::ConnectMessages() {
    // Narrows the intptr_t that carries a control id back to int.
    const auto id = [](std::intptr_t w) { return static_cast<int>(w); };
    // wParam is the id of the control that sent the notice, and each range maps it to a column,
    // field or key. For example, 3043 falls in the output spin range and calls OnOutputLevel(3).
    m_receiver.OnMessage(WM_COMMAND, [this, id](std::intptr_t w, std::intptr_t) {
        const int c = id(w);
        if (c == kMasterOnId) {
            OnMasterOn();
        } else if (c == kMasterEditId || c == kMasterSpinId) {
            OnMasterLevel();
        } else if (c >= kInputEditId && c < kInputEditId + kInputColumns) {
            OnInputLevel(c - kInputEditId);
        } else if (c >= kInputSpinId && c < kInputSpinId + kInputColumns) {
            OnInputLevel(c - kInputSpinId);
        } else if (c >= kOutputEditId && c < kOutputEditId + kOutputColumns) {
            OnOutputLevel(c - kOutputEditId);
        } else if (c >= kOutputSpinId && c < kOutputSpinId + kOutputColumns) {
            OnOutputLevel(c - kOutputSpinId);
        } else if (c >= kOnButtonId && c < kOnButtonId + kOutputColumns) {
            OnOutputOn(c - kOnButtonId);
        } else if (c >= kPhaseButtonId && c < kPhaseButtonId + kOutputColumns) {
            OnOutputPhase(c - kPhaseButtonId);
        } else if (c >= kSourceButtonId && c < kSourceButtonId + kInputColumns) {
            OnInputSource(c - kSourceButtonId);
        } else if (c >= kDelayEditId && c < kDelayEditId + kDelayFields) {
            OnDelayField(c - kDelayEditId);
        } else if (c >= kDelaySpinId && c < kDelaySpinId + kDelayFields) {
            OnDelayField(c - kDelaySpinId);
        } else if (c >= kSpeakerButtonId && c < kSpeakerButtonId + kSpeakerButtons) {
            OnSpeakerButton(c - kSpeakerButtonId);
        } else if (c >= kUnitButtonId && c < kUnitButtonId + 3) {
            // Adds 1 so the handler gets unit 1 to 3: id kUnitButtonId + 1 gives unit 2.
            OnUnitButton(c - kUnitButtonId + 1);
        } else if (const DelayFamily family = FamilyOfButton(c); family != DelayFamily::kNone) {
            OnFamilyLink(family);
        }
    });
    // Faders do not send WM_COMMAND. Both slider notices carry the fader id in wParam, and the
    // flag tells a finished move (true) from one in progress (false).
    m_receiver.OnMessage(WM_SLIDER_MOVED, [this, id](std::intptr_t w, std::intptr_t) {
        OnSliderMoved(id(w), true);
    });
    m_receiver.OnMessage(WM_SLIDER_MOVING, [this, id](std::intptr_t w, std::intptr_t) {
        OnSliderMoved(id(w), false);
    });
    // This notice carries the control id in lParam rather than wParam.
    m_receiver.OnMessage(WM_CTRL_MOUSEMOVE,
                         [this, id](std::intptr_t, std::intptr_t l) { OnCtrlMouseMove(id(l)); });
    m_receiver.OnMessage(WM_FIELD_STEP,
                         [this, id](std::intptr_t w, std::intptr_t l) { OnFieldStep(id(w), l); });
    m_receiver.OnMessage(WM_INPUT_MODE_SYNC,
                         [this](std::intptr_t w, std::intptr_t l) { OnInputSourceSync(w, l); });
    m_receiver.OnMessage(WM_SOURCE_RECHECK,
                         [this](std::intptr_t, std::intptr_t l) { OnSourceRecheck(l); });
    m_receiver.OnMessage(WM_DELAY_SPIN_STEP, [this, id](std::intptr_t w, std::intptr_t l) {
        OnDelaySpinStep(id(w), id(l));
    });
}

void CLevel_Delay_Dlg::OnInitDialog() {
    // Registered first, so the page receives messages that are sent to it while set-up runs.
    g_pLevelDelayPage = &m_receiver;
    SetupControls();
    ClearLamps();
    // Gives the focus to the master edit, the start of kFieldOrder.
    m_masterEdit->setFocus(Qt::OtherFocusReason);
}

void CLevel_Delay_Dlg::SetupControls() {
    // Stays hidden until Refresh shows it while g_bLinkActive is nonzero.
    m_linkIndicator->hide();
    // Scales the picture into a side x side square, the label's height, keeping its aspect ratio.
    const int side = m_linkIndicator->height();
    m_linkIndicator->setPixmap(ResourceStore::Instance().Bitmap(kLinkPicture).scaled(
        side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    SetupLevelSide();
    SetupDelaySide();
}

// Each spin takes its edit as buddy and its range before the edit takes its
// kind: the level spins step plainly, in raw units.
void CLevel_Delay_Dlg::SetupLevelSide() {
    // Every level column shares this set-up. The master takes scale 1.0 and kGainDb; each input
    // and output column takes 0.1 and kLevel, all with offset 60.0.
    const auto level = [](CNumSpin& spin, CNumEdit& edit, CBitmapSlider& fader, int maximum,
                          double scale, ValueKind kind) {
        spin.SetBuddy(&edit);
        spin.SetRange(0, maximum);
        edit.SetScale(scale);
        edit.SetOffset(60.0);
        edit.SetKind(kind, "");
        // The validator has the edit as its parent, so it goes when the edit goes.
        edit.setValidator(new TypingLimit(kLevelCharacters, &edit));
        edit.setAlignment(Qt::AlignCenter);
        edit.SetLinkedSlider(&fader);
    };
    // The fader range 0..maximum matches the spin range set through level(), which is why Refresh
    // clamps only the fader's value.
    const auto fader = [](CBitmapSlider& f, CNumEdit& edit, int channel, int thumb, int maximum) {
        f.SetBitmapChannel(channel, channel, false);
        f.SetBitmapThumb(thumb, kActiveThumb, true, kKeyFromPixel, 0, 0);
        f.SetRange(0, maximum, false);
        f.SetLinkedEdit(&edit);
        f.SetMoveNotify(true);
    };
    level(*m_masterSpin, *m_masterEdit, *m_masterFader, kMaxMaster, 1.0, ValueKind::kGainDb);
    m_masterOn->SetMoveNotify(1);
    fader(*m_masterFader, *m_masterEdit, kMasterChannel, kMasterThumb, kMaxMaster);
    m_masterFader->SetMargin(33, 10, 1, 7);

    for (int k = 0; k < kInputColumns; ++k) {
        const InputColumn& c = m_inputs[Index(k)];
        level(*c.spin, *c.edit, *c.fader, kMaxLevel, 0.1, ValueKind::kLevel);
        fader(*c.fader, *c.edit, kInputChannel, kInputThumb, kMaxLevel);
        c.fader->SetMargin(38, 0, 1, 2);
        // Sets the English faces; ApplyLanguage then sets those of the current language with the
        // same pattern. Column 2 gets 4812, 4822, then 4832 four times.
        c.source->SetBitmaps(4810 + k, 4820 + k, 4830 + k, 4830 + k, 4830 + k, 4830 + k);
        c.source->SetMoveNotify(1);
    }
    for (int k = 0; k < kOutputColumns; ++k) {
        const OutputColumn& c = m_outputs[Index(k)];
        level(*c.spin, *c.edit, *c.fader, kMaxLevel, 0.1, ValueKind::kLevel);
        fader(*c.fader, *c.edit, kOutputChannel, kOutputThumb, kMaxLevel);
        c.fader->SetMargin(35, 4, 1, 4);
        SetSixFaces(*c.on, kOnFaces);
        c.on->SetDisabledBitmaps(kOnDisabled[0], kOnDisabled[1]);
        c.on->SetMoveNotify(1);
        // English faces until ApplyLanguage replaces them.
        SetPhaseFaces(*c.phase, kPhaseEnglish);
        c.phase->SetMoveNotify(1);
        c.lamp->InitLayout();
        // Both disabled faces are the same no-position picture, which is the only thing this
        // disabled key shows.
        c.noPosition->SetDisabledBitmaps(kNoPositionPicture, kNoPositionPicture);
    }
}

void CLevel_Delay_Dlg::SetupDelaySide() {
    for (int code = 1; code <= kSpeakerButtons; ++code) {
        const DelayPlace* place = DelayPlaceOf(code);
        CBtnPng& button = *m_speakers[Index(place->button)];
        // The checked state uses the pressed image for all three looks, so a selected speaker key
        // looks pressed.
        const auto& [normal, hover, pressed] = place->images;
        button.LoadPngImages(normal, hover, pressed);
        button.LoadCheckedPngImages(pressed, pressed, pressed);
        button.SetMoveNotify(1);
    }
    for (int n = 0; n < kFamilyButtons; ++n) {
        const std::array<int, 6>& ids = kFamilyButtonTable[Index(n)].images;
        // The first three ids are the unchecked looks; the last three are the checked ones.
        m_familyButtons[Index(n)]->LoadPngImages(ids[0], ids[1], ids[2]);
        m_familyButtons[Index(n)]->LoadCheckedPngImages(ids[3], ids[4], ids[5]);
    }
    // Maps unit 1..3 to kind 0..2: unit 2 gives kind 1, and a stray 7 is clamped to 3 and gives
    // kind 2.
    const auto kind = static_cast<ValueKind>(std::clamp(g_nDelayUnit, 1, 3) - 1);
    for (int j = 0; j < kDelayFields; ++j) {
        const DelayField& f = m_fields[Index(j)];
        // The edit must make its step button first: the SetBitmaps and AttachStepButton calls
        // below both use SpinButton().
        f.edit->CreateSpinButton(kStepButtonId + j);
        f.edit->SpinButton()->SetBitmaps(kStepStrip[0], kStepStrip[1], kStepStrip[2],
                                         kStepStrip[3]);
        f.spin->AttachStepButton(f.edit->SpinButton());
        f.spin->SetBuddy(f.edit);
        // Delays range from 0 to kMaxDelay (960) in raw units.
        f.spin->SetRange(0, kMaxDelay);
        f.spin->SetSpinKind(CNumSpin::kDelaySpin);
        f.edit->SetKind(kind, "");
        f.edit->setValidator(new TypingLimit(kDelayCharacters, f.edit));
        f.edit->setAlignment(Qt::AlignCenter);
        // Each field shows 0 until RefreshDelays writes the delay of the output placed on it.
        f.edit->SetValue(0);
    }
}

// One load: the model's values copied under its mutex and shown without it;
// values outside their controls' ranges show limited (faders too) and give
// one box after the load.
void CLevel_Delay_Dlg::Refresh() {
    // Before Create supplies a model, a load does nothing.
    if (!m_pKTVData) {
        return;
    }
    // The controls are written after the lock is released, so any notice they raise while loading
    // runs without g_ModelMutex held.
    const Snapshot s = ReadModel(*m_pKTVData);
    std::array<int, kOutputs> codes{};
    for (int i = 0; i < kOutputs; ++i) {
        codes[Index(i)] = KnownCode(g_OutSpkPos[Index(i)]);
    }
    // The scope spans every load below and ends as Refresh returns.
    LoadScope load;
    // The spin takes the raw value and the fader the clamped one: a master value of 80 puts 80 in
    // the spin and 66 in the fader.
    m_masterSpin->SetPos(s.master);
    m_masterFader->SetValue(std::clamp(s.master, 0, kMaxMaster));
    m_masterOn->SetCheck(s.masterOn);
    m_linkIndicator->setVisible(g_bLinkActive != 0);
    // Only the four music inputs load; columns 5 and 6 keep their values.
    for (int k = 0; k < kMusicInputs; ++k) {
        const InputColumn& c = m_inputs[Index(k)];
        const int v = s.inputs[Index(k)];
        c.spin->SetPos(v);
        c.fader->SetValue(std::clamp(v, 0, kMaxLevel));
        c.spin->setEnabled(true);
        c.fader->Enable(true);
    }
    // Runs after the loop, so it has the last word on which input edits, faders and source keys
    // show.
    ShowInputColumns(g_nCurInputSubMode);
    // Clears the selection on every load; RefreshDelays clears the speaker checks.
    m_nSelected = -1;
    for (int k = 0; k < kOutputColumns; ++k) {
        const OutputColumn& c = m_outputs[Index(k)];
        const int v = s.gains[Index(k)];
        c.spin->SetPos(v);
        c.fader->SetValue(std::clamp(v, 0, kMaxLevel));
        // Every column is shown first; ShowOutputColumns then hides the controls of any column
        // without a position.
        c.edit->ShowEdit(5);
        c.fader->show();
        c.on->ShowWindow(1);
        c.on->SetCheck(s.on[Index(k)]);
        c.phase->ShowWindow(1);
        c.phase->SetCheck(s.phase[Index(k)]);
        ShowPicture(k, codes[Index(k)]);
    }
    ShowOutputColumns(codes);
    // Takes the same codes array as the level side, so both sides agree on which outputs are
    // placed.
    RefreshDelays(codes, s.delays);
    SetSourceButtonImages();
    CheckSourceButtons();
}

// The input columns a layout offers (0 six, 1 five, 2 four; any other four).
// The model has four music inputs: columns 5 and 6 keep their edits and
// faders hidden, and show only their source keys.
void CLevel_Delay_Dlg::ShowInputColumns(int layout) {
    // Layout 1 shows five source keys; layout 7 falls to the last case and shows four.
    const int shown = layout == 0 ? 6 : layout == 1 ? 5 : 4;
    for (int k = 0; k < kInputColumns; ++k) {
        const InputColumn& c = m_inputs[Index(k)];
        const bool music = k < kMusicInputs;
        // Columns 0 to 3 show their edit and fader; 4 and 5 show neither.
        c.edit->ShowEdit(music ? 5 : 0);
        c.fader->setVisible(music);
        // Source keys follow the layout, not kMusicInputs.
        c.source->ShowWindow(k < shown ? 1 : 0);
    }
}

void CLevel_Delay_Dlg::ShowPicture(int k, int code) {
    // The image is set as the disabled faces because the picture key stays disabled.
    const int id = (g_bChinese ? kPictureChinese : kPictureEnglish) + code;
    m_outputs[Index(k)].picture->SetDisabledBitmaps(id, id);
}

// An output without a position shows only its no-position picture; its
// level is loaded all the same.
void CLevel_Delay_Dlg::ShowOutputColumns(const std::array<int, kOutputs>& codes) {
    for (int k = 0; k < kOutputColumns; ++k) {
        const OutputColumn& c = m_outputs[Index(k)];
        // Code 0, from KnownCode, means the output has no position.
        const bool placed = codes[Index(k)] != 0;
        if (!placed) {
            // Hides the edit, fader, on and phase keys of an unplaced column. Its spin still holds
            // the loaded level.
            c.edit->ShowEdit(0);
            c.fader->hide();
            c.on->ShowWindow(0);
            c.phase->ShowWindow(0);
        }
        // A placed column shows its picture and lamp; an unplaced one shows only its no-position
        // key.
        c.picture->ShowWindow(placed ? 1 : 0);
        c.lamp->setVisible(placed);
        c.noPosition->ShowWindow(placed ? 0 : 1);
    }
}

void CLevel_Delay_Dlg::RefreshDelays(const std::array<int, kOutputs>& codes,
                                     const std::array<int, kOutputs>& delays) {
    // A field belongs to no output until an output is placed on it.
    for (const DelayField& f : m_fields) {
        f.edit->ShowEdit(0);
        f.edit->SetReadOnlyMode(0);
        f.spin->SetTag(-1);
    }
    for (CBtnPng* button : m_speakers) {
        button->ShowWindow(0);
        button->SetCheck(0);
    }
    for (int i = 0; i < kOutputs; ++i) {
        // PlaceDelayField records where output i goes in m_places, which the next line reads back.
        PlaceDelayField(codes[Index(i)], i);
        const int field = m_places[Index(i)].field;
        // A field of -1 means the output has no place, and its delay goes nowhere.
        if (field >= 0) {
            m_fields[Index(field)].spin->SetPos(delays[Index(i)]);
        }
    }
    ShowFamilyButtons();
    // Applies the unit last, so it covers the fields just loaded.
    SetDelayUnit(g_nDelayUnit);
}

void CLevel_Delay_Dlg::ApplyLanguage() {
    const bool chinese = g_bChinese != 0;
    m_masterEdit->UpdateLanguage();
    // Only the four music input edits are updated; the other two are never shown.
    for (int k = 0; k < kMusicInputs; ++k) {
        m_inputs[Index(k)].edit->UpdateLanguage();
    }
    // Source faces are base + k, base + 10 + k, and base + 20 + k for the rest. In Chinese, column
    // 0 takes 4850, 4860 and 4870.
    const int source = chinese ? 4850 : 4810;
    for (int k = 0; k < kInputColumns; ++k) {
        const int checked = source + 20 + k;
        m_inputs[Index(k)].source->SetBitmaps(source + k, source + 10 + k, checked, checked,
                                              checked, checked);
    }
    SetSixFaces(*m_masterOn, chinese ? kMasterOnChinese : kMasterOnEnglish);
    for (int k = 0; k < kOutputColumns; ++k) {
        const OutputColumn& c = m_outputs[Index(k)];
        c.edit->UpdateLanguage();
        // Reads the codes straight from g_OutSpkPos, since Refresh keeps no copy of them.
        ShowPicture(k, KnownCode(g_OutSpkPos[Index(k)]));
        SetPhaseFaces(*c.phase, chinese ? kPhaseChinese : kPhaseEnglish);
    }
    const int unit = chinese ? kUnitChinese : kUnitEnglish;
    // In Chinese, unit 3 (u = 2) takes 4336, 4337, then 4338 four times.
    for (int u = 0; u < 3; ++u) {
        const int first = unit + 3 * u;
        m_units[Index(u)]->SetBitmaps(first, first + 1, first + 2, first + 2, first + 2, first + 2);
    }
    for (const DelayField& f : m_fields) {
        f.edit->UpdateLanguage();
    }
    // Repaints so the background of the new language shows.
    update();
}

void CLevel_Delay_Dlg::ClearLamps() {
    for (const OutputColumn& c : m_outputs) {
        c.lamp->Clear();
    }
}

// Nothing calls it: the device status words it would read carry other
// values.
void CLevel_Delay_Dlg::UpdateLamps() {
    // The words are copied under the lock and pushed to the lamps after it is released.
    std::array<int, kOutputColumns> words{};
    {
        std::lock_guard lock(g_ModelMutex);
        for (int k = 0; k < kOutputColumns; ++k) {
            // Column k reads status word 6 + k, so columns 0 to 7 read words 6 to 13.
            words[Index(k)] = g_nDeviceStatus[Index(6 + k)];
        }
    }
    for (int k = 0; k < kOutputColumns; ++k) {
        // Only the low byte reaches the lamp: word 0x1234 gives flags 0x34.
        m_outputs[Index(k)].lamp->SetLevelFlags(static_cast<std::uint8_t>(words[Index(k)]));
    }
}

int CLevel_Delay_Dlg::PlaceOf(int output) const {
    // Any output outside 0..11 gives -1, the same as an output without a place.
    return IsOutput(output) ? m_places[Index(output)].field : -1;
}

// Resolves only edits. Spins, faders and keys return null: the master spin id 2569, for example,
// gives null.
QWidget* CLevel_Delay_Dlg::Control(int id) const {
    if (id == kMasterEditId) {
        return m_masterEdit;
    }
    if (id >= kInputEditId && id < kInputEditId + kInputColumns) {
        return m_inputs[Index(id - kInputEditId)].edit;
    }
    if (id >= kOutputEditId && id < kOutputEditId + kOutputColumns) {
        return m_outputs[Index(id - kOutputEditId)].edit;
    }
    if (id >= kDelayEditId && id < kDelayEditId + kDelayFields) {
        return m_fields[Index(id - kDelayEditId)].edit;
    }
    return nullptr;
}

// The background of the language, and a dark well under each shown edit,
// on which its white text reads.
void CLevel_Delay_Dlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background is drawn unscaled from 0,0, so it must match the page's fixed 1248 x 652.
    painter.drawPixmap(
        0, 0,
        ResourceStore::Instance().Bitmap(g_bChinese ? kBackgroundChinese : kBackgroundEnglish));
    painter.setRenderHint(QPainter::Antialiasing);
    // The wells cover exactly the edits in kFieldOrder, in that order.
    for (const int id : kFieldOrder) {
        const QWidget* edit = Control(id);
        // isHidden looks only at the edit's own hide state, which Refresh, ShowInputColumns,
        // ShowOutputColumns and RefreshDelays set.
        if (!edit->isHidden()) {
            QPainterPath path;
            // Each well is one pixel larger than its edit on every side, with corners of radius 3.
            path.addRoundedRect(QRectF(edit->geometry()).adjusted(-1, -1, 1, 1), 3, 3);
            painter.fillPath(path, kWell);
        }
    }
}
