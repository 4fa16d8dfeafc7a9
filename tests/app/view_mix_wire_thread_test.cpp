// The main view's input-mix page and master gain strip against the
// simulated device over loopback TCP, through the view's own link: what an
// edit, a position pick and the master strip put into the device.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/VeltroView.h"
#include "controls/BitButton.h"
#include "controls/NumEdit.h"
#include "device/LinkController.h"
#include "doc/VeltroDoc.h"
#include "image/DataDefine.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "model/DefaultMix.h"
#include "model/InitData.h"
#include "pages/input/GainDlg.h"
#include "pages/input/MixInPutCom.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/app/sim_view_fixture.h"

namespace {

// The view as the program makes it, linked to the module over loopback TCP
// (no USB device), its device state read, the transfer window gone and the
// link idle.
class ViewMixWire : public SimViewTest {
protected:
    void PrepareProgram() override {
        CreateProgramFonts();
        g_nCurOutput = 0;
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SimViewTest::SetUp());
        hid.Unplug();
        StartView();
        // The transfer window's next tick hides it and gives the view back.
        ASSERT_TRUE(Ready());
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(Idle());
    }
    void TearDown() override {
        SimViewTest::TearDown();
        g_nCurOutput = 0;
    }
    std::size_t MixWrites(int output) const {
        const std::string index = "type=4 index=" + std::to_string(output) + " ";
        return log.Count({"tcp in", "class=A1", index, "group=33 "}) +
               log.Count({"tcp in", "class=A1", index, "group=34 "});
    }
    std::size_t SystemWrites(int index) const {
        return log.Count({"tcp in", "class=A1", "type=9 index=" + std::to_string(index) + " "});
    }
    int DeviceMix(int output, int k) const {
        const DeviceImage image = device.Image(0);
        return OutRecordOf(image, output)[OutRecord::kMix + static_cast<std::size_t>(k - 1)];
    }
    bool DeviceHasMix(int output, int code) const {
        const MixLevels& mix = g_DefaultMix[static_cast<std::size_t>(code)];
        for (int k = 1; k <= 16; ++k) {
            if (DeviceMix(output, k) != mix[static_cast<std::size_t>(k - 1)]) {
                return false;
            }
        }
        return true;
    }

};

TEST_F(ViewMixWire, AMixEditOnThePageAndAStripsInputSwitchLandInTheDevicesRecord) {
    view->ShowMixPage(1);
    CNumEdit& edit = view->MixPage().Column(2)->Edit(12);
    edit.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit.hasFocus());
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("73"));
    QTest::keyClick(&edit, Qt::Key_Return);  // the view takes the focus: it commits
    ASSERT_TRUE(WaitFor([&] { return DeviceMix(2, 12) == 73; }));

    view->Receiver().PostMessage(WM_STRIP_MIX_INPUT_FIRST + 8, 2, 1);  // input 9 on
    ASSERT_TRUE(WaitFor([&] { return DeviceMix(2, 9) == 100; }));
    view->Receiver().PostMessage(WM_STRIP_MIX_INPUT_FIRST + 8, 2, 0);
    ASSERT_TRUE(WaitFor([&] { return DeviceMix(2, 9) == 0; }));
    EXPECT_TRUE(ask.Boxes().empty());
}

// The view's handling of a strip's position: the assignment, then the
// position's default mix on that output, in the device; the same mix
// applied again sends nothing more.
TEST_F(ViewMixWire, APositionPickPutsThePositionsMixIntoTheDevice) {
    view->Receiver().PostMessage(WM_STRIP_POSITION, 3, 24);
    ASSERT_TRUE(WaitFor([&] { return DeviceHasMix(3, 24); }));
    EXPECT_EQ(device.SystemData(kSysAssignLow)[3], 24);
    ASSERT_TRUE(Idle());
    const std::size_t writes = MixWrites(3);
    EXPECT_GE(writes, 1u);
    view->Receiver().PostMessage(WM_APPLY_POSITION_MIX, 3, 24);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(MixWrites(3), writes);

    view->Receiver().PostMessage(WM_APPLY_POSITION_MIX, 8, 9);
    ASSERT_TRUE(WaitFor([&] { return DeviceHasMix(8, 9); }));
}

// The master strip over the view's send functions: a fader step writes
// the input block (index 2), the mute key the master block (index 5).
TEST_F(ViewMixWire, TheMasterStripWritesIndex2AndTheMuteIndex5) {
    CGainDlg& strip = view->MasterStrip();
    const auto source = [] {
        std::lock_guard lock(g_ModelMutex);
        return static_cast<std::size_t>(g_InputBlock[0]);
    }();
    ASSERT_NE(source, 4u);  // the device's source keeps a level
    const std::size_t byte = source == 5 ? 7 : 2 + source;
    const int level = strip.GetFaderValue();
    const int moved = level < 66 ? level + 1 : level - 1;
    const std::size_t inputs = SystemWrites(kSysInput);
    QTest::keyClick(&strip.Fader(), level < 66 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_TRUE(WaitFor([&] { return SystemWrites(kSysInput) == inputs + 1; }));
    ASSERT_TRUE(WaitFor([&] { return device.SystemData(kSysInput).at(byte) == moved; }));
    // The step also asks for the master block, which the poller sends only
    // after the queued input write: let it go before counting.
    ASSERT_TRUE(Idle());

    const std::size_t masters = SystemWrites(kSysMaster);
    CBitButton& mute = strip.MuteButton();
    QTest::mouseClick(&mute, Qt::LeftButton, Qt::NoModifier, mute.rect().center());
    ASSERT_TRUE(WaitFor([&] { return device.SystemData(kSysMaster).at(6) == 0; }));
    QTest::mouseClick(&mute, Qt::LeftButton, Qt::NoModifier, mute.rect().center());
    ASSERT_TRUE(WaitFor([&] { return device.SystemData(kSysMaster).at(6) == 1; }));
    EXPECT_EQ(SystemWrites(kSysMaster), masters + 2);
}

}  // namespace

