#include "pages/output/CurSYSDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>

#include <mutex>
#include <optional>
#include <string_view>

#include "controls/ControlMessages.h"
#include "controls/FontStatic.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "pages/output/COM_EXT_LIMStatic.h"
#include "pages/output/TypingLimit.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// How a family's fields show their raw values, and where the model keeps
// them. Releases are shown 50 above the stored value; the compressor values
// and the ratio have no storage (the getters give 0, the setters keep
// nothing), the ratio not even a getter.
struct FamilySpec {
    int editId;
    int spinId;
    ValueKind kind;
    std::optional<double> scale;
    std::optional<double> offset;
    const char* unit;
    int minimum;
    int maximum;
    int shownAbove;
    int (CKTV_OutData::*get)() const;
    void (CKTV_OutData::*set)(int);
    bool movesCurve;
};

constexpr double kDbuScale = 0.1;
constexpr double kDbuOffset = 30.0;

const FamilySpec kFamilySpecs[CCurSYSDlg::kFamilies] = {
    {5620, 5650, ValueKind::kLevelDbu, kDbuScale, kDbuOffset, "", 0, 420, 0,
     &CKTV_OutData::GetLimitThreshold, &CKTV_OutData::SetLimitThreshold, true},
    {5630, 5660, ValueKind::kShortTime, {}, {}, "", 0, 206, 0, &CKTV_OutData::GetAttack,
     &CKTV_OutData::SetAttack, false},
    {5700, 5710, ValueKind::kNumberWithUnit, {}, {}, "ms", 50, 5000, 50,
     &CKTV_OutData::GetRelease, &CKTV_OutData::SetRelease, false},
    {9500, 9540, ValueKind::kLevelDbu, kDbuScale, kDbuOffset, "", 0, 360, 0,
     &CKTV_OutData::GetDynParam1, &CKTV_OutData::SetDynParam1, true},
    {9510, 9550, ValueKind::kCompressionRatio, {}, {}, "", 1, 191, 0, nullptr,
     &CKTV_OutData::SetRatio, true},
    {9520, 9560, ValueKind::kShortTime, {}, {}, "", 0, 206, 0, &CKTV_OutData::GetDynParam2,
     &CKTV_OutData::SetDynParam2, false},
    {9530, 9570, ValueKind::kNumberWithUnit, {}, {}, "ms", 50, 5000, 50,
     &CKTV_OutData::GetDynParam3, &CKTV_OutData::SetDynParam3, false},
};

const FamilySpec& Spec(CCurSYSDlg::Family f) {
    return kFamilySpecs[f];
}

// Template 108's places, in its dialog units.
constexpr int kBoxX[] = {39, 210, 382, 554};
constexpr int kBoxY[] = {35, 153};
constexpr int kBoxWidth = 166;
constexpr int kLastBoxWidth = 168;
constexpr int kBoxHeight = 108;
constexpr int kFieldHeight = 12;
constexpr int kFieldWidth = 44;
constexpr int kNarrowFieldWidth = 40;  // channel 7's limiter column
constexpr int kNarrowChannel = 7;
// Rows inside a box, from its top: threshold, ratio, attack, release.
constexpr int kRowY[] = {13, 39, 65, 91};
// Where a family sits: its column (0 limiter, 1 compressor) and row.
constexpr int kColumn[CCurSYSDlg::kFamilies] = {0, 0, 0, 1, 1, 1, 1};
constexpr int kRow[CCurSYSDlg::kFamilies] = {0, 2, 3, 0, 1, 2, 3};
// A spin sits at its edit's right edge, this many pixels wide.
constexpr int kSpinPixels = 12;

struct LabelSpec {
    int id;
    const char* text;
    int x, y, cx, cy;
    bool left;
};
constexpr LabelSpec kLabelSpecs[] = {
    {5600, "Level", 8, 47, 28, 12, true},    {5601, "At.Time", 8, 100, 28, 12, true},
    {5602, "Re.Time", 8, 126, 28, 12, true}, {5603, "Level", 8, 167, 28, 12, true},
    {5604, "At.Time", 8, 217, 28, 12, true}, {5605, "Re.Time", 8, 244, 28, 12, true},
    {9136, "Ratio", 8, 74, 28, 12, true},    {9137, "Ratio", 8, 191, 28, 12, true},
    {2061, "Source", 42, 7, 42, 8, false},   {2062, "NoiseGate", 130, 2, 42, 8, false},
};
constexpr int kLabelHeight = 15;
constexpr int kGateCharacters = 8;
constexpr int kListHeight = 14;  // the closed drop list

constexpr TextPair kCaption{"System", "系统"};
// The wells the white edit text is read on.
const QColor kWell(0x1C, 0x20, 0x26);

QString BoxTitle(int channel) {
    // The first box's template text has no space before its "&&".
    return channel == 0 ? QStringLiteral("CH1  Limiter &&Compression")
                        : QStringLiteral("CH%1  Limiter && Compression").arg(channel + 1);
}

QString Qt8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int CCurSYSDlg::EditId(Family f) {
    return Spec(f).editId;
}

int CCurSYSDlg::SpinId(Family f) {
    return Spec(f).spinId;
}

const DialogUnits& CCurSYSDlg::Units() {
    static const DialogUnits units(6, 12, DialogUnits(8).Font());
    return units;
}

CCurSYSDlg::CCurSYSDlg(QWidget* parent) : FieldDialog(parent) {
    setFixedSize(kWidth, kHeight);
    setFont(Units().Font());
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t id, std::intptr_t) {
        OnCommand(static_cast<int>(id));
    });
    CreateControls();
    WatchInput();
}

CCurSYSDlg::~CCurSYSDlg() {
    // The controls tell the receiver while they go (an edit commits as it
    // loses the focus): they go first, the model untouched by then.
    m_pKTVData = nullptr;
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

int CCurSYSDlg::DoModal() {
    OnInitDialog();
    return RunModal(*this);
}

CCurSYSDlg::Field CCurSYSDlg::MakeField(int editId, int spinId, const QRect& place) {
    Field field;
    field.edit = new CNumEdit(&m_receiver, editId, this);
    field.edit->setGeometry(place.adjusted(0, 0, -kSpinPixels, 0));
    field.edit->setAlignment(Qt::AlignCenter);
    field.spin = new CNumSpin(&m_receiver, spinId, this);
    field.spin->setGeometry(place.right() - kSpinPixels + 1, place.top(), kSpinPixels,
                            place.height());
    return field;
}

void CCurSYSDlg::CreateControls() {
    for (int i = 0; i < kChannels; ++i) {
        CreateChannel(i);
    }
    CreateLabelsAndLists();
    const Field gate = MakeField(kGateEditId, kGateSpinId, Units().MapRect(127, 13, 48, 12));
    m_editGate = gate.edit;
    m_spinGate = gate.spin;
}

void CCurSYSDlg::CreateChannel(int i) {
    const bool lastColumn = i % 4 == 3;
    const int x = kBoxX[i % 4];
    const int y = kBoxY[i / 4];
    auto* box = new QGroupBox(BoxTitle(i), this);
    box->setGeometry(Units().MapRect(x, y, lastColumn ? kLastBoxWidth : kBoxWidth, kBoxHeight));
    m_boxes[static_cast<std::size_t>(i)] = box;

    auto* curve = new CCOM_EXT_LIMStatic(this);
    curve->setGeometry(Units().MapRect(x + 49, y + 14, 67, 90));
    m_curves[static_cast<std::size_t>(i)] = curve;

    for (int f = 0; f < kFamilies; ++f) {
        const FamilySpec& spec = kFamilySpecs[f];
        const bool limiter = kColumn[f] == 0;
        const int fieldX = limiter ? x + 3 : x + (lastColumn ? 120 : 119);
        const int width = limiter && i == kNarrowChannel ? kNarrowFieldWidth : kFieldWidth;
        const QRect place = Units().MapRect(fieldX, y + kRowY[kRow[f]], width, kFieldHeight);
        m_fields[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] =
            MakeField(spec.editId + i, spec.spinId + i, place);
    }
}

void CCurSYSDlg::CreateLabelsAndLists() {
    for (std::size_t k = 0; k < std::size(kLabelSpecs); ++k) {
        const LabelSpec& spec = kLabelSpecs[k];
        auto* label = new CFontStatic(this);
        QRect place = Units().MapRect(spec.x, spec.y, spec.cx, spec.cy);
        if (spec.left) {
            // The row labels reach to the boxes; "Re.Time", still wider in
            // the labels' font, is set narrower there (CFontStatic).
            place.setRight(Units().X(kBoxX[0]) - 1);
        }
        label->setGeometry(place);
        label->SetText(QString::fromLatin1(spec.text));
        m_labels[k] = label;
    }
    m_listSource = new QComboBox(this);
    m_listSource->setGeometry(Units().MapRect(39, 18, 48, kListHeight));
    // Nothing fills the source list, and a pick in it does nothing.
    for (int i = 0; i < kListedChannels; ++i) {
        auto* input = new QComboBox(this);
        input->hide();
        connect(input, &QComboBox::activated, this,
                [this, i](int selection) { OnInputList(i, selection); });
        m_inputLists[static_cast<std::size_t>(i)] = input;
        auto* release = new QComboBox(this);
        release->hide();
        connect(release, &QComboBox::activated, this, [this, i] { OnFamily(kLimitRelease, i); });
        m_releaseLists[static_cast<std::size_t>(i)] = release;
    }
}

void CCurSYSDlg::OnInitDialog() {
    for (std::size_t k = 0; k < std::size(kLabelSpecs); ++k) {
        m_labels[k]->SetFontSize(kLabelHeight);
        m_labels[k]->SetLeftAlign(kLabelSpecs[k].left);
    }
    setWindowTitle(Qt8(Tr(kCaption)));
    SetUpFields();
    LoadValues();
    // Nothing has the focus but the dialog: no edit starts selected.
    setFocus(Qt::OtherFocusReason);
}

// Each spin takes its edit as buddy, the edit its kind, the spin its range:
// in that order the ratio spins step by the ratio's steps, the others
// plainly.
void CCurSYSDlg::SetUpFields() {
    m_spinGate->SetBuddy(m_editGate);
    m_spinGate->SetRange(0, 100);
    m_editGate->SetScale(1.0);
    m_editGate->SetOffset(120.0);
    m_editGate->SetKind(ValueKind::kLevel, "");
    m_editGate->setValidator(new TypingLimit(kGateCharacters, m_editGate));
    for (int i = 0; i < kChannels; ++i) {
        for (int f = 0; f < kFamilies; ++f) {
            const FamilySpec& spec = kFamilySpecs[f];
            const Field& field = m_fields[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)];
            field.spin->SetBuddy(field.edit);
            if (spec.scale) {
                field.edit->SetScale(*spec.scale);
            }
            if (spec.offset) {
                field.edit->SetOffset(*spec.offset);
            }
            field.edit->SetKind(spec.kind, spec.unit);
            field.spin->SetRange(spec.minimum, spec.maximum);
            m_shown[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)].SetRange(
                spec.minimum, spec.maximum);
        }
        CCOM_EXT_LIMStatic& curve = Curve(i);
        curve.LayoutPlot();
        curve.SetMode(CCOM_EXT_LIMStatic::kInteractive);
    }
}

// One load: the model's values copied under its mutex and shown without it;
// the values outside their fields' ranges give one box, after the load. The
// fields without storage open at their bottoms, the ratios at 1:1.
void CCurSYSDlg::LoadValues() {
    if (!m_pKTVData) {
        return;
    }
    int gate = 0;
    std::array<std::array<int, kChannels>, kFamilies> values{};
    {
        std::lock_guard lock(g_ModelMutex);
        if (CMusic_InData* music = m_pKTVData->GetMusicData(0)) {
            gate = music->GetThreshold();
        }
        for (int i = 0; i < kChannels; ++i) {
            CKTV_OutData* out = Output(i);
            for (int f = 0; f < kFamilies; ++f) {
                const FamilySpec& spec = kFamilySpecs[f];
                values[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] =
                    spec.get ? (out->*spec.get)() + spec.shownAbove : spec.minimum;
            }
        }
    }
    LoadScope load;
    m_spinGate->SetPos(gate);
    m_shownGate.Show(gate);
    m_nLastRatio = 1;
    for (int i = 0; i < kChannels; ++i) {
        for (int f = 0; f < kFamilies; ++f) {
            const int v = values[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)];
            Spin(static_cast<Family>(f), i).SetPos(v);
            m_shown[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)].Show(v);
        }
        CCOM_EXT_LIMStatic& curve = Curve(i);
        curve.SetOutputArray(m_pKTVData);
        curve.SetChannel(i);
    }
}

CKTV_OutData* CCurSYSDlg::Output(int channel) const {
    return m_pKTVData ? m_pKTVData->GetOutData(channel) : nullptr;
}

void CCurSYSDlg::OnCommand(int id) {
    if (id == kGateEditId || id == kGateSpinId) {
        OnGate();
        return;
    }
    for (int f = 0; f < kFamilies; ++f) {
        const FamilySpec& spec = kFamilySpecs[f];
        for (int base : {spec.editId, spec.spinId}) {
            if (id >= base && id < base + kChannels) {
                OnFamily(static_cast<Family>(f), id - base);
                return;
            }
        }
    }
}

// v is the field's value (a typed value committed first). The thresholds
// keep the compressor's at or under the limiter's; the output stores v
// unless it is what the field showed or the output's own value as the field
// shows it; the panel follows; the linked shown outputs show their own
// values again.
void CCurSYSDlg::OnFamily(Family f, int channel) {
    CKTV_OutData* out = Output(channel);
    if (!out || channel < 0 || channel >= kChannels) {
        return;
    }
    const FamilySpec& spec = Spec(f);
    CNumSpin& spin = Spin(f, channel);
    int v = spin.GetBuddyValue();
    std::optional<int> model;
    int limiterThreshold = 0;
    int compressorThreshold = 0;
    int group = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        if (spec.get) {
            model = (out->*spec.get)() + spec.shownAbove;
        }
        limiterThreshold = out->GetLimitThreshold();
        compressorThreshold = out->GetDynParam1();
        group = g_nLinkGroup[static_cast<std::size_t>(channel)];
    }
    if (f == kLimitThreshold && v < compressorThreshold) {
        v = compressorThreshold;
        spin.SetPos(v);
    } else if (f == kCompThreshold && v > limiterThreshold) {
        v = limiterThreshold;
        spin.SetPos(v);
    } else if (f == kRatio) {
        m_nLastRatio = v;
    }
    ShownValue& shown = m_shown[static_cast<std::size_t>(f)][static_cast<std::size_t>(channel)];
    const bool changed = shown.IsUserChange(v, model);
    shown.Show(v);
    if (changed) {
        (out->*spec.set)(v - spec.shownAbove);
    }
    if (spec.movesCurve) {
        Curve(channel).UpdateCurve();
    }
    LoadScope load;
    for (int j = 0; j < kChannels; ++j) {
        if (j != channel && g_nLinkGroup[static_cast<std::size_t>(j)] == group) {
            ShowLinked(f, j);
        }
    }
}

void CCurSYSDlg::ShowLinked(Family f, int channel) {
    const FamilySpec& spec = Spec(f);
    int v = m_nLastRatio;
    if (spec.get) {
        std::lock_guard lock(g_ModelMutex);
        v = (Output(channel)->*spec.get)() + spec.shownAbove;
    }
    Spin(f, channel).SetPos(v);
    m_shown[static_cast<std::size_t>(f)][static_cast<std::size_t>(channel)].Show(v);
    if (spec.movesCurve) {
        Curve(channel).UpdateCurve();
    }
}

void CCurSYSDlg::OnGate() {
    CMusic_InData* music = m_pKTVData ? m_pKTVData->GetMusicData(0) : nullptr;
    if (!music) {
        return;
    }
    const int v = m_spinGate->GetBuddyValue();
    int model = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        model = music->GetThreshold();
    }
    const bool changed = m_shownGate.IsUserChange(v, model);
    m_shownGate.Show(v);
    if (changed) {
        music->SetThreshold(v);
    }
}

void CCurSYSDlg::OnInputList(int channel, int selection) {
    CKTV_OutData* out = Output(channel);
    if (!out) {
        return;
    }
    switch (selection) {
        case 0:
            out->SetInLOff(0);
            out->SetInROff(1);
            break;
        case 1:
            out->SetInLOff(1);
            out->SetInROff(0);
            break;
        case 2:
            out->SetInLOff(0);
            out->SetInROff(0);
            break;
        default:
            break;
    }
}

CNumEdit& CCurSYSDlg::Edit(Family f, int channel) const {
    return *m_fields.at(static_cast<std::size_t>(f)).at(static_cast<std::size_t>(channel)).edit;
}

CNumSpin& CCurSYSDlg::Spin(Family f, int channel) const {
    return *m_fields.at(static_cast<std::size_t>(f)).at(static_cast<std::size_t>(channel)).spin;
}

CCOM_EXT_LIMStatic& CCurSYSDlg::Curve(int channel) const {
    return *m_curves.at(static_cast<std::size_t>(channel));
}

QGroupBox& CCurSYSDlg::Box(int channel) const {
    return *m_boxes.at(static_cast<std::size_t>(channel));
}

QComboBox& CCurSYSDlg::InputList(int channel) const {
    return *m_inputLists.at(static_cast<std::size_t>(channel));
}

QComboBox& CCurSYSDlg::ReleaseList(int channel) const {
    return *m_releaseLists.at(static_cast<std::size_t>(channel));
}

CFontStatic* CCurSYSDlg::Label(int id) const {
    for (std::size_t k = 0; k < std::size(kLabelSpecs); ++k) {
        if (kLabelSpecs[k].id == id) {
            return m_labels[k];
        }
    }
    return nullptr;
}

// A ratio edit takes no typed text: leaving it shows the ratio again, so
// that nothing typed looks taken.
bool CCurSYSDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (const Field& field : m_fields[kRatio]) {
            if (watched == field.edit) {
                field.edit->SetEditPending(0);
                field.edit->ShowValue();
            }
        }
    }
    return FieldDialog::eventFilter(watched, event);
}

// The dialog's own colours, with a dark well under each edit.
void CCurSYSDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), g_brushDialog);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto well = [&](const CNumEdit* edit) {
        QPainterPath path;
        path.addRoundedRect(QRectF(edit->geometry()).adjusted(-1, -1, 1, 1), 2, 2);
        painter.fillPath(path, kWell);
    };
    well(m_editGate);
    for (const Row& row : m_fields) {
        for (const Field& field : row) {
            well(field.edit);
        }
    }
}
