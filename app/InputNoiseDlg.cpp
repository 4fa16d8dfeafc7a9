#include "app/InputNoiseDlg.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/ValueKind.h"
#include "device/SendHub.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "model/ModelGlobals.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"

CInputNoiseDlg* g_pInputNoiseDlg = nullptr;

namespace {

constexpr QSize kDialogSize{380, 214};
// One row per field; the background draws the labels and the wells the
// edits sit in at these places.
constexpr int kRowTop[] = {26, 72, 118, 164};
constexpr int kEditLeft = 190;
constexpr int kEditWidth = 100;
constexpr int kSpinWidth = 16;
constexpr int kRowHeight = 24;
constexpr QRect kButtonRect{316, 164, 54, 24};
// The button's key faces, in its size, and its caption's colours: light, lit
// under the pointer and while pressed.
constexpr int kThresholdFace = 1261;
constexpr int kThresholdHover = 1262;
const QColor kKeyCaption(0xDC, 0xDC, 0xDC);
const QColor kKeyCaptionHot(0xFF, 0x66, 0x00);

// How a field shows its byte.
struct FieldSpec {
    int minimum;
    int maximum;
    ValueKind kind;
    double scale;
    double offset;
    const char* unit;
    int characters;
};
constexpr FieldSpec kPercent{0, 100, ValueKind::kInvertedPercent, 1.0, 100.0, "%", 8};
constexpr FieldSpec kSelector{1, 3, ValueKind::kWholeDb, 1.0, 0.0, "", 8};
constexpr FieldSpec kTime{2, 30, ValueKind::kScaledNumber, 1.0, 1.0, "s", 6};
constexpr FieldSpec kThreshold{20, 80, ValueKind::kLevel, 1.0, 120.0, "dBu", 8};

// Where the bytes live.
constexpr std::size_t kOptionSelector = 5;
constexpr std::size_t kOptionPercent = 6;
constexpr std::size_t kOptionTime = 7;
constexpr std::size_t kMasterThreshold = 3;
// The threshold's bottom means off and is stored as 0; the button's value.
constexpr std::uint8_t kThresholdOff = 0;
constexpr std::uint8_t kThresholdPreset = 45;

constexpr TextPair kCaption{"Advanced settings", "高级设置"};
constexpr std::string_view kButtonText = "-75dBu";

int Clamp(int v, const FieldSpec& spec) {
    return std::clamp(v, spec.minimum, spec.maximum);
}

// The byte as its field shows it: below the range the threshold shows its
// bottom (off) and the selector 1, above it the selector shows 3. Other
// bytes outside the range go to the spin as they are, which pulls them in
// and says so.
int ThresholdShown(int byte) {
    return std::max(byte, kThreshold.minimum);
}
int SelectorShown(int byte) {
    return Clamp(byte, kSelector);
}

std::uint8_t ReadByte(const std::uint8_t& byte) {
    std::lock_guard lock(g_ModelMutex);
    return byte;
}

// Stores stored into byte unless v equals the byte as the field shows it;
// whether it stored.
bool StoreIfChanged(std::uint8_t& byte, int v, const FieldSpec& spec, std::uint8_t stored) {
    std::lock_guard lock(g_ModelMutex);
    if (v == Clamp(byte, spec)) {
        return false;
    }
    byte = stored;
    return true;
}

std::uint8_t AsByte(int v) {
    return static_cast<std::uint8_t>(v);
}

}  // namespace

CInputNoiseDlg::CInputNoiseDlg(CSendHub& hub, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_hub(hub) {
    setFixedSize(kDialogSize);
    setFocusPolicy(Qt::ClickFocus);
    CreateField(m_percent, kIdPercentEdit, kIdPercentSpin, 0);
    CreateField(m_selector, kIdSelectorEdit, kIdSelectorSpin, 1);
    CreateField(m_time, kIdTimeEdit, kIdTimeSpin, 2);
    CreateField(m_threshold, kIdThresholdEdit, kIdThresholdSpin, 3);
    m_btnThreshold = new CBitButton(&m_messages, kIdThresholdButton, this);
    m_btnThreshold->SetBitmaps(kThresholdFace, kThresholdHover, kThresholdHover);
    m_btnThreshold->move(kButtonRect.topLeft());
    m_btnThreshold->SetTextColors(kKeyCaption, kKeyCaptionHot, kKeyCaptionHot, kKeyCaption,
                                  kKeyCaption, kKeyCaption);
    m_btnThreshold->setText(Text(kButtonText));
    m_messages.OnMessage(
        WM_COMMAND, [this](std::intptr_t id, std::intptr_t) { OnCommand(static_cast<int>(id)); });

    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
    OnInitDialog();
}

CInputNoiseDlg::~CInputNoiseDlg() {
    Closed();
}

void CInputNoiseDlg::CreateField(Field& field, int editId, int spinId, int row) {
    field.edit = new CNumEdit(&m_messages, editId, this);
    field.spin = new CNumSpin(&m_messages, spinId, this);
    const int top = kRowTop[row];
    field.edit->setGeometry(kEditLeft, top, kEditWidth, kRowHeight);
    field.spin->setGeometry(kEditLeft + kEditWidth, top, kSpinWidth, kRowHeight);
    field.spin->SetBuddy(field.edit);
    // The spin's arrows in the light colour of the dark background.
    QPalette light = field.spin->palette();
    light.setColor(QPalette::ButtonText, Qt::white);
    light.setColor(QPalette::WindowText, Qt::white);
    light.setColor(QPalette::Text, Qt::white);
    field.spin->setPalette(light);
}

void CInputNoiseDlg::OnInitDialog() {
    g_pInputNoiseDlg = this;
    SetNoiseDialogOpen(1);
    setWindowTitle(Text(Tr(kCaption)));

    const auto setUp = [](Field& field, const FieldSpec& spec, const QFont& font) {
        field.edit->setFont(font);
        field.edit->setMaxLength(spec.characters);
        field.edit->SetScale(spec.scale);
        field.edit->SetOffset(spec.offset);
        field.edit->SetKind(spec.kind, spec.unit);
        field.spin->SetRange(spec.minimum, spec.maximum);
    };
    setUp(m_percent, kPercent, g_fontText16);
    setUp(m_threshold, kThreshold, g_fontText14);
    setUp(m_time, kTime, g_fontText16);
    setUp(m_selector, kSelector, g_fontText16);
    m_btnThreshold->setFont(g_fontText14);
    LoadFields();
}

// A byte outside its field's range shows limited; one box tells of it once
// the load is over.
void CInputNoiseDlg::LoadFields() {
    LoadScope load;
    ShowPercent();
    ShowThreshold();
    ShowTime();
    ShowSelector();
}

void CInputNoiseDlg::RefreshValues() {
    LoadScope load;
    ShowPercent();
    ShowThreshold();
}

void CInputNoiseDlg::ShowPercent() {
    m_percent.spin->SetPos(ReadByte(g_OptionBlock[kOptionPercent]));
}

void CInputNoiseDlg::ShowThreshold() {
    m_threshold.spin->SetPos(ThresholdShown(ReadByte(g_MasterBlock[kMasterThreshold])));
}

void CInputNoiseDlg::ShowTime() {
    m_time.spin->SetPos(ReadByte(g_OptionBlock[kOptionTime]));
}

void CInputNoiseDlg::ShowSelector() {
    m_selector.spin->SetPos(SelectorShown(ReadByte(g_OptionBlock[kOptionSelector])));
}

CNumEdit* CInputNoiseDlg::Edit(int id) const {
    for (const Field* field : {&m_percent, &m_selector, &m_time, &m_threshold}) {
        if (field->edit->Id() == id) {
            return field->edit;
        }
    }
    return nullptr;
}

CNumSpin* CInputNoiseDlg::Spin(int id) const {
    for (const Field* field : {&m_percent, &m_selector, &m_time, &m_threshold}) {
        if (field->spin->Id() == id) {
            return field->spin;
        }
    }
    return nullptr;
}

void CInputNoiseDlg::OnCommand(int id) {
    switch (id) {
        case kIdPercentEdit:
        case kIdPercentSpin:
            OnPercentChanged();
            break;
        case kIdSelectorEdit:
        case kIdSelectorSpin:
            OnSelectorChanged();
            break;
        case kIdTimeEdit:
        case kIdTimeSpin:
            OnTimeChanged();
            break;
        case kIdThresholdEdit:
        case kIdThresholdSpin:
            OnThresholdChanged();
            break;
        case kIdThresholdButton:
            OnThresholdButton();
            break;
        default:
            break;
    }
}

void CInputNoiseDlg::OnPercentChanged() {
    const int v = m_percent.spin->GetBuddyValue();
    if (!StoreIfChanged(g_OptionBlock[kOptionPercent], v, kPercent, AsByte(v))) {
        return;
    }
    m_percent.spin->SetPos(v);
    // The change poller sends the option block; a request made with no device
    // in step would reach the next device before its own settings were read.
    if (m_hub.IsLinked() && g_bDeviceSynced) {
        RequestOptionBlockSend();
    }
}

void CInputNoiseDlg::OnSelectorChanged() {
    const int v = m_selector.spin->GetBuddyValue();
    if (StoreIfChanged(g_OptionBlock[kOptionSelector], v, kSelector, AsByte(v))) {
        m_hub.SendCommand(kSysOption, 0);
    }
}

void CInputNoiseDlg::OnTimeChanged() {
    const int v = m_time.spin->GetBuddyValue();
    if (StoreIfChanged(g_OptionBlock[kOptionTime], v, kTime, AsByte(v))) {
        m_hub.SendCommand(kSysOption, 0);
    }
}

void CInputNoiseDlg::OnThresholdChanged() {
    const int v = m_threshold.spin->GetBuddyValue();
    const std::uint8_t stored = v == kThreshold.minimum ? kThresholdOff : AsByte(v);
    if (StoreIfChanged(g_MasterBlock[kMasterThreshold], v, kThreshold, stored)) {
        m_hub.RequestMasterBlockSend(1);
    }
}

void CInputNoiseDlg::OnThresholdButton() {
    {
        std::lock_guard lock(g_ModelMutex);
        std::uint8_t& threshold = g_MasterBlock[kMasterThreshold];
        if (threshold != kThresholdOff) {
            threshold = kThresholdPreset;
        }
    }
    m_hub.SendCommand(kSysMaster, 0);
    ShowThreshold();
}

void CInputNoiseDlg::done(int result) {
    Closed();
    QDialog::done(result);
}

void CInputNoiseDlg::Closed() {
    if (g_pInputNoiseDlg == this) {
        g_pInputNoiseDlg = nullptr;
        SetNoiseDialogOpen(0);
    }
}

void CInputNoiseDlg::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, ResourceStore::Instance().Bitmap(g_bChinese ? 1190 : 1191));
}

// Enter and Escape take the focus to the dialog: the edit being typed in
// commits, and neither ends the dialog.
bool CInputNoiseDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int RunAdvancedSettings(CSendHub& hub, QWidget* parent) {
    CInputNoiseDlg dialog(hub, parent);
    return RunModal(dialog);
}
