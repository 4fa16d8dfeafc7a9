// The main view with its own link against the simulated device: over the
// in-process USB bus and over loopback TCP, as the program starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/VeltroView.h"
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "device/LinkController.h"
#include "device/LinkView.h"
#include "device/SendHub.h"
#include "doc/VeltroDoc.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "image/TextFields.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/ResourceStore.h"
#include "res/ProgramTexts.h"
#include "tests/app/sim_view_fixture.h"
#include "tests/support/simlink/MultiPathBus.h"
#include "view_fixture.h"

namespace {

enum class Over { Usb, Tcp };

// The view over USB or, the USB device unplugged, over loopback TCP.
class MainViewLink : public SimViewTest, public ::testing::WithParamInterface<Over> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SimViewTest::SetUp());
        if (GetParam() == Over::Tcp) {
            hid.Unplug();  // the module on the subnet is all there is
        }
    }

    template <class T>
    T* Ctl(int id) {
        return qobject_cast<T*>(view->Control(id));
    }
};

using ViewHandler = MainViewLink;

TEST_P(MainViewLink, StartUpLinksShowsTheLinkedFacesAndTheDevicesPresetName) {
    DeviceImage live = device.Image(0);
    StringToChars(PresetNameOf(live), "Stage 1");
    device.SetImage(0, live);
    StartView();
    auto* connect = Ctl<CXPButton>(1413);
    EXPECT_EQ(connect->ChosenId(), 8753);
    ASSERT_TRUE(Synced());
    EXPECT_EQ(g_nLinkState, GetParam() == Over::Usb ? kLinkUsb : kLinkNet);
    EXPECT_EQ(connect->ChosenId(), 8743);
    auto* status = qobject_cast<CShow_Link*>(view->Control(2776));
    EXPECT_FALSE(status->IsBlinking());
    EXPECT_EQ(status->text(), QStringLiteral("Connected device"));
    EXPECT_TRUE(WaitFor([&] { return Ctl<CBitButton>(2770)->text() == "Stage 1"; }));
    EXPECT_EQ(Ctl<CBitButton>(2770)->GetCheck(), 1);
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_P(MainViewLink, TheLinkPictureFollowsStatusEntry17) {
    StartView();
    ASSERT_TRUE(Synced());
    ASSERT_TRUE(Idle());  // the device's status says entry 17 = 1
    EXPECT_TRUE(WaitFor([&] { return view->BackgroundId() == 284; }));
    // The link picture is the fader's channel image: the linked one's ring
    // where the unlinked one's is dim.
    const QPoint ring(3, 11);
    const QColor linked = ResourceStore::Instance().Bitmap(1274).toImage().pixelColor(ring);
    ASSERT_NE(linked, ResourceStore::Instance().Bitmap(1275).toImage().pixelColor(ring));
    const auto shown = [&] { return view->Control(2905)->grab().toImage().pixelColor(ring); };
    EXPECT_TRUE(WaitFor([&] { return shown() == linked; }));
    if (GetParam() == Over::Usb) {
        // Unplugging shows the unlinked picture; the device's first status
        // on the next link brings the linked one back, though it repeats
        // what the last link's statuses said.
        hid.Unplug();
        ASSERT_TRUE(WaitFor([&] { return shown() != linked; }));
        hid.Replug();
        // The USB command, in case the watch took the unplugging and the
        // plugging in for no change.
        view->Controller().OnConnectUsbCommand();
        ASSERT_TRUE(Synced());
        EXPECT_TRUE(WaitFor([&] { return shown() == linked; }));
    }
}

TEST_P(MainViewLink, AStripPositionSendsTheAssignmentAsIndexes6And7) {
    StartView();
    ASSERT_TRUE(Synced());
    ASSERT_TRUE(Idle());
    const std::size_t mark = log.Total();
    view->Receiver().PostMessage(WM_STRIP_POSITION, 3, 24);
    ASSERT_TRUE(WaitFor([&] { return !SentSince(mark, {"class=A1", "type=9", "index=7"}).empty(); }));
    EXPECT_FALSE(SentSince(mark, {"class=A1", "type=9", "index=6"}).empty());
    EXPECT_EQ(device.SystemData(kSysAssignLow)[3], 24);
    EXPECT_EQ(g_OutputAssign[3], 24);
}

TEST_P(MainViewLink, LeftRightLinkGoesOutAsOneBatch) {
    StartView();
    ASSERT_TRUE(Synced());
    ASSERT_TRUE(Idle());
    const std::array<int, 6> codes = {1, 7, 0, 0, 3, 9};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        g_OutSpkPos[i] = static_cast<std::uint8_t>(codes[i]);
    }
    ASSERT_EQ(Spk_Pos_FindLRPairs(), 1);
    const std::size_t mark = log.Total();
    EXPECT_EQ(view->ApplyLeftRightLink(0), 1);
    // Both targets' whole records.
    ASSERT_TRUE(WaitFor([&] {
        return !SentSince(mark, {"class=A1", "type=4 index=1 group"}).empty() &&
               !SentSince(mark, {"class=A1", "type=4 index=5 group"}).empty();
    }));
    std::vector<std::string> sent;
    for (const std::string& line : log.Since(mark)) {
        if (line.find(" in ") != std::string::npos) {
            sent.push_back(line);
        }
    }
    // The two records went out one right after the other (a poll already
    // under way may come before them).
    const auto first = std::find_if(sent.begin(), sent.end(), [](const std::string& line) {
        return line.find("type=4 ") != std::string::npos;
    });
    ASSERT_LT(first + 1, sent.end());
    EXPECT_NE(first->find("class=A1 slot=0 type=4 index=1 group"), std::string::npos) << *first;
    EXPECT_NE((first + 1)->find("class=A1 slot=0 type=4 index=5 group"), std::string::npos)
        << *(first + 1);
}

TEST_P(MainViewLink, ALockedPresetShowsTheLockedBackgroundAndHidesThePageArea) {
    DeviceImage live = device.Image(0);
    OutRecordOf(live, 0)[OutRecord::kLockMark] = OutRecord::kLocked;
    device.SetImage(0, live);
    StartView();
    ASSERT_TRUE(Synced());
    EXPECT_EQ(g_bDataLocked, 1);
    EXPECT_EQ(view->BackgroundId(), 1209);
    EXPECT_FALSE(view->Control(1368)->isVisible());
    EXPECT_EQ(Ctl<CBitButton>(1415)->GetCheck(), 1);
}

TEST_P(MainViewLink, DestroyingTheLinkedViewJoinsTheWorkerAndNothingIsSentAfter) {
    StartView();
    ASSERT_TRUE(Synced());
    ASSERT_TRUE(Idle());
    view.reset();
    const std::size_t mark = log.Total();
    QTest::qWait(100);
    EXPECT_TRUE(SentSince(mark, {}).empty());
    EXPECT_EQ(g_pNotifyView, nullptr);
}

// The hold lasts the program's second; a loaded machine may answer two polls
// only after it ran out, which shows nothing about the hold. So the device
// changes again with a fresh hold until a round's hold outlasts both polls:
// every status handled before that round's check was then held.
TEST_P(ViewHandler, AHeldStatusChangesNothingUntilTheHoldEnds) {
    StartView();
    ASSERT_TRUE(Synced());
    ASSERT_TRUE(Idle());
    CStatusHold& hold = view->Controller().StatusHold();
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::uint8_t source = 0;
        {
            std::lock_guard lock(g_ModelMutex);
            source = g_InputBlock[0];
        }
        std::vector<std::uint8_t> input = device.SystemData(kSysInput);
        input[0] = static_cast<std::uint8_t>(source == 1 ? 2 : 1);
        input[3] = static_cast<std::uint8_t>(40 + round);
        hold.StartBusyTimer();
        device.SetSystemData(kSysInput, input);
        ASSERT_TRUE(Idle());
        ASSERT_TRUE(Idle());
        const bool held = hold.IsHeld();
        if (held) {
            std::lock_guard lock(g_ModelMutex);
            EXPECT_EQ(g_InputBlock[0], source);
        }
        ASSERT_TRUE(WaitFor([&] {
            std::lock_guard lock(g_ModelMutex);
            return g_InputBlock[0] == input[0] && g_InputBlock[3] == input[3];
        }));
        if (held) {
            return;
        }
    }
    FAIL() << "no hold outlasted two polls in " << kRounds << " rounds";
}

INSTANTIATE_TEST_SUITE_P(Links, MainViewLink, ::testing::Values(Over::Usb, Over::Tcp),
                         [](const auto& info) { return info.param == Over::Usb ? "Usb" : "Tcp"; });
INSTANTIATE_TEST_SUITE_P(Links, ViewHandler, ::testing::Values(Over::Usb, Over::Tcp),
                         [](const auto& info) { return info.param == Over::Usb ? "Usb" : "Tcp"; });

// Two USB devices and the module: the connect button's menu lists both and
// the module's address; the second item connects the second device.
// The bus outlives the view (gone in TearDown), whose USB watch ticks on it.
class ViewLinkMenu : public MainViewLink {
protected:
    MultiPathBus bus{hid};
};

TEST_P(ViewLinkMenu, TwoDevicesAndTheModuleComeAsAMenuAndTheChoiceConnects) {
    bus.paths = 0;  // no USB device at start-up: the watch finds the module
    StartView(bus, probe, Timings());
    ASSERT_TRUE(WaitFor([&] { return g_nLinkState.load() == kLinkNet; }));
    ASSERT_TRUE(Synced());
    view->Receiver().SendMessage(WM_COMMAND, 1413, 0);  // disconnect
    ASSERT_TRUE(WaitFor([&] { return g_nLinkState.load() == kLinkNone; }));
    hid.Replug();
    bus.paths = 2;
    ask.PickMenu(kCmdDeviceFirst + 1);
    view->Receiver().SendMessage(WM_COMMAND, 1413, 0);
    ASSERT_TRUE(WaitFor([&] { return !ask.Menus().empty(); }));
    const auto items = ask.Menus()[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "USB1");
    EXPECT_EQ(items[1].text, "USB2");
    EXPECT_EQ(items[2].text, "127.0.0.1");
    ASSERT_TRUE(WaitFor([&] { return g_nLinkState.load() == kLinkUsb; }));
    EXPECT_EQ(bus.Opened().back(), "usb2");
}

INSTANTIATE_TEST_SUITE_P(Links, ViewLinkMenu, ::testing::Values(Over::Tcp),
                         [](const auto&) { return std::string("Both"); });

// No device at all: the view starts, polls nothing and sends nothing.
class ViewNoDevice : public SimTest {};

TEST_F(ViewNoDevice, NothingIsSentAndEditsStayInTheModel) {
    ResetLinkGlobals();
    Init_Data();
    ASSERT_TRUE(Start());
    hid.Unplug();
    probe.onSubnet = false;
    ScriptedAsk ask;
    MemorySettingsStore settings;
    CVeltroDoc doc;
    CVeltroView view(doc, settings, nullptr, ViewLinkParts{&hid, &claims, &probe});
    view.OnInitialUpdate();
    QTest::qWait(200);
    view.Receiver().PostMessage(WM_STRIP_POSITION, 2, 24);
    view.Receiver().PostMessage(WM_STRIP_LEVEL, 2, 300);
    QTest::qWait(100);
    EXPECT_EQ(log.Count({" in "}), 0u);
    EXPECT_EQ(g_nLinkState, kLinkNone);
    EXPECT_EQ(doc.m_KTVData.GetOutData(2)->GetGain(), 300);
    EXPECT_TRUE(ask.Boxes().empty());
}

}  // namespace
