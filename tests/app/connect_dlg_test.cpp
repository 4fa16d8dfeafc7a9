// The link-choice dialog: the radio of the link state, the port list that
// only the COM choice enables, and what "Link" stores.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/ConnectDlg.h"
#include "controls/ButtonRadio.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "platform/core/TextTable.h"

namespace {

class ConnectDlg : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        g_nLinkState = kLinkNone;
        g_strSerialPort = "NULL";
        g_bChinese = 0;
    }

    std::unique_ptr<CConnectDlg> Open() {
        // The lambda captures this, so each dialog reads the fixture's ports member when it asks
        // for the list. A test that changes ports before calling Open, as the last COM test does,
        // gets a dialog on the new list. The dialog is shown so that mouse clicks reach its
        // widgets.
        auto dialog = std::make_unique<CConnectDlg>(nullptr, [this] { return ports; });
        dialog->show();
        return dialog;
    }
    // Assumes id names a CButtonRadio child, since qobject_cast gives null for any other widget.
    static CButtonRadio& Radio(const CConnectDlg& dialog, int id) {
        return *qobject_cast<CButtonRadio*>(dialog.GetDlgItem(id));
    }
    static QComboBox& Ports(const CConnectDlg& dialog) {
        return *qobject_cast<QComboBox*>(dialog.GetDlgItem(CConnectDlg::kIdComPorts));
    }
    static void ClickLink(const CConnectDlg& dialog) {
        QTest::mouseClick(dialog.GetDlgItem(CConnectDlg::kIdLink), Qt::LeftButton);
    }

    // The bool marks only the second port as USB. With no stored port, the dialog's pick of the
    // first USB adapter therefore lands on index 1, /dev/ttyUSB0, rather than on the first entry.
    std::vector<ComPortInfo> ports = {
        {"/sys/devices/pnp0/tty/ttyS0", "ttyS0", "/dev/ttyS0", false, "/dev/ttyS0"},
        {"/sys/devices/usb1/tty/ttyUSB0", "ttyUSB0", "/dev/ttyUSB0", true, "USB serial"}};
};

// The radios in the order that TextsInEitherLanguage pairs with each case's three texts.
constexpr int kRadios[] = {CConnectDlg::kIdRadioUsb, CConnectDlg::kIdRadioWifi,
                           CConnectDlg::kIdRadioCom};

}  // namespace

TEST_F(ConnectDlg, OpensOnTheLinkStatesRadioWithThePortListOnlyForCom) {
    struct Case {
        int state;
        int radio;  // 0: none checked
        bool listEnabled;
    };
    for (const Case& c : {Case{kLinkNone, 0, false}, Case{kLinkUsb, CConnectDlg::kIdRadioUsb, false},
                          Case{kLinkNet, CConnectDlg::kIdRadioWifi, false},
                          Case{kLinkSerial, CConnectDlg::kIdRadioCom, true}}) {
        g_nLinkState = c.state;
        const auto dialog = Open();
        for (int id : kRadios) {
            // With c.radio at 0 no id matches, so every radio must be unchecked; kLinkNone opens
            // that way.
            EXPECT_EQ(Radio(*dialog, id).GetCheck(), id == c.radio ? 1 : 0)
                << "state " << c.state << " radio " << id;
            EXPECT_EQ(Radio(*dialog, id).GetTextColor(), QColor(Qt::black));
        }
        EXPECT_EQ(Ports(*dialog).isEnabled(), c.listEnabled) << "state " << c.state;
        // No port chosen before: the first USB adapter.
        EXPECT_EQ(Ports(*dialog).count(), 2);
        EXPECT_EQ(Ports(*dialog).currentText(), QStringLiteral("/dev/ttyUSB0"));
    }
}

TEST_F(ConnectDlg, TheRadiosSwitchThePortList) {
    const auto dialog = Open();
    QComboBox& list = Ports(*dialog);
    // Clicking COM, then USB, then COM again checks that the list is turned back on after being
    // turned off, not just enabled once.
    const std::pair<int, bool> steps[] = {{CConnectDlg::kIdRadioCom, true},
                                          {CConnectDlg::kIdRadioUsb, false},
                                          {CConnectDlg::kIdRadioCom, true},
                                          {CConnectDlg::kIdRadioWifi, false}};
    for (auto [id, enabled] : steps) {
        QTest::mouseClick(&Radio(*dialog, id), Qt::LeftButton);
        EXPECT_EQ(Radio(*dialog, id).GetCheck(), 1) << id;
        EXPECT_EQ(list.isEnabled(), enabled) << id;
    }
}

// The link state counts from 1 (0 is no link), the radios from 0: the state
// told is the radio's place + 1. The dialog changes no link state itself:
// its owner's link closes and opens links.
TEST_F(ConnectDlg, LinkClosesTheDialogAndTellsTheChosenLink) {
    struct Case {
        int before;
        int radio;  // 0: none clicked
        std::vector<int> told;
    };
    // Net with no click still reports kLinkNet, since the radio is already checked from the link
    // state. None with no click reports nothing, since no radio is checked.
    const Case cases[] = {
        {kLinkNone, CConnectDlg::kIdRadioUsb, {kLinkUsb}},
        {kLinkUsb, CConnectDlg::kIdRadioUsb, {kLinkUsb}},
        {kLinkUsb, CConnectDlg::kIdRadioWifi, {kLinkNet}},
        {kLinkNet, 0, {kLinkNet}},
        {kLinkNet, CConnectDlg::kIdRadioCom, {kLinkSerial}},
        {kLinkNone, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.before << " radio " << c.radio);
        g_nLinkState = c.before;
        // Reset on every case, because the cases share one fixture run and a COM case would
        // otherwise leave its port for the next.
        g_strSerialPort = "NULL";
        const auto dialog = Open();
        std::vector<int> told;
        // Connected before any click so that the emission from Link is not missed.
        QObject::connect(dialog.get(), &CConnectDlg::LinkChosen,
                         [&](int state) { told.push_back(state); });
        if (c.radio != 0) {
            QTest::mouseClick(&Radio(*dialog, c.radio), Qt::LeftButton);
        }
        ClickLink(*dialog);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(told, c.told);
        // In every case the global state stays at its value from before the dialog opened.
        EXPECT_EQ(g_nLinkState, c.before);
        if (c.told != std::vector<int>{kLinkSerial}) {
            EXPECT_EQ(g_strSerialPort, "NULL") << "only the COM choice names a port";
        }
    }
}

TEST_F(ConnectDlg, TheComChoiceStoresThePortPickedInTheList) {
    {
        const auto dialog = Open();
        QTest::mouseClick(&Radio(*dialog, CConnectDlg::kIdRadioCom), Qt::LeftButton);
        QComboBox& list = Ports(*dialog);
        list.setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the test emits it itself to stand for the
        // user's pick.
        emit list.activated(0);
        EXPECT_EQ(dialog->ComPort(), "/dev/ttyS0");
        ClickLink(*dialog);
    }
    // Checked after the block has destroyed the dialog, so the port must have been stored in the
    // global rather than held by the dialog.
    EXPECT_EQ(g_strSerialPort, "/dev/ttyS0");

    // Opened again, the list shows the stored port; with no port listed,
    // "NULL" is the port.
    EXPECT_EQ(Ports(*Open()).currentText(), QStringLiteral("/dev/ttyS0"));
    // This empties what the lambda in Open returns to the next dialog.
    ports.clear();
    const auto dialog = Open();
    // With no port listed, the COM choice below stores "NULL" as the port.
    EXPECT_EQ(Ports(*dialog).count(), 0);
    QTest::mouseClick(&Radio(*dialog, CConnectDlg::kIdRadioCom), Qt::LeftButton);
    ClickLink(*dialog);
    EXPECT_EQ(g_strSerialPort, "NULL");
}

TEST_F(ConnectDlg, TextsInEitherLanguage) {
    struct Case {
        int chinese;
        const char* caption;
        const char* radios[3];
    };
    const Case cases[] = {
        {0,
         "Link",
         {"Use the USB connect to the device", "Use the WIFI connect to the device",
          "Use the COM connect to the device"}},
        {1, "联机", {"使用USB连接到设备", "使用WIFI无线连接到设备", "使用COM连接到设备"}},
    };
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        const auto dialog = Open();
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        auto* link = qobject_cast<QPushButton*>(dialog->GetDlgItem(CConnectDlg::kIdLink));
        EXPECT_EQ(link->text(), QString::fromUtf8(c.caption));
        // kRadios[i] and c.radios[i] name the same radio, USB, WIFI and COM in turn.
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Radio(*dialog, kRadios[i]).text(), QString::fromUtf8(c.radios[i]));
        }
    }
}
