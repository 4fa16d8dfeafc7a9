/*
 * A modal dialog that edits one output's polarity, phase angle (kept in the attack value) and
 * phase frequency (kept in the release value). Open hands it the output, builds the controls,
 * loads the values, runs the modal loop and then destroys the controls. Each value has an edit
 * with a hidden spin as its buddy, plus a fader. Their notices reach OnCommand or OnSlider through
 * m_receiver and go on to ApplyAngle or ApplyFrequency, which show the value along the whole row
 * and store it when it counts as a user change. The polarity key flips the phase and swaps the key
 * faces and the indicator's thumb. The model is read under g_ModelMutex, and the setters are
 * called outside it.
 */
#include "pages/output/PhaseSettingDlg.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <mutex>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/KTV_OutData.h"
#include "pages/output/TemplatePlace.h"
#include "pages/output/TypingLimit.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// Template 1137's places; the faders take their channels' size.
constexpr TemplatePlace kPolarityPlace{90, 65, 34, 12};
constexpr TemplatePlace kAngleEditPlace{253, 65, 40, 9};
constexpr TemplatePlace kFreqEditPlace{465, 65, 40, 9};
constexpr TemplatePlace kAngleSpinPlace{513, 46, 14, 14};
constexpr TemplatePlace kFreqSpinPlace{509, 29, 14, 14};
constexpr TemplatePlace kAngleSliderPlace{187, 88, 18, 14};
constexpr TemplatePlace kIndicatorPlace{9, 88, 20, 20};
constexpr TemplatePlace kFreqSliderPlace{381, 89, 20, 20};

// The angle runs 20..200. The frequency runs from 20 Hz to 20000 Hz, or to 40000 Hz in 96k mode.
constexpr int kMinAngle = 20;
constexpr int kMaxAngle = 200;
constexpr int kMinFreq = 20;
constexpr int kMaxFreq = 20000;
constexpr int kMaxFreq96k = 40000;
// Passed to each edit's TypingLimit validator.
constexpr int kTypedCharacters = 6;

// Images.
constexpr int kFreqChannel = 1175;  // also the indicator's
constexpr int kAngleChannel = 1205;
constexpr int kThumb = 1177;
constexpr int kThumbInverted = 1176;
constexpr int kFreqThumb = 1206;
// Polarity key faces (normal, hover, pressed) by language and polarity.
struct Faces {
    int normal, hover, pressed;
};
// Indexed by [language][inverted]. Each state's pressed face is the other state's normal face.
constexpr Faces kPolarityFaces[2][2] = {
    {{4370, 4371, 4373}, {4373, 4374, 4370}},  // English: normal, inverted
    {{4380, 4381, 4383}, {4383, 4384, 4380}},  // Chinese
};

constexpr TextPair kCaption{"Sets of Phase", "相位设置"};
const QColor kHeading(0x9C, 0x9C, 0x9C);

// Uses the view's explicit length, so the text needs no terminator.
QString Qt8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The bitmaps the dialog draws, each with its size, returned by Art: both backgrounds, the fader
// channels and thumbs, and the eight polarity key faces.
constexpr std::array<ArtNeed, 15> kArt = {{
    {ResKind::Bitmap, CPhaseSettingDlg::kBackgroundChinese, CPhaseSettingDlg::kWidth,
     CPhaseSettingDlg::kHeight},
    {ResKind::Bitmap, CPhaseSettingDlg::kBackgroundEnglish, CPhaseSettingDlg::kWidth,
     CPhaseSettingDlg::kHeight},
    {ResKind::Bitmap, kFreqChannel, 200, 92},
    {ResKind::Bitmap, kAngleChannel, 224, 92},
    {ResKind::Bitmap, kThumb, 20, 26},
    {ResKind::Bitmap, kThumbInverted, 20, 26},
    {ResKind::Bitmap, kFreqThumb, 20, 26},
    {ResKind::Bitmap, 4370, 30, 16},
    {ResKind::Bitmap, 4371, 30, 16},
    {ResKind::Bitmap, 4373, 30, 16},
    {ResKind::Bitmap, 4374, 30, 16},
    {ResKind::Bitmap, 4380, 30, 16},
    {ResKind::Bitmap, 4381, 30, 16},
    {ResKind::Bitmap, 4383, 30, 16},
    {ResKind::Bitmap, 4384, 30, 16},
}};

}  // namespace

std::span<const ArtNeed> CPhaseSettingDlg::Art() {
    return kArt;
}

CPhaseSettingDlg::CPhaseSettingDlg(QWidget* parent) : FieldDialog(parent) {
    setFixedSize(kWidth, kHeight);
    setFont(TemplateUnits().Font());
    // Both a fader's moving and moved notices go to OnSlider, so values are applied while dragging
    // as well as on release.
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t id, std::intptr_t) {
        OnCommand(static_cast<int>(id));
    });
    m_receiver.OnMessage(WM_SLIDER_MOVING, [this](std::intptr_t id, std::intptr_t) {
        return OnSlider(static_cast<int>(id));
    });
    m_receiver.OnMessage(WM_SLIDER_MOVED, [this](std::intptr_t id, std::intptr_t) {
        return OnSlider(static_cast<int>(id));
    });
}

CPhaseSettingDlg::~CPhaseSettingDlg() {
    // After Open the pointers are already null, so this second call deletes nothing.
    DestroyControls();
}

// The controls exist only for the length of the modal run. The output must outlive the call,
// because only its pointer is kept.
int CPhaseSettingDlg::Open(CKTV_OutData& output, int channel, const std::string& name) {
    SetOutput(&output, channel, name);
    OnInitDialog();
    const int result = RunModal(*this);
    DestroyControls();
    return result;
}

void CPhaseSettingDlg::SetOutput(CKTV_OutData* output, int channel, const std::string& name) {
    m_pOutData = output;
    m_nChannel = channel;
    m_strName = QString::fromStdString(name);
}

// The steps keep their order: a spin takes its buddy's kind as it gets its
// range, before the edit gets its own, so both spins step plainly.
void CPhaseSettingDlg::OnInitDialog() {
    // The controls are created first, because every setup step and LoadValues dereference them.
    CreateControls();
    SetUpAngle();
    SetUpFrequency();
    SetUpIndicator();
    const bool chinese = g_bChinese != 0;
    setWindowTitle(Qt8(Tr(kCaption)));
    m_nBackground = chinese ? kBackgroundChinese : kBackgroundEnglish;
    m_bmpBackground = ResourceStore::Instance().Bitmap(m_nBackground);
    // The values are loaded after the ranges are set, so limiting uses the final ranges.
    LoadValues();
    WatchInput();
    // Nothing has the focus but the dialog: no edit starts selected.
    setFocus(Qt::OtherFocusReason);
    update();
}

void CPhaseSettingDlg::CreateControls() {
    DestroyControls();
    const auto edit = [this](int id, const TemplatePlace& place) {
        // Each edit reports to m_receiver under its id, which OnCommand switches on.
        auto* e = new CNumEdit(&m_receiver, id, this);
        e->setGeometry(MapPlace(place));
        e->setAlignment(Qt::AlignCenter);
        return e;
    };
    const auto spin = [this](int id, const TemplatePlace& place) {
        auto* s = new CNumSpin(&m_receiver, id, this);
        s->setGeometry(MapPlace(place));
        // Spins stay hidden; they serve as buddies for stepping and reading the edits.
        s->hide();
        return s;
    };
    const auto slider = [this](MessageTarget* owner, int id, const TemplatePlace& place) {
        auto* s = new CBitmapSlider(owner, id, this);
        s->move(MapPlace(place).topLeft());
        return s;
    };
    m_btnPolarity = new CBitButton(&m_receiver, kPolarityId, this);
    // The template's size, over which its faces are stretched.
    m_btnPolarity->setFixedSize(MapPlace(kPolarityPlace).size());
    m_btnPolarity->move(MapPlace(kPolarityPlace).topLeft());
    m_editAngle = edit(kAngleEditId, kAngleEditPlace);
    m_editFreq = edit(kFreqEditId, kFreqEditPlace);
    m_spinAngle = spin(kAngleSpinId, kAngleSpinPlace);
    m_spinFreq = spin(kFreqSpinId, kFreqSpinPlace);
    m_sliderAngle = slider(&m_receiver, kAngleSliderId, kAngleSliderPlace);
    m_sliderFreq = slider(&m_receiver, kFreqSliderId, kFreqSliderPlace);
    // The indicator tells nobody and takes no input.
    m_sliderPolarity = slider(nullptr, kIndicatorId, kIndicatorPlace);
    m_sliderPolarity->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_sliderPolarity->setFocusPolicy(Qt::NoFocus);
    // The spins are left out, so they stay hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnPolarity, m_editAngle, m_editFreq,
                                                      m_sliderAngle, m_sliderFreq,
                                                      m_sliderPolarity}) {
        w->show();
    }
}

void CPhaseSettingDlg::SetUpAngle() {
    m_spinAngle->SetBuddy(m_editAngle);
    // The spin gets its buddy before its range, following the order the comment above OnInitDialog
    // requires.
    m_spinAngle->SetRange(kMinAngle, kMaxAngle);
    m_editAngle->SetScale(1.0);
    m_editAngle->SetOffset(20.0);
    m_editAngle->SetKind(ValueKind::kPhase, "");
    m_editAngle->setValidator(new TypingLimit(kTypedCharacters, m_editAngle));
    m_editAngle->setFont(g_fontText14);
    m_sliderAngle->SetBitmapChannel(kAngleChannel, kAngleChannel);
    m_sliderAngle->SetBitmapThumb(kThumb, kThumb, true, kKeyFromPixel, 0, 0);
    // The fader runs 0..180, the span of 20..200.
    m_sliderAngle->SetRange(0, kMaxAngle - kMinAngle);
    m_sliderAngle->SetValueKind(ValueKind::kPhase);
    m_sliderAngle->SetMargin(27, 62, 25, 0);
    m_sliderAngle->SetLinkedEdit(m_editAngle);
    m_sliderAngle->SetVertical(false);
    m_sliderAngle->SetMoveNotify(true);
}

void CPhaseSettingDlg::SetUpFrequency() {
    // The spin and the edit's shown value take the mode's top, while the fader's range stays
    // fixed.
    const int top = g_b96kMode ? kMaxFreq96k : kMaxFreq;
    m_spinFreq->SetBuddy(m_editFreq);
    m_spinFreq->SetRange(kMinFreq, top);
    m_shownFreqEdit.SetRange(kMinFreq, top);
    m_editFreq->SetScale(20.0);
    m_editFreq->SetOffset(20.0);
    m_editFreq->SetKind(ValueKind::kFrequency, "");
    m_editFreq->setValidator(new TypingLimit(kTypedCharacters, m_editFreq));
    m_editFreq->setFont(g_fontText14);
    m_sliderFreq->SetBitmapChannel(kFreqChannel, kFreqChannel);
    m_sliderFreq->SetBitmapThumb(kFreqThumb, kFreqThumb);
    m_sliderFreq->SetRange(0, kFaderTopHz - kMinFreq);
    m_sliderFreq->SetValueKind(ValueKind::kPhase);
    m_sliderFreq->SetMargin(27, 63, 28, 0);
    m_sliderFreq->SetLinkedEdit(m_editFreq);
    m_sliderFreq->SetVertical(false);
    m_sliderFreq->SetMoveNotify(true);
}

// No range or value is ever set: the thumb stays at the start and only its
// face changes.
void CPhaseSettingDlg::SetUpIndicator() {
    m_sliderPolarity->SetBitmapChannel(kFreqChannel, kFreqChannel);
    m_sliderPolarity->SetBitmapThumb(kThumb, kThumbInverted);
    m_sliderPolarity->SetVertical(false);
    m_sliderPolarity->SetMargin(27, 62, 15, 0);
}

// One load: the values are copied under the model mutex and shown without
// it; a value outside its control's range gives one box, after the load.
void CPhaseSettingDlg::LoadValues() {
    if (!m_pOutData) {
        // Without an output, the controls keep whatever they were built with.
        return;
    }
    int polarity = 0;
    int angle = 0;
    int frequency = 0;
    {
        // All three values are copied in one hold, so they come from the same model state.
        std::lock_guard lock(g_ModelMutex);
        polarity = m_pOutData->GetPhase();
        angle = m_pOutData->GetAttack();
        frequency = m_pOutData->GetRelease();
    }
    LoadScope load;
    ShowPolarity(polarity);
    ShowAngle(angle);
    ShowFrequency(frequency);
}

void CPhaseSettingDlg::ShowPolarity(int inverted) {
    // Any nonzero polarity picks the inverted faces, and the indicator's thumb is swapped to
    // match.
    const Faces& faces = kPolarityFaces[g_bChinese ? 1 : 0][inverted ? 1 : 0];
    m_btnPolarity->SetBitmaps(faces.normal, faces.hover, faces.pressed);
    const int thumb = inverted ? kThumbInverted : kThumb;
    m_sliderPolarity->SetBitmapThumb(thumb, thumb);
}

void CPhaseSettingDlg::ShowAngle(int v) {
    m_spinAngle->SetPos(v);
    // The fader gets the value limited to its range, while Show keeps the unlimited value as the
    // row's shown value.
    m_sliderAngle->SetValue(m_shownAngleSlider.Limited(v));
    m_shownAngleEdit.Show(v);
    m_shownAngleSlider.Show(v);
}

// The fader ends at 20000 Hz in either mode; the edit shows the value.
void CPhaseSettingDlg::ShowFrequency(int v) {
    m_spinFreq->SetPos(v);
    m_sliderFreq->SetValue(m_shownFreqSlider.Limited(v));
    m_shownFreqEdit.Show(v);
    m_shownFreqSlider.Show(v);
}

void CPhaseSettingDlg::DestroyControls() {
    // Out of reach first: an edit that commits as it goes finds no row.
    const std::array<QWidget*, 8> controls = {m_sliderFreq, m_sliderPolarity, m_sliderAngle,
                                              m_spinFreq,   m_spinAngle,      m_editFreq,
                                              m_editAngle,  m_btnPolarity};
    // The pointers are cleared before the deletes, so HasControls turns false before any control
    // goes away.
    m_sliderFreq = m_sliderPolarity = m_sliderAngle = nullptr;
    m_spinFreq = m_spinAngle = nullptr;
    m_editFreq = m_editAngle = nullptr;
    m_btnPolarity = nullptr;
    for (QWidget* w : controls) {
        delete w;
    }
}

void CPhaseSettingDlg::OnCommand(int id) {
    // Notices arriving before Open or after DestroyControls are ignored.
    if (!HasControls() || !m_pOutData) {
        return;
    }
    switch (id) {
        case kPolarityId:
            OnPolarity();
            break;
        case kAngleEditId:
        case kAngleSpinId:
            // Edit and spin notices both read the value through the spin's buddy and compare it
            // with the edit's shown value.
            ApplyAngle(m_spinAngle->GetBuddyValue(), m_shownAngleEdit);
            break;
        case kFreqEditId:
        case kFreqSpinId:
            ApplyFrequency(m_spinFreq->GetBuddyValue(), m_shownFreqEdit);
            break;
        default:
            break;
    }
}

std::intptr_t CPhaseSettingDlg::OnSlider(int id) {
    if (!HasControls() || !m_pOutData) {
        // Returns 1 on every path, including when no controls exist.
        return 1;
    }
    if (id == kAngleSliderId) {
        ApplyAngle(m_sliderAngle->GetValue(), m_shownAngleSlider);
    } else if (id == kFreqSliderId) {
        ApplyFrequency(m_sliderFreq->GetValue(), m_shownFreqSlider);
    }
    return 1;
}

void CPhaseSettingDlg::OnPolarity() {
    int polarity = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        polarity = m_pOutData->GetPhase();
    }
    // 0 becomes 1, and any nonzero phase becomes 0.
    const int inverted = polarity == 0 ? 1 : 0;
    m_sliderPolarity->SetBitmapThumb(0, 0);
    ShowPolarity(inverted);
    // Stored outside the mutex, after the faces already show the new state.
    m_pOutData->SetPhase(inverted);
}

// A notice of a value the control already showed (a click, a commit of the
// text as shown, the fader taking the focus) changes nothing. Another value
// goes into the whole row; the output stores it unless it is the output's
// own as the row shows it.
void CPhaseSettingDlg::ApplyAngle(int v, const ShownValue& from) {
    // If the edit shows 90 and 90 is committed again, nothing is shown or stored.
    if (v == from.Shown()) {
        return;
    }
    int attack = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        attack = m_pOutData->GetAttack();
    }
    // The change is judged against the shown value before ShowAngle overwrites it.
    const bool changed = from.IsUserChange(v, attack);
    ShowAngle(v);
    if (changed) {
        m_pOutData->SetAttack(v);
    }
}

void CPhaseSettingDlg::ApplyFrequency(int v, const ShownValue& from) {
    if (v == from.Shown()) {
        return;
    }
    int release = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        release = m_pOutData->GetRelease();
    }
    // The same order as for the angle: judge the change, show the value along the row, then store
    // it.
    const bool changed = from.IsUserChange(v, release);
    ShowFrequency(v);
    if (changed) {
        m_pOutData->SetRelease(v);
    }
}

QString CPhaseSettingDlg::HeadingText() const {
    // Channel 0 named Main gives "CH1  Main".
    return QStringLiteral("CH%1  ").arg(m_nChannel + 1) + m_strName;
}

void CPhaseSettingDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background goes first, then the heading in bold, clipped to the area right of and below
    // its corner.
    painter.drawPixmap(0, 0, m_bmpBackground);
    painter.setFont(g_fontBold16);
    painter.setPen(kHeading);
    painter.drawText(QRect(kHeadingX, kHeadingY, width() - kHeadingX, height() - kHeadingY),
                     Qt::AlignLeft | Qt::AlignTop, HeadingText());
}
