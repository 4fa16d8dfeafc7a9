// The advanced window over the main view and its link to the simulated
// device, over loopback TCP and the in-process USB bus: what its edits put
// on the wire, and what the link's notices do to it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Adv_Seting.h"
#include "app/DisplayDlg.h"
#include "app/ShellGlobals.h"
#include "app/VeltroView.h"
#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/IPAddressCtrl.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "device/LinkController.h"
#include "device/LinkOptions.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/SourceMenuState.h"
#include "image/SystemBlocks.h"
#include "image/SystemIndex.h"
#include "res/ProgramTexts.h"
#include "tests/app/sim_view_fixture.h"

namespace {

using Dlg = CAdv_Seting;

// Builds on SimViewTest, which supplies the view, the simulated device, hid, probe, the frame log,
// ask and the wait helpers. This fixture adds the advanced dialog and helpers for matching frames.
class AdvSetingDevice : public SimViewTest {
protected:
    void TearDown() override {
        // The dialog refers to the view, so it goes first. Tests move the link endpoint, so the
        // start endpoint is put back before the base fixture tears down.
        dialog.reset();
        TheLinkOptions().RestoreStartEndpoint();
        SimViewTest::TearDown();
    }
    // Cuts the long-command wait and settle to 30 ms so the module-reset test runs quickly; every
    // other timing stays as Timings() gives it.
    static LinkTimings QuickReset() {
        LinkTimings t = Timings();
        t.longCommandWait = 30ms;
        t.longCommandSettle = 30ms;
        return t;
    }
    // The view over loopback TCP alone, in step and idle.
    void LinkOverTcp(const LinkTimings& timings = Timings()) {
        // With USB unplugged, loopback TCP is the only link the view can find.
        hid.Unplug();
        StartView(hid, probe, timings);
        ASSERT_TRUE(Synced());
        ASSERT_TRUE(Idle());
        ASSERT_TRUE(Ready());  // the start-up read's transfer window gone
    }
    Dlg& Open() {
        // The dialog needs both the view and its model. Activation is awaited so that the typed
        // keys reach it.
        dialog = std::make_unique<Dlg>(*view, *view->Model());
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }
    void Type(int id, const char* text) {
        CNumEdit& edit = *dialog->Edit(id);
        // Focus and select-all make the typed text replace the old value; focus then goes back to
        // the dialog, so the edit loses it.
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        dialog->setFocus();
    }
    static std::string SystemWrite(int index) {
        // The frame prefix of a system-block write. For example, index 4 gives "class=A1 slot=0
        // type=9 index=4 ", and the trailing space keeps it from matching index 40.
        return "class=A1 slot=0 type=9 index=" + std::to_string(index) + " ";
    }
    // The frames the program sent since mark, the idle status polls left out.
    std::vector<std::string> SentFrames(std::size_t mark) const {
        std::vector<std::string> frames = SentSince(mark, {"class="});
        std::erase_if(frames, [](const std::string& line) {
            // Drops the idle polls, so order and counts reflect only what the edits caused.
            return line.find("class=A2 slot=0 type=9 index=3 ") != std::string::npos;
        });
        return frames;
    }
    bool WaitForWrite(std::size_t mark, int index) {
        // Polls until a write of that block appears in the log after mark, or until WaitFor gives
        // up.
        return WaitFor([&] { return !SentSince(mark, {SystemWrite(index)}).empty(); });
    }
    std::size_t Count(const std::vector<std::string>& lines, const std::string& part) const {
        return static_cast<std::size_t>(std::ranges::count_if(
            lines, [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

    std::unique_ptr<Dlg> dialog;
};

}  // namespace

TEST_F(AdvSetingDevice, APickedSourceGoesOutAsTheInputAndOptionBlocksTogether) {
    LinkOverTcp();
    Open();
    // Every row is set to 1, and the source picked differs from the current one, so the pick is a
    // real change: current 2 picks 3, and any other value picks 2.
    g_SourceMenuState.currentRow.fill(1);
    const int source = g_SourceMenuState.currentSource == 2 ? 3 : 2;
    const std::size_t mark = log.Total();
    // The scripted menu answer is queued before the source button's command, so the popup that
    // command opens takes it.
    ask.PickMenu(Dlg::kCmdSourceFirst + source);
    dialog->Receiver().SendMessage(WM_COMMAND, Dlg::kIdSourceButton, 0);
    ASSERT_TRUE(WaitForWrite(mark, kSysOption));
    const std::vector<std::string> frames = SentFrames(mark);
    ASSERT_GE(frames.size(), 2u);
    // The input block must go out before the option block. Afterwards the device's option byte 4
    // holds the picked source.
    EXPECT_NE(frames[0].find(SystemWrite(kSysInput)), std::string::npos) << frames[0];
    EXPECT_NE(frames[1].find(SystemWrite(kSysOption)), std::string::npos) << frames[1];
    EXPECT_EQ(device.SystemData(kSysOption)[4], source);
}

TEST_F(AdvSetingDevice, FieldEditsGoOutWithTheirBlocksAndTheLimiterAsTheOutputsGroup35) {
    LinkOverTcp();
    Open();
    struct Case {
        int edit;
        const char* typed;
        std::vector<std::string> expected;  // frames that must go out
        int index;                          // the block that then holds the value
        std::size_t byte;
        int value;
    };
    // Option bytes 6 and 7 send both the option and the input blocks; master bytes 2 and 3 send
    // only the master block.
    const Case cases[] = {
        {Dlg::kIdOption6Edit, "33", {SystemWrite(kSysOption), SystemWrite(kSysInput)}, kSysOption, 6, 33},
        {Dlg::kIdOption7Edit, "9", {SystemWrite(kSysOption), SystemWrite(kSysInput)}, kSysOption, 7, 9},
        {Dlg::kIdMaster2Edit, "12", {SystemWrite(kSysMaster)}, kSysMaster, 2, 12},
        {Dlg::kIdMaster3Edit, "80", {SystemWrite(kSysMaster)}, kSysMaster, 3, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        const std::size_t mark = log.Total();
        Type(c.edit, c.typed);
        for (const std::string& frame : c.expected) {
            EXPECT_TRUE(WaitFor([&] { return !SentSince(mark, {frame}).empty(); })) << frame;
        }
        EXPECT_TRUE(WaitFor([&] { return device.SystemData(c.index).at(c.byte) == c.value; }));
    }

    // The limiter of the selected output: its group 35.
    dialog->SelectOutput(3);
    const std::size_t mark = log.Total();
    Type(Dlg::kIdAttackEdit, "10ms");
    Type(Dlg::kIdReleaseEdit, "450");
    // On output 3, attack "10ms" lands as 16 in byte 282 and release "450" as 400 in bytes
    // 284..285, low byte first.
    ASSERT_TRUE(WaitFor([&] {
        const DeviceImage live = device.Image(0);
        const auto record = OutRecordOf(live, 3);
        return record[282] == 16 && (record[284] | record[285] << 8) == 400;
    }));
    const std::vector<std::string> frames = SentFrames(mark);
    // The limiter goes out as a group-35 write of output 3, and no type-4 index-0 frame goes out
    // at all.
    EXPECT_GE(Count(frames, "class=A1 slot=0 type=4 index=3 group=35 "), 1u);
    EXPECT_EQ(Count(frames, "type=4 index=0 "), 0u);
}

TEST_F(AdvSetingDevice, EditsMadeWithoutALinkAreNotSentAtTheNextConnect) {
    hid.Unplug();
    // With onSubnet false the view cannot find the module, so the edits below are made with no
    // link.
    probe.onSubnet = false;  // nothing to link to yet
    StartView();
    Open();
    // Module reset stays disabled until a link brings in the device's state.
    EXPECT_FALSE(dialog->Button(Dlg::kIdWifiReset)->isEnabled());
    Type(Dlg::kIdOption6Edit, "44");
    Type(Dlg::kIdMaster3Edit, "90");
    Type(Dlg::kIdAttackEdit, "30ms");
    // A snapshot of the device taken before the link, to show that the offline edits never reach
    // it.
    const std::vector<std::uint8_t> option = device.SystemData(kSysOption);
    const std::vector<std::uint8_t> master = device.SystemData(kSysMaster);

    const std::size_t mark = log.Total();
    // Letting the probe find the module starts the link. The sync that follows must not write any
    // of the edited blocks.
    probe.onSubnet = true;
    ASSERT_TRUE(Synced());
    ASSERT_TRUE(Idle());
    const std::vector<std::string> frames = SentFrames(mark);
    for (const int index : {kSysInput, kSysMaster, kSysOption}) {
        EXPECT_EQ(Count(frames, SystemWrite(index)), 0u) << index;
    }
    EXPECT_EQ(Count(frames, "group=35 "), 0u);
    EXPECT_EQ(device.SystemData(kSysOption), option);
    EXPECT_EQ(device.SystemData(kSysMaster), master);
    // The device's state arrived: the window shows it, and may reset the module.
    EXPECT_EQ(dialog->Spin(Dlg::kIdOption6Spin)->GetPos(), option[6]);
    EXPECT_TRUE(dialog->Button(Dlg::kIdWifiReset)->isEnabled());
}

TEST_F(AdvSetingDevice, AModuleResetOverTcpEndsTheLinkAndShowsTheStartUpAddress) {
    LinkOverTcp(QuickReset());
    // Saved for comparison, since after the reset the endpoint must be back at the start endpoint.
    const LinkOptions::Endpoint start = TheLinkOptions().StartEndpoint();
    Open();
    TheLinkOptions().SetDeviceEndpoint("127.0.0.7", 1234);  // as an earlier apply left it
    dialog->ShowNetAddress();
    ASSERT_TRUE(dialog->Button(Dlg::kIdWifiReset)->isEnabled());

    probe.answers = false;  // the reset module is not found again at once
    const std::size_t mark = log.Total();
    dialog->Button(Dlg::kIdWifiReset)->click();
    // The reset opens the shared transfer window with the "Advanced" title and a progress range of
    // 110, and it disables the dialog while it runs.
    ASSERT_NE(g_pDisplayDlg, nullptr);
    EXPECT_TRUE(g_pDisplayDlg->isVisible());
    EXPECT_EQ(g_pDisplayDlg->windowTitle().toStdString(), "Advanced");
    EXPECT_EQ(g_pDisplayDlg->Progress().GetUpper(), 110);
    EXPECT_FALSE(dialog->isEnabled());
    ASSERT_TRUE(WaitForWrite(mark, kSysWifiReset));

    // The TCP link ends with kLinkNone and an English network-failure box. The endpoint returns to
    // the start one, the address and port fields show it, and apply is disabled.
    ASSERT_TRUE(WaitFor([] { return g_nLinkState.load() == kLinkNone; }));
    EXPECT_FALSE(view->IsLinked());
    ASSERT_TRUE(WaitFor([&] { return !ask.Boxes().empty(); }));
    EXPECT_EQ(ask.LastText(), std::string(g_strNetConnectFailed.en));
    EXPECT_EQ(TheLinkOptions().DeviceAddress(), start.address);
    EXPECT_EQ(TheLinkOptions().DevicePort(), start.port);
    EXPECT_EQ(dialog->Address().Text().toStdString(), start.address);
    EXPECT_EQ(dialog->Port().text().toStdString(), std::to_string(start.port));
    EXPECT_FALSE(dialog->Button(Dlg::kIdApply)->isEnabled());
    // The link stopped: the window can be closed, and nothing else.
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_FALSE(dialog->Edit(Dlg::kIdOption6Edit)->isEnabled());
    EXPECT_TRUE(dialog->Button(Dlg::kIdClose)->isEnabled());
    dialog->Button(Dlg::kIdClose)->click();
    // Closing clears g_pAdvSetingDlg, so no pointer to the closed dialog remains.
    EXPECT_EQ(g_pAdvSetingDlg, nullptr);
}

TEST_F(AdvSetingDevice, AModuleResetOverUsbIsToldDone) {
    // With USB plugged in, the view links over USB.
    StartView();
    ASSERT_TRUE(Synced());
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(Ready());
    ASSERT_EQ(g_nLinkState, kLinkUsb);
    Open();
    dialog->Button(Dlg::kIdWifiReset)->click();
    ASSERT_TRUE(WaitFor([&] { return !ask.Boxes().empty(); }));
    // Over USB the reset is reported with the English success text, the busy flag drops to 0, and
    // the USB link stays up.
    EXPECT_EQ(ask.LastText(), "Load WIFI factory default success");
    EXPECT_EQ(g_bTransferBusy, 0);
    EXPECT_EQ(g_nLinkState, kLinkUsb) << "the USB link stays";
    EXPECT_TRUE(view->IsLinked());
}
