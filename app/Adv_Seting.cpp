/*
 * Builds the advanced settings window and keeps its controls in step with the shared model. Every
 * control reports to m_receiver, and OnCommand routes a field's id to OnField, a source menu id to
 * SetInputSource, and the rest to their own handlers. Values flow in under g_ModelMutex through
 * ShowBlockFields, ShowNetAddress and LoadLimiter. They flow out through Store, which writes the
 * option or master block or the selected output's limiter and asks the view to send. Selecting a
 * list row sets m_nOutput and m_pOutData, which the limiter fields and the curve follow;
 * g_pAdvSetingDlg points at the window from OnInitDialog until done or the destructor.
 */
#include "app/Adv_Seting.h"

#include <QPainter>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string_view>

#include "app/Adv_ComBox.h"
#include "app/AdvancedView.h"
#include "app/FolderSettings.h"
#include "app/LanguageFaces.h"
#include "app/ShellGlobals.h"
#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "controls/FontStatic.h"
#include "controls/IPAddressCtrl.h"
#include "controls/ListCtrlCl.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "device/LinkOptions.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SourceMenuState.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "image/SystemIndex.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/ModelGlobals.h"
#include "pages/output/COM_EXT_LIMStatic.h"
#include "pages/output/OutputMessages.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/AdvancedArt.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"

namespace {

namespace layout = advanced_layout;
using Target = CAdv_Seting::Target;

// How a field shows its value and where it stands.
struct FieldSpec {
    Target target;
    int editId;
    int spinId;
    ValueKind kind;
    // Passed to the edit's SetScale and SetOffset; the threshold rows use 0.1 and 30.
    double scale;
    double offset;
    const char* unit;
    // One range for both the spin and the shown-value tracker, in stored units.
    int minimum;
    int maximum;
    QRect place;
};

// Thresholds are tenths of a dB above -30 dBu, as the curve draws them.
const FieldSpec kFieldSpecs[] = {
    {Target::Option5, 2731, 2732, ValueKind::kNumberWithUnit, 1, 0, "", 0, 120,
     layout::FieldRow(0)},
    {Target::Option6, 2791, 2793, ValueKind::kNumberWithUnit, 1, 0, "dB", 0, 120,
     layout::FieldRow(1)},
    {Target::Option7, 2792, 2794, ValueKind::kNumberWithUnit, 1, 0, "s", 2, 30,
     layout::FieldRow(2)},
    {Target::Master2, 2734, 2735, ValueKind::kNumberWithUnit, 1, 0, "s", 0, 100,
     layout::FieldRow(3)},
    {Target::Master3, 2765, 2060, ValueKind::kNumberWithUnit, 1, 0, "dBu", 0, 100,
     layout::FieldRow(4)},
    {Target::Threshold, 2758, 2761, ValueKind::kLevelDbu, 0.1, 30, "", 0, 420,
     layout::LimiterRow(0)},
    {Target::Threshold2, 2778, 2780, ValueKind::kLevelDbu, 0.1, 30, "", 0, 420,
     layout::LimiterRow(1)},
    {Target::Attack, 2759, 2762, ValueKind::kShortTime, 1, 0, "", 0, 206, layout::LimiterRow(2)},
    {Target::Release, 2760, 2763, ValueKind::kNumberWithUnit, 1, 0, "ms", 50, 5000,
     layout::LimiterRow(3)},
};

// The release word holds the time less 50 ms: the dynamics dialog shows the
// same word the same way, and the start-up value (20) is a time in range.
constexpr int kReleaseShownAbove = 50;

// Block bytes the window edits.
constexpr std::size_t kOptionBootSource = 4;
constexpr std::size_t kMasterPageMode = 4;  // the first option field only while not 0
// Option byte 4 holds this for the OFF source.
constexpr std::uint8_t kNoBootSource = 0xFF;

constexpr int kPortMinimum = 1;
constexpr int kPortMaximum = 65535;

// The list: columns and their widths, the colours.
constexpr int kColumnWidths[] = {45, 90, 30, 30};
// Columns 2 and 3 carry the Edit and Link markers of the outputs linked to the selected one.
constexpr int kColumnEdit = 2;
constexpr int kColumnLink = 3;
constexpr int kRowHeight = 18;
const QColor kListBackground(128, 128, 128);
const QColor kListTextBackground(247, 247, 255);
const QColor kMarkerOn(255, 0, 0);

// A position's name as a list cell shows it. The names are kept as a menu or
// a button shows them, where "&" marks a shortcut key and "&&" draws one "&";
// a cell draws its text as it is.
QString CellText(std::string_view name) {
    // For example, a stored "A&&B" shows as "A&B".
    return Text(name).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

constexpr TextPair kCaption{"Advanced Setting", "高级"};
constexpr TextPair kDescriptionText{
    "Description:\n        Set the output echo sites also show whether EQ response curve.",
    "说明:\n        设置输出回声场点是否同时显示EQ频响曲线。"};
constexpr TextPair kEditMarker{"Edit", "编辑"};
constexpr TextPair kLinkMarker{"Link", "联调"};
constexpr int kDescriptionHeight = 15;
const QColor kDescriptionColour(0xD8, 0xDD, 0xE4);

constexpr TextPair kSourceNames[CAdv_Seting::kSources] = {
    {"S/PDIF", "数字"}, {"Hi.Level", "高电平"}, {"Phone", "蓝牙"}, {"AUX1", "AUX1"},
    {"AUX2", "AUX2"},   {"AUX3", "AUX3"},       {"OFF", "关闭"}};
// The source key's faces: Chinese normal and hover, English normal and hover.
constexpr int kSourceFaceZh = 3200;
constexpr int kSourceHoverZh = 3210;
constexpr int kSourceFaceEn = 3220;
constexpr int kSourceHoverEn = 3230;

// The keys' faces: normal, hover, disabled.
constexpr LanguageFaces kApplyFaces{8900, 8903};
constexpr LanguageFaces kResetFaces{8906, 8909};
constexpr LanguageFaces kLineSetFaces{8912, 8916};  // normal, hover, on, on hover
constexpr LanguageFaces kCloseFaces{8920, 8922};    // normal, hover

// White marks and text on the dark panel.
QPalette LightOnDark(QPalette p) {
    // White text roles on a dark base and button face, for controls drawn over the dark
    // background.
    for (const auto role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text}) {
        p.setColor(role, Qt::white);
    }
    p.setColor(QPalette::Base, QColor(0x1C, 0x20, 0x26));
    p.setColor(QPalette::Button, QColor(0x32, 0x37, 0x3E));
    return p;
}

// The number a port text starts with, as the edit reads it (no digits: 0).
long long LeadingNumber(const QString& text) {
    long long n = 0;
    for (const QChar c : text.trimmed()) {
        // Digits are read up to the first other character, and the loop stops once n passes 65535,
        // so n stays below 655360. "1234567" gives 123456, "80x" gives 80 and "" gives 0.
        if (!c.isDigit() || n > kPortMaximum) {
            break;
        }
        n = n * 10 + c.digitValue();
    }
    return n;
}

int PortOf(const QString& text) {
    // Clamped to 1..65535: "" and "0" give 1, and "99999" gives 65535.
    return static_cast<int>(std::clamp<long long>(LeadingNumber(text), kPortMinimum, kPortMaximum));
}

QString Dotted(const CIPAddressCtrl::Bytes& b) {
    return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
}

}  // namespace

CAdv_Seting::CAdv_Seting(AdvancedView& view, CKTV_Data& model, QWidget* parent)
    : FieldDialog(parent), m_view(view), m_model(model) {
    setFixedSize(layout::kSize);
    setFont(g_fontText14);
    m_receiver.OnMessage(
        WM_COMMAND, [this](std::intptr_t id, std::intptr_t) { OnCommand(static_cast<int>(id)); });
    m_receiver.OnMessage(WM_FIELD_STEP, [this](std::intptr_t id, std::intptr_t key) {
        OnFieldStep(static_cast<int>(id), static_cast<int>(key));
    });
    m_receiver.OnMessage(WM_CTRL_MOUSEMOVE,
                         [this](std::intptr_t, std::intptr_t) { FocusEditUnderMouse(); });
    // The order counts: OnInitDialog binds and fills the controls that CreateControls made.
    CreateControls();
    WatchInput();
    OnInitDialog();
}

// The controls tell the receiver while they go (an edit commits as it loses
// the focus): they go first, while the window is still whole.
CAdv_Seting::~CAdv_Seting() {
    // The global is cleared only while it still points here, so a pointer to another instance is
    // left alone.
    if (g_pAdvSetingDlg == this) {
        g_pAdvSetingDlg = nullptr;
    }
    // m_pOutData and m_fields are emptied before the children go, so notices sent as edits commit
    // during deletion find no field to store into and no output to write.
    m_pOutData = nullptr;
    m_fields.clear();
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

int CAdv_Seting::DoModal() {
    return RunModal(*this);
}

void CAdv_Seting::done(int result) {
    // The global is cleared when the window ends, not only when it is destroyed.
    if (g_pAdvSetingDlg == this) {
        g_pAdvSetingDlg = nullptr;
    }
    FieldDialog::done(result);
}

// --- Controls ---

void CAdv_Seting::CreateControls() {
    m_address = new CIPAddressCtrl(&m_receiver, kIdAddress, this);
    m_address->setGeometry(layout::kAddress);
    m_port = new CNumEdit(&m_receiver, kIdPort, this);
    m_port->setGeometry(layout::kPort);
    m_port->setAlignment(Qt::AlignCenter);
    m_port->SetRange(kPortMinimum, kPortMaximum);
    m_port->SetKind(ValueKind::kNumberWithUnit, "");
    // textEdited fires only on the user's typing, not on setText, so OnPortEdited's own setText
    // does not call it again.
    connect(m_port, &QLineEdit::textEdited, this, [this] { OnPortEdited(); });

    const auto key = [this](int id, const QRect& place) {
        auto* button = new CBitButton(&m_receiver, id, this);
        button->move(place.topLeft());
        button->resize(place.size());
        return button;
    };
    m_btnApply = key(kIdApply, layout::kApply);
    m_btnWifiReset = key(kIdWifiReset, layout::kWifiReset);
    m_btnSource = key(kIdSourceButton, layout::kSource);
    // The source key stays hidden while the combo box takes its place and sends the same id; the
    // key still gives OnSourceButton the point the menu drops from.
    m_btnSource->hide();
    m_sourceBox = new CAdv_ComBox(&m_receiver, kIdSourceButton, this);
    m_sourceBox->setGeometry(layout::kSource);
    m_sourceBox->setPalette(LightOnDark(m_sourceBox->palette()));
    m_btnLineSet = key(kIdLineSet, layout::kLineSet);
    m_btnClose = key(kIdClose, layout::kClose);

    m_description = new CFontStatic(this);
    m_description->setGeometry(layout::kDescription);
    m_description->m_bWordWrap = true;

    CreateFields();
    CreateList();
    m_curve = new CCOM_EXT_LIMStatic(this);
    m_curve->setGeometry(layout::kCurve);
}

void CAdv_Seting::CreateFields() {
    m_fields.reserve(std::size(kFieldSpecs));
    for (const FieldSpec& spec : kFieldSpecs) {
        Field field;
        field.target = spec.target;
        field.edit = new CNumEdit(&m_receiver, spec.editId, this);
        field.edit->setGeometry(spec.place);
        field.edit->setAlignment(Qt::AlignCenter);
        field.spin = new CNumSpin(&m_receiver, spec.spinId, this);
        // The spin sits just right of the edit's right edge, at the edit's top and height,
        // kSpinWidth wide.
        field.spin->setGeometry(spec.place.right() + 1, spec.place.top(), layout::kSpinWidth,
                                spec.place.height());
        // The edit is the spin's buddy: OnField reads the field's value through the spin's
        // GetBuddyValue.
        field.spin->SetBuddy(field.edit);
        field.spin->setPalette(LightOnDark(field.spin->palette()));
        field.edit->SetScale(spec.scale);
        field.edit->SetOffset(spec.offset);
        field.edit->SetKind(spec.kind, spec.unit);
        field.spin->SetRange(spec.minimum, spec.maximum);
        field.shown.SetRange(spec.minimum, spec.maximum);
        // m_fields keeps the order of kFieldSpecs, which ShowBlockFields counts on.
        m_fields.push_back(field);
    }
}

void CAdv_Seting::CreateList() {
    m_list = new CListCtrlCl(this);
    m_list->setGeometry(layout::kList);
    // The headings are English in both languages.
    const char* headings[] = {"Channel", "Channel Map", "Edit", ""};
    for (int c = 0; c < 4; ++c) {
        m_list->InsertColumn(c, QString::fromLatin1(headings[c]), LVCFMT_CENTER, kColumnWidths[c]);
    }
    m_list->SetGridLines(true);
    m_list->SetRowHeight(kRowHeight);
    m_list->SetBkColor(kListBackground);
    m_list->SetTextBkColor(kListTextBackground);
    m_list->SetDefaultTextColor(Qt::white);
    // Rows are outputs 0..kRows-1, labelled from CH1.
    for (int row = 0; row < kRows; ++row) {
        m_list->InsertItem(row, QStringLiteral("CH%1").arg(row + 1));
    }
    // Every change of selection, by click or by key, goes through OnListSelection.
    connect(m_list, &QTableWidget::itemSelectionChanged, this, [this] { OnListSelection(); });
}

void CAdv_Seting::OnInitDialog() {
    g_pAdvSetingDlg = this;
    m_curve->LayoutPlot();
    m_curve->SetMode(CCOM_EXT_LIMStatic::kInteractive);
    m_curve->SetOutputArray(&m_model);
    // The curve takes the spin and the edit of each threshold row.
    m_curve->BindThresholdControls(Spin(kIdThresholdSpin), Edit(kIdThresholdEdit));
    m_curve->BindThresholdControls2(Spin(kIdThreshold2Spin), Edit(kIdThreshold2Edit));
    // The Wi-Fi reset key starts enabled only when the device was synced at opening;
    // EnableWifiResetButton changes that later.
    m_bResetAllowed = g_bDeviceSynced.load();
    LoadScope load;
    // Output 0 is selected before the values show, so m_pOutData is set when the limiter rows
    // load.
    SelectOutput(0);
    ApplyLanguage();
    ShowValues();
    // Nothing has the focus but the window: no edit starts selected.
    setFocus(Qt::OtherFocusReason);
}

void CAdv_Seting::ApplyLanguage() {
    setWindowTitle(Text(kCaption));
    m_description->SetFontStyle(QString(), kDescriptionHeight, kDescriptionColour, 0x40);
    m_description->SetText(Text(kDescriptionText));
    const int apply = kApplyFaces.Current();
    m_btnApply->SetBitmaps(apply, apply + 1, apply + 1);
    // Apply and reset have a third face for their disabled state; line set has two checked faces
    // instead.
    m_btnApply->SetDisabledBitmaps(apply + 2, apply + 2);
    const int reset = kResetFaces.Current();
    m_btnWifiReset->SetBitmaps(reset, reset + 1, reset + 1);
    m_btnWifiReset->SetDisabledBitmaps(reset + 2, reset + 2);
    const int line = kLineSetFaces.Current();
    m_btnLineSet->SetBitmaps(line, line + 1, line + 1, line + 2, line + 3, line + 3);
    const int close = kCloseFaces.Current();
    m_btnClose->SetBitmaps(close, close + 1, close + 1);
    // The box is refilled in the current language, and ShowSource then sets its index again.
    m_sourceBox->clear();
    for (const TextPair& name : kSourceNames) {
        m_sourceBox->addItem(Text(name));
    }
    // The marked rows get their markers in the new language.
    for (const int row : m_markedRows) {
        m_list->SetItemText(row, kColumnEdit, Text(kEditMarker));
        m_list->SetItemText(row, kColumnLink, Text(kLinkMarker));
    }
    FillChannelMap();
    ShowSource();
    update();
}

void CAdv_Seting::FillChannelMap() {
    std::array<std::uint8_t, kSpkOutputs> codes{};
    {
        // The speaker codes are copied under the lock and turned into text only after it is
        // released.
        std::lock_guard lock(g_ModelMutex);
        codes = g_OutSpkPos;
    }
    for (int row = 0; row < kRows; ++row) {
        // Row r shows output r's code, so kRows must not exceed kSpkOutputs.
        m_list->SetItemText(row, 1, CellText(SpeakerPosText(codes[static_cast<std::size_t>(row)])));
    }
}

void CAdv_Seting::ShowSource() {
    const int source = g_SourceMenuState.currentSource;
    // A source outside 0..kSources-1 leaves the key and the box as they are.
    if (source < 0 || source >= kSources) {
        return;
    }
    const bool chinese = g_bChinese != 0;
    // Faces run in source order: English source 3 takes 3223, with hover 3233.
    const int face = (chinese ? kSourceFaceZh : kSourceFaceEn) + source;
    const int hover = (chinese ? kSourceHoverZh : kSourceHoverEn) + source;
    m_btnSource->SetBitmaps(face, hover, hover);
    // The box shows the same index, matching the order of kSourceNames.
    m_sourceBox->setCurrentIndex(source);
}

// --- Loads ---

void CAdv_Seting::ShowValues() {
    LoadScope load;
    ShowBlockFields();
    ShowNetAddress();
    m_btnLineSet->SetCheck(g_nLineSet != 0);
}

void CAdv_Seting::RefreshFromDevice() {
    LoadScope load;
    // A device read may have changed everything: the markers go, output 0 is selected again, and
    // the map, source and values reload.
    ClearMarkers();
    SelectOutput(0);
    FillChannelMap();
    ShowSource();
    ShowValues();
}

// The first option field shows option byte 5 after a device read too: its
// edits write that byte.
void CAdv_Seting::ShowBlockFields() {
    // The five bytes follow the first five rows of kFieldSpecs: options 5, 6 and 7, then master 2
    // and 3.
    std::array<int, 5> bytes{};
    {
        std::lock_guard lock(g_ModelMutex);
        bytes = {g_OptionBlock[5], g_OptionBlock[6], g_OptionBlock[7], g_MasterBlock[2],
                 g_MasterBlock[3]};
        // Read under the same lock as the bytes; UpdateEnables uses it for the first option field.
        m_bOption5Allowed = g_MasterBlock[kMasterPageMode] != 0;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ShowField(m_fields[i], bytes[i]);
    }
    UpdateEnables();
}

void CAdv_Seting::ShowNetAddress() {
    const LinkOptions::Endpoint device = TheLinkOptions().DeviceEndpoint();
    m_address->SetText(Text(device.address));
    m_port->SetValue(device.port);
    // The shown endpoint now equals the stored one, so there is nothing to apply.
    m_btnApply->setEnabled(false);
}

void CAdv_Seting::LoadLimiter() {
    if (!m_pOutData) {
        return;
    }
    int threshold = 0;
    int attack = 0;
    int release = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        threshold = m_pOutData->GetLimitThreshold();
        attack = m_pOutData->GetAttack();
        // The shown release is the stored word plus 50, so a stored 20 shows 70 ms.
        release = m_pOutData->GetRelease() + kReleaseShownAbove;
    }
    LoadScope load;
    for (Field& field : m_fields) {
        switch (field.target) {
            case Target::Threshold:
            case Target::Threshold2:
                // Both threshold rows show the output's single threshold.
                ShowField(field, threshold);
                break;
            case Target::Attack:
                ShowField(field, attack);
                break;
            case Target::Release:
                ShowField(field, release);
                break;
            default:
                break;
        }
    }
}

void CAdv_Seting::ShowField(Field& field, int v) {
    field.spin->SetPos(v);
    // The tracker is given each value the window shows.
    field.shown.Show(v);
}

// --- The list ---

void CAdv_Seting::SelectOutput(int output) {
    if (output < 0 || output >= kRows) {
        return;
    }
    // The previous output's markers go before the new ones are set.
    ClearMarkers();
    m_nOutput = output;
    m_pOutData = m_model.GetOutData(output);
    // Markers show only while linking is active; otherwise the selected output stands alone.
    if (g_bLinkActive) {
        // With groups {2, 5, 2, 2, ...}, selecting output 0 marks rows 2 and 3; the selected row
        // itself is never marked.
        const int group = g_nLinkGroup[static_cast<std::size_t>(output)];
        for (int row = 0; row < kRows; ++row) {
            if (row != output && g_nLinkGroup[static_cast<std::size_t>(row)] == group) {
                m_list->SetItemText(row, kColumnEdit, Text(kEditMarker));
                m_list->SetItemText(row, kColumnLink, Text(kLinkMarker));
                m_list->SetCellBkColor(kColumnLink, row, kMarkerOn);
                m_markedRows.push_back(row);
            }
        }
    }
    m_list->SelectAndShow(output);
    // The limiter rows and the curve follow the new output.
    LoadLimiter();
    m_curve->SetChannel(output);
}

void CAdv_Seting::ClearMarkers() {
    for (const int row : m_markedRows) {
        m_list->SetItemText(row, kColumnEdit, QString());
        m_list->SetItemText(row, kColumnLink, QString());
        m_list->SetCellBkColor(kColumnLink, row, kListBackground);
    }
    m_markedRows.clear();
}

// A click on a row selects its output; a click on no row, and the keys the
// list still takes, leave the selected output as it is.
void CAdv_Seting::OnListSelection() {
    const QList<QTableWidgetItem*> items = m_list->selectedItems();
    // A click on no row leaves no selection, which reads as row -1.
    const int row = items.isEmpty() ? -1 : items.first()->row();
    // Reselecting the current output does nothing.
    if (row == m_nOutput) {
        return;
    }
    if (row >= 0 && row < kRows) {
        SelectOutput(row);
    } else {
        // Puts the selection back on the current output.
        m_list->SelectAndShow(m_nOutput);
    }
}

// --- Notices ---

void CAdv_Seting::OnCommand(int id) {
    // Field ids are tried first, both the edits' and the spins'.
    if (Field* field = FieldOf(id)) {
        OnField(*field);
        return;
    }
    if (id >= kCmdSourceFirst && id < kCmdSourceFirst + kSources) {
        // Ids from the source menu: kCmdSourceFirst + n is source n.
        SetInputSource(id - kCmdSourceFirst);
        return;
    }
    switch (id) {
        case kIdSourceButton:
            OnSourceButton();
            break;
        case kIdAddress:
        case kIdPort:
            OnAddressOrPortChanged();
            break;
        case kIdApply:
            OnApply();
            break;
        case kIdWifiReset:
            // The Wi-Fi reset goes to the device at once as a system command, with nothing stored
            // locally.
            m_view.SendCommand(kSysWifiReset, 0);
            break;
        case kIdLineSet:
            OnLineSet();
            break;
        case kIdClose:
            reject();
            break;
        default:
            break;
    }
}

CAdv_Seting::Field* CAdv_Seting::FieldOf(int id) {
    const auto it = std::find_if(m_fields.begin(), m_fields.end(), [id](const Field& f) {
        return f.edit->Id() == id || f.spin->Id() == id;
    });
    // nullptr when no field owns the id.
    return it == m_fields.end() ? nullptr : &*it;
}

// The field's value (a typed one committed first) is stored only when the
// user changed it: not what the window showed, nor the stored value as the
// field shows it.
void CAdv_Seting::OnField(Field& field) {
    const int v = field.spin->GetBuddyValue();
    const bool changed = field.shown.IsUserChange(v, Stored(field.target));
    // The tracker takes v whether or not it was stored.
    field.shown.Show(v);
    if (changed) {
        Store(field.target, v);
    }
}

int CAdv_Seting::Stored(Target target) const {
    // Values come back in shown units: the release adds 50 as in LoadLimiter, and with no output
    // the limiter rows read 0.
    std::lock_guard lock(g_ModelMutex);
    switch (target) {
        case Target::Option5:
            return g_OptionBlock[5];
        case Target::Option6:
            return g_OptionBlock[6];
        case Target::Option7:
            return g_OptionBlock[7];
        case Target::Master2:
            return g_MasterBlock[2];
        case Target::Master3:
            return g_MasterBlock[3];
        case Target::Threshold:
        case Target::Threshold2:
            return m_pOutData ? m_pOutData->GetLimitThreshold() : 0;
        case Target::Attack:
            return m_pOutData ? m_pOutData->GetAttack() : 0;
        case Target::Release:
            return m_pOutData ? m_pOutData->GetRelease() + kReleaseShownAbove : 0;
    }
    return 0;
}

// Option bytes go out with the input block, as ever, and with the option
// block, which holds them: without it the device never gets them and its
// next state read takes them back.
void CAdv_Seting::Store(Target target, int v) {
    // Block fields take the value as one byte; their ranges, at most 0..120, fit in it.
    const auto byte = static_cast<std::uint8_t>(v);
    const auto storeOption = [&](std::size_t index) {
        {
            std::lock_guard lock(g_ModelMutex);
            g_OptionBlock[index] = byte;
        }
        m_view.RequestInputBlockSend(1);
        m_view.RequestOptionBlockSend();
    };
    const auto storeMaster = [&](std::size_t index) {
        {
            std::lock_guard lock(g_ModelMutex);
            g_MasterBlock[index] = byte;
        }
        // Master bytes go out with the master block alone.
        m_view.RequestMasterBlockSend(1);
    };
    switch (target) {
        case Target::Option5:
            storeOption(5);
            break;
        case Target::Option6:
            storeOption(6);
            break;
        case Target::Option7:
            storeOption(7);
            break;
        case Target::Master2:
            storeMaster(2);
            break;
        case Target::Master3:
            storeMaster(3);
            break;
        case Target::Threshold:
        case Target::Threshold2: {
            // With no output, nothing is stored or redrawn.
            if (!m_pOutData) {
                return;
            }
            m_pOutData->SetLimitThreshold(v);
            // The two threshold rows share one value: storing through one shows it in the other,
            // and then the curve redraws.
            const Target other =
                target == Target::Threshold ? Target::Threshold2 : Target::Threshold;
            for (Field& field : m_fields) {
                if (field.target == other) {
                    ShowField(field, v);
                }
            }
            m_curve->UpdateCurve();
            break;
        }
        case Target::Attack:
            if (m_pOutData) {
                m_pOutData->SetAttack(v);
            }
            break;
        case Target::Release:
            if (m_pOutData) {
                // The reverse of LoadLimiter: a shown 70 ms stores 20.
                m_pOutData->SetRelease(v - kReleaseShownAbove);
            }
            break;
    }
}

// The source menu under the source key; items the current input mode does
// not offer are greyed.
void CAdv_Seting::OnSourceButton() {
    std::vector<MenuItem> items;
    for (int source = 0; source < kSources; ++source) {
        // An item is greyed when the current input mode's row holds 0 for that source.
        const bool offered = g_SourceMenuState.currentRow[static_cast<std::size_t>(source)] != 0;
        items.push_back(MenuItem::Command(kCmdSourceFirst + source,
                                          std::string(Tr(kSourceNames[source])), offered));
    }
    // The menu opens at the hidden source key's lower left corner, in screen coordinates.
    const QPoint below = m_btnSource->mapToGlobal(QPoint(0, m_btnSource->height()));
    const int chosen = Ask::Current().TrackMenu(items, below.x(), below.y());
    // 0 means no item was chosen; a chosen id comes back through OnCommand to SetInputSource.
    if (chosen != 0) {
        OnCommand(chosen);
    }
}

// The boot-default source goes into option byte 4 (none as 0xFF); the
// device gets the input block and the option block as one batch.
void CAdv_Seting::SetInputSource(int source) {
    // Choosing the current source sends nothing.
    if (source < 0 || source >= kSources || source == g_SourceMenuState.currentSource) {
        return;
    }
    const std::uint8_t byte =
        source == SourceMenuState::kOff ? kNoBootSource : static_cast<std::uint8_t>(source);
    {
        std::lock_guard lock(g_ModelMutex);
        g_OptionBlock[kOptionBootSource] = byte;
    }
    // The menu state is told of the new byte before ShowSource redraws the key.
    g_SourceMenuState.SelectBootSource(byte);
    ShowSource();
    m_view.SendCommands({kSysInput, kSysOption}, 0);
}

void CAdv_Seting::OnLineSet() {
    // g_nLineSet is program-wide, and the view saves it.
    g_nLineSet = g_nLineSet ? 0 : 1;
    m_btnLineSet->SetCheck(g_nLineSet);
    m_view.SaveLineSet();
}

// --- Address and port ---

// A port past the top shows the top at once; a port under 1 becomes 1 when
// the edit commits.
void CAdv_Seting::OnPortEdited() {
    // LeadingNumber bounds its count, so even a long run of digits is caught here the same way.
    if (LeadingNumber(m_port->text()) > kPortMaximum) {
        m_port->setText(QString::number(kPortMaximum));
    }
    OnAddressOrPortChanged();
}

void CAdv_Seting::OnAddressOrPortChanged() {
    UpdateEnables();
}

bool CAdv_Seting::AddressDiffers() const {
    const LinkOptions::Endpoint device = TheLinkOptions().DeviceEndpoint();
    // The port compares as typed, not clamped: "0" differs from a stored 1 and enables Apply.
    return m_address->Text() != Text(device.address) ||
           LeadingNumber(m_port->text()) != device.port;
}

// Only a whole address is taken, with the port as the edit will limit it.
void CAdv_Seting::OnApply() {
    CIPAddressCtrl::Bytes bytes{};
    // GetAddress must fill every one of its kFields fields; a partial address applies nothing.
    if (m_address->GetAddress(bytes) != CIPAddressCtrl::kFields) {
        return;
    }
    // For example, a port text of "0" stores 1.
    TheLinkOptions().SetDeviceEndpoint(Dotted(bytes).toStdString(),
                                       static_cast<std::uint16_t>(PortOf(m_port->text())));
    // Reshowing the stored endpoint turns Apply off again.
    ShowNetAddress();
}

// --- Enabling ---

void CAdv_Seting::EnableWifiResetButton(int enable) {
    m_bResetAllowed = enable;
    UpdateEnables();
}

void CAdv_Seting::EnableLinkControls(int enable) {
    m_bControlsOn = enable;
    UpdateEnables();
}

void CAdv_Seting::UpdateEnables() {
    const bool on = m_bControlsOn != 0;
    // All direct children except the close key follow m_bControlsOn first; the lines after narrow
    // it for Wi-Fi reset, Apply and the first option field, so this order must stay.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != m_btnClose) {
            child->setEnabled(on);
        }
    }
    m_btnWifiReset->setEnabled(on && m_bResetAllowed);
    m_btnApply->setEnabled(on && AddressDiffers());
    // The first option field also needs master byte 4 to be nonzero.
    Edit(kIdOption5Edit)->setEnabled(on && m_bOption5Allowed);
    Spin(kIdOption5Spin)->setEnabled(on && m_bOption5Allowed);
}

// --- Look-ups and painting ---

CNumEdit* CAdv_Seting::Edit(int id) const {
    for (const Field& field : m_fields) {
        if (field.edit->Id() == id) {
            return field.edit;
        }
    }
    // The port edit is found by its id too; an unknown id gives nullptr.
    return id == kIdPort ? m_port : nullptr;
}

CNumSpin* CAdv_Seting::Spin(int id) const {
    for (const Field& field : m_fields) {
        if (field.spin->Id() == id) {
            return field.spin;
        }
    }
    return nullptr;
}

CBitButton* CAdv_Seting::Button(int id) const {
    for (CBitButton* button : {m_btnApply, m_btnWifiReset, m_btnSource, m_btnLineSet, m_btnClose}) {
        if (button->Id() == id) {
            return button;
        }
    }
    return nullptr;
}

void CAdv_Seting::paintEvent(QPaintEvent*) {
    // The background follows the language.
    QPainter(this).drawPixmap(0, 0, ResourceStore::Instance().Bitmap(g_bChinese ? 789 : 788));
}
