// The preset panel over the main view and its link to the simulated device
// (loopback TCP): a preset key reads that preset, and the panel's close
// leaves no one naming the transfer window it ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

#include "app/AddSet_Dlg.h"
#include "app/ShellGlobals.h"
#include "app/VeltroView.h"
#include "controls/BitButton.h"
#include "device/LinkController.h"
#include "device/SendHub.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/TextFields.h"
#include "platform/core/TransferProgress.h"
#include "tests/app/sim_view_fixture.h"

namespace {

using Panel = CAddSet_Dlg;

class AddSetDevice : public SimViewTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SimViewTest::SetUp());
        hid.Unplug();  // the module on loopback is the one device
        DeviceImage two = device.Image(2);
        StringToChars(PresetNameOf(two), "SLOT TWO");
        OutRecordOf(two, 5)[OutRecord::kEqMode] = 1;
        device.SetImage(2, two);
        StartView();
        ASSERT_TRUE(Synced());
        ASSERT_TRUE(Idle());
        ASSERT_TRUE(Ready());  // the start-up read's transfer window gone
        panel = std::make_unique<Panel>(*view);
        panel->SetLayout(1);
        panel->show();
    }
    void TearDown() override {
        panel.reset();
        SimViewTest::TearDown();
    }

    std::unique_ptr<Panel> panel;
};

}  // namespace

TEST_F(AddSetDevice, APresetKeyReadsThatPresetFromTheDevice) {
    const std::size_t mark = log.Total();
    panel->Button(Panel::kIdPresetFirst + 1)->click();
    EXPECT_EQ(panel->LitPreset(), 2);
    ASSERT_TRUE(Ready());
    EXPECT_FALSE(SentSince(mark, {"class=A2 slot=2 type=4 index=11 "}).empty());
    EXPECT_FALSE(SentSince(mark, {"class=A2 slot=2 type=3 index=0 "}).empty());
    EXPECT_EQ(OutRecordOf(g_LiveImage, 5)[OutRecord::kEqMode], 1);
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_F(AddSetDevice, AfterTheCloseNoOneNamesTheTransferWindowAndAReadStillRunsToItsEnd) {
    ASSERT_NE(g_pDisplayDlg, nullptr);
    panel->Button(Panel::kIdClose)->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(g_pDisplayDlg, nullptr);
    EXPECT_EQ(g_pTransferProgress.load(), nullptr);
    EXPECT_EQ(view->Controller().SendHub().Window(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const std::size_t mark = log.Total();
    view->ReadPresetFromDevice(2, 0);
    ASSERT_TRUE(Ready());
    EXPECT_FALSE(SentSince(mark, {"class=A2 slot=2 type=4 index=11 "}).empty());
    EXPECT_EQ(OutRecordOf(g_LiveImage, 5)[OutRecord::kEqMode], 1);
    EXPECT_FALSE(view->TransferWindowShown());
}
