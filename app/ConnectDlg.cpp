/*
 * Builds a fixed-size dialog from dialog-unit geometry. It wires the radios' clicks through a
 * message receiver, and the combo box and Link button through Qt signals. It then sets the texts,
 * fills the port list and checks the radio of the current link state. A radio's index plus one is
 * the link state, both when the dialog reads g_nLinkState and when it emits LinkChosen. For the
 * COM choice, the port name is stored through SetSerialPortName before the dialog accepts.
 */
#include "app/ConnectDlg.h"

#include <QComboBox>
#include <QPainter>
#include <QPushButton>

#include "app/ComPortCombo.h"
#include "controls/ButtonRadio.h"
#include "controls/ControlMessages.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"

namespace {

// The template's font and layout in dialog units.
constexpr int kTemplatePoints = 9;
// This is the COM radio's index. m_radios, kRadioIds and kRadioTexts all share the order USB,
// WIFI, COM.
constexpr int kComIndex = 2;

constexpr TextPair kCaption{"Link", "联机"};
constexpr TextPair kRadioTexts[] = {
    {"Use the USB connect to the device", "使用USB连接到设备"},
    {"Use the WIFI connect to the device", "使用WIFI无线连接到设备"},
    {"Use the COM connect to the device", "使用COM连接到设备"}};
constexpr int kRadioIds[] = {CConnectDlg::kIdRadioUsb, CConnectDlg::kIdRadioWifi,
                             CConnectDlg::kIdRadioCom};

}  // namespace

CConnectDlg::CConnectDlg(QWidget* parent, PortLister listPorts)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_listPorts(std::move(listPorts)),
      m_strComPort(g_strSerialPort) {
    CreateControls();
    // The radios report clicks to m_messages as WM_COMMAND with their own id as the first value.
    m_messages.OnMessage(WM_COMMAND,
                         [this](std::intptr_t id, std::intptr_t) { OnRadio(static_cast<int>(id)); });
    connect(m_comboCom, &QComboBox::activated, this, [this](int index) { OnComboSelect(index); });
    connect(m_btnLink, &QPushButton::clicked, this, [this] { OnOK(); });
    // This runs last, once every control exists and its signals are connected.
    OnInitDialog();
}

// The three choices one under the other, the port list under the COM
// choice, "Link" at the bottom right.
void CConnectDlg::CreateControls() {
    const DialogUnits du(kTemplatePoints);
    setFont(du.Font());
    setFixedSize(du.Size(200, 102));
    for (std::size_t i = 0; i < m_radios.size(); ++i) {
        m_radios[i] = new CButtonRadio(&m_messages, kRadioIds[i], this);
        // The rows are 16 dialog units apart, at y 12, 28 and 44. The combo box at y 60 sits under
        // the COM radio.
        m_radios[i]->setGeometry(du.MapRect(14, 12 + 16 * static_cast<int>(i), 172, 12));
        m_items[kRadioIds[i]] = m_radios[i];
    }
    m_comboCom = new QComboBox(this);
    m_comboCom->setGeometry(du.MapRect(26, 60, 80, 14));
    m_btnLink = new QPushButton(this);
    m_btnLink->setGeometry(du.MapRect(136, 80, 50, 14));
    m_btnLink->setDefault(true);
    m_items[kIdComPorts] = m_comboCom;
    m_items[kIdLink] = m_btnLink;
}

void CConnectDlg::OnInitDialog() {
    setWindowTitle(Text(kCaption));
    m_btnLink->setText(Text(kCaption));
    for (std::size_t i = 0; i < m_radios.size(); ++i) {
        m_radios[i]->SetTextColor(Qt::black);
        m_radios[i]->setText(Text(kRadioTexts[i]));
    }
    FillComPortCombo();
    // Link states 1 to 3 become indexes 0 to 2. State 3 gives index 2, which checks COM and
    // enables the list. State 0, or any state outside 1 to 3, gives -1: no radio is checked and
    // the list is disabled.
    const int index = g_nLinkState - 1;
    Choose(index >= 0 && index < static_cast<int>(m_radios.size()) ? index : -1);
    if (m_nChosen >= 0) {
        m_radios[static_cast<std::size_t>(m_nChosen)]->SetCheck(1);
    }
}

void CConnectDlg::FillComPortCombo() {
    // The returned name, which may be "NULL", becomes the port that Link would use.
    m_strComPort = FillPortCombo(*m_comboCom, m_listPorts(), m_strComPort);
}

void CConnectDlg::Choose(int index) {
    m_nChosen = index;
    m_comboCom->setEnabled(index == kComIndex);
}

void CConnectDlg::OnRadio(int id) {
    for (std::size_t i = 0; i < m_radios.size(); ++i) {
        // An id that no radio has changes nothing.
        if (kRadioIds[i] == id) {
            Choose(static_cast<int>(i));
        }
    }
}

void CConnectDlg::OnComboSelect(int index) {
    // A negative index leaves the stored port as it was.
    if (index >= 0) {
        m_strComPort = m_comboCom->itemText(index).toStdString();
    }
}

void CConnectDlg::OnOK() {
    if (m_nChosen == kComIndex) {
        // Only the COM choice writes the serial port. A USB or network choice leaves it alone.
        SetSerialPortName(m_strComPort);
    }
    // The dialog is accepted before LinkChosen goes out, so the receiver opens the new link after
    // the dialog has finished.
    accept();
    if (m_nChosen >= 0) {
        emit LinkChosen(m_nChosen + 1);
    }
}

QWidget* CConnectDlg::GetDlgItem(int id) const {
    const auto it = m_items.find(id);
    // Ids with no control give null.
    return it == m_items.end() ? nullptr : it->second;
}

void CConnectDlg::paintEvent(QPaintEvent*) {
    // The whole client area is painted with the program's dialog brush before the children draw.
    QPainter(this).fillRect(rect(), g_brushDialog);
}
