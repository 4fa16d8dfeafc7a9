#include "app/CVersionDlg.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <span>
#include <tuple>

#include "controls/TransparentStatic.h"
#include "device/UpdateLink.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"
#include "res/ProgramTexts.h"

namespace {

constexpr QSize kDialogSize{380, 236};
constexpr std::size_t kSerialOffset = 8;
constexpr std::size_t kSerialLength = 40;
// The serial number takes the last 40 bytes of the device-info block, so this assert stops the
// build if the block's size changes.
static_assert(kSerialOffset + kSerialLength == std::tuple_size_v<decltype(g_DeviceInfoBlock)>);

constexpr TextPair kCaption{"About", "关于"};
constexpr TextPair kHelp{"Help", "帮助"};
constexpr TextPair kQuit{"Quit", "退出"};
constexpr TextPair kDeviceVersion{"Device version ", "设备版本 "};
constexpr std::string_view kSerialLabel = "S/N:";
// The template's fixed lines.
constexpr std::string_view kProductLine = "Corvane 12-channel digital signal processor";
constexpr std::string_view kCopyrightLine = "Copyright (C) Corvane";

// A device's text field: neither the version label (blanked with spaces when
// a device is refused) nor the serial number (which may fill its field) need
// end in a 0, so the text stops at the first 0 or the field's end, and a byte
// that is not printable ASCII shows as "?".
QString DeviceText(std::span<const std::uint8_t> bytes) {
    QString text;
    for (const std::uint8_t b : bytes) {
        if (b == 0) {
            break;
        }
        // For example, the bytes 'V', '1', 0x01, 0 show as "V1?", and nothing after the 0 is read.
        text += (b >= 0x20 && b < 0x7F) ? QChar(b) : QChar(u'?');
    }
    return text;
}

QLabel* Line(QWidget* parent, const QRect& where) {
    auto* label = new QLabel(parent);
    label->setGeometry(where);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

CCVersionDlg::CCVersionDlg(QWidget* parent, const UrlOpener& opener)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setFixedSize(kDialogSize);
    setFont(ArialFont(14));
    m_picture = Line(this, {20, 14, 340, 64});
    m_product = Line(this, {20, 88, 340, 20});
    m_software = Line(this, {20, 112, 340, 20});
    m_device = Line(this, {20, 136, 340, 20});
    m_serial = Line(this, {20, 160, 340, 20});
    m_copyright = Line(this, {20, 190, 240, 18});
    m_rights = new CHyLink(opener, this, SS_NOTIFY | SS_CENTERIMAGE | SS_NOPREFIX);
    m_rights->setGeometry(20, 208, 240, 18);
    m_btnQuit = new QPushButton(this);
    m_btnQuit->setGeometry(280, 196, 80, 26);
    m_btnHelp = new QPushButton(this);
    m_btnHelp->setGeometry(190, 196, 80, 26);
    m_btnHelp->hide();
    // The picture is not in this map, so GetDlgItem returns null for it and ItemText returns an
    // empty string for it.
    m_items = {{kIdProduct, m_product}, {kIdSoftware, m_software},   {kIdDevice, m_device},
               {kIdSerial, m_serial},   {kIdCopyright, m_copyright}, {kIdRights, m_rights},
               {kIdQuit, m_btnQuit},    {kIdHelp, m_btnHelp}};

    m_picture->setPixmap(ResourceStore::Instance().Bitmap(275));
    m_product->setText(Text(kProductLine));
    m_copyright->setText(Text(kCopyrightLine));
    m_rights->SetText(QString::fromLatin1(kWebAddress));
    // Quit ends the box; the hidden help button does nothing.
    connect(m_btnQuit, &QPushButton::clicked, this, &QDialog::accept);
    OnInitDialog();
}

void CCVersionDlg::OnInitDialog() {
    CUpdateLink::EndFirmwareMode();
    setWindowTitle(Text(kCaption));
    m_btnHelp->setText(Text(kHelp));
    m_btnQuit->setText(Text(kQuit));

    std::array<std::uint8_t, std::tuple_size_v<decltype(g_VersionBlock)>> version{};
    std::array<std::uint8_t, kSerialLength> serial{};
    {
        std::lock_guard lock(g_ModelMutex);
        version = g_VersionBlock;
        std::copy_n(g_DeviceInfoBlock.begin() + kSerialOffset, kSerialLength, serial.begin());
    }
    m_device->setText(Text(kDeviceVersion) + DeviceText(version));
    m_software->setText(Text(g_strSoftwareVersion));
    // With no link the serial label is never set and stays empty, so a blank block is not shown as
    // a serial number.
    if (g_nLinkState != kLinkNone) {
        m_serial->setText(Text(kSerialLabel) + DeviceText(serial));
    }
}

QWidget* CCVersionDlg::GetDlgItem(int id) const {
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

QString CCVersionDlg::ItemText(int id) const {
    // Tries a label, then a button, then the link control. An unknown id gives null from
    // GetDlgItem, every cast then fails, and the result is empty.
    if (const auto* label = qobject_cast<const QLabel*>(GetDlgItem(id))) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(GetDlgItem(id))) {
        return button->text();
    }
    if (const auto* link = qobject_cast<const CHyLink*>(GetDlgItem(id))) {
        return link->Text();
    }
    return {};
}

void CCVersionDlg::paintEvent(QPaintEvent*) {
    // Fills the whole client area with the dialog brush, and the child labels draw over it.
    QPainter(this).fillRect(rect(), g_brushDialog);
}

int RunVersionDialog(QWidget* parent, const UrlOpener& opener) {
    // The dialog lives on the stack and is destroyed when the modal run returns.
    CCVersionDlg dialog(parent, opener);
    return RunModal(dialog);
}
