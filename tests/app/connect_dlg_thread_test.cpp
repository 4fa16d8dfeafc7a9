// The link-choice dialog over the main view's link to the simulated device:
// on USB (the in-process bus), the network (loopback TCP) and a serial port
// (a pseudo-terminal), "Link" leaves the link it chose running.
#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "app/ConnectDlg.h"
#include "device/LinkController.h"
#include "device/UpdateLink.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "tests/app/sim_view_fixture.h"
#include "tests/support/simlink/PtyDevice.h"

namespace {

class ConnectDlgLink : public SimViewTest {
protected:
    void TearDown() override {
        SimViewTest::TearDown();
        g_strSerialPort = "NULL";
    }

    // The dialog as its owner runs it: radio (0 for none), then "Link",
    // whose choice goes to the view's link.
    void Choose(int radio) {
        CConnectDlg dialog(nullptr, [this] { return ports; });
        QObject::connect(&dialog, &CConnectDlg::LinkChosen,
                         [this](int state) { view->Controller().ConnectChosenLink(state); });
        dialog.show();
        if (radio != 0) {
            QTest::mouseClick(dialog.GetDlgItem(radio), Qt::LeftButton);
        }
        QTest::mouseClick(dialog.GetDlgItem(CConnectDlg::kIdLink), Qt::LeftButton);
    }

    // The link of state is in step with the device and the worker polls it
    // over link (the wire log's name of the transport), twice since now.
    bool RunsOver(int state, const std::string& link) {
        if (!Synced() || g_nLinkState != state) {
            return false;
        }
        const std::size_t mark = log.Total();
        return WaitFor([&] {
            std::size_t polls = 0;
            for (const std::string& line :
                 SentSince(mark, {"class=A2", "type=9", "index=3 group"})) {
                polls += line.rfind(link + " in ", 0) == 0 ? 1 : 0;
            }
            return polls >= 2;
        });
    }
    // Handshakes the device was asked since mark.
    std::size_t HandshakesSince(std::size_t mark) const {
        return SentSince(mark, {"class=A2", "type=9", "index=204 "}).size();
    }

    std::vector<ComPortInfo> ports;
};

}  // namespace

// From USB to the module, the module kept, nothing chosen, a serial port,
// and back to USB: each choice closes the open link and opens its own; the
// link open stays when it is the one chosen, or when none is.
TEST_F(ConnectDlgLink, LinkClosesTheOpenLinkAndOpensTheChosenOne) {
    PtyDevice pty(device);
    ASSERT_TRUE(pty.IsOpen());
    ports = {{pty.SlavePath(), "pts", pty.SlavePath(), false, pty.SlavePath()}};
    StartView();
    ASSERT_TRUE(RunsOver(kLinkUsb, "hid"));
    // The watch finds the module beside the USB link.
    ASSERT_TRUE(WaitFor([&] { return view->Controller().UpdateLink().IsNetReachable() != 0; }));

    Choose(CConnectDlg::kIdRadioWifi);
    ASSERT_TRUE(RunsOver(kLinkNet, "tcp"));
    EXPECT_EQ(g_nFlags[kFlagSameLinkChosen], 0);

    for (const int radio : {CConnectDlg::kIdRadioWifi, 0}) {
        SCOPED_TRACE(radio);
        const std::size_t mark = log.Total();
        Choose(radio);
        EXPECT_TRUE(RunsOver(kLinkNet, "tcp"));
        EXPECT_EQ(HandshakesSince(mark), 0u) << "the open link was kept";
    }
    EXPECT_EQ(g_nFlags[kFlagSameLinkChosen], 1);

    Choose(CConnectDlg::kIdRadioCom);
    EXPECT_EQ(g_strSerialPort, pty.SlavePath());
    ASSERT_TRUE(RunsOver(kLinkSerial, "serial"));

    Choose(CConnectDlg::kIdRadioUsb);
    ASSERT_TRUE(RunsOver(kLinkUsb, "hid"));
    EXPECT_TRUE(ask.Boxes().empty());
}

// A choice that does not open says so as the connects do, and leaves no link
// state behind: the next choice opens.
TEST_F(ConnectDlgLink, AChoiceThatDoesNotOpenSaysSoAndTheNextOpens) {
    ports = {{"/dev/veltro-no-such-port", "none", "/dev/veltro-no-such-port", false, "none"}};
    StartView();
    ASSERT_TRUE(RunsOver(kLinkUsb, "hid"));

    Choose(CConnectDlg::kIdRadioCom);
    EXPECT_FALSE(view->Controller().IsLinked());
    EXPECT_EQ(g_nLinkState, kLinkNone);
    ASSERT_EQ(ask.Boxes().size(), 1u);

    Choose(CConnectDlg::kIdRadioUsb);
    EXPECT_TRUE(RunsOver(kLinkUsb, "hid"));
}
