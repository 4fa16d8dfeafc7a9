// The delay dialog over the real link worker to the simulated device on
// loopback TCP: a group's steps reach the device, a press at the limit sends
// nothing.
#include <QApplication>
#include <QTest>

#include <string>

#include "controls/BitButton.h"
#include "image/Flags.h"
#include "model/ModelGlobals.h"
#include "pages/output/DelayDialogView.h"
#include "pages/output/DelayRoute.h"
#include "pages/output/NewDelayDlg.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ProgramStyle.h"
#include "delay_dialog_parts.h"
#include "page_link_fixture.h"

namespace {

// The view's side: its receiver takes the selects; its strips show nothing.
class QuietView final : public DelayDialogView {
public:
    // The dialog posts its selects to this receiver; the test never reads them.
    MessageTarget* NotifyTarget() override { return &receiver; }
    void ShowStripDelay(int, int) override {}
    MessageReceiver receiver;
};

// The dialog is bound only after the device has been polled twice.
class DelayDialogWire : public PageLinkTest {
protected:
    void SetUp() override {
        PageLinkTest::SetUp();
        // Cleared so that no grouping left by another test joins outputs.
        g_nDelayGroup.fill(0);
        LinkInStep();
        ASSERT_TRUE(Eventually([&] { return Polls() >= 2; }));
        dlg = BoundDelayDialog(view, *model);
    }
    void TearDown() override {
        dlg.reset();
        g_nDelayGroup.fill(0);
        LinkTest::TearDown();
    }

    void Open() {
        OpenActive(*dlg);
        QCoreApplication::processEvents();
    }
    // Level group writes (on, polarity, gain, delay) of an output so far.
    std::size_t LevelWrites(int output) const {
        // The trailing spaces keep the match exact: "index=1 " does not match a line with
        // index=10, nor "group=31 " one with group=310.
        return log.Count(
            {"tcp in", "class=A1", "type=4 index=" + std::to_string(output) + " ", "group=31 "});
    }
    int DeviceDelay(int output) const {
        const DeviceImage image = device.Image(0);
        const auto record = OutRecordOf(image, output);
        // The delay is a little-endian 16-bit word: low byte 0xC0 and high byte 0x03 give 192 + 3
        // * 256 = 960.
        return record[OutRecord::kDelay] | record[OutRecord::kDelay + 1] << 8;
    }
    void PressPlus(int output) {
        QTest::mouseClick(&dlg->Strip(output).PlusButton(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(3, 3));
        QCoreApplication::processEvents();
    }

    ScriptedAsk ask;
    QuietView view;
    std::unique_ptr<CNewDelayDlg> dlg;
};

}  // namespace

// Outputs 0 and 1 share group 1: each of five presses adds one step to both, 955 to 960 and 10 to
// 15, so output 0 reaches 960, the top of the range; a sixth press then moves neither and adds no
// write for either.
TEST_F(DelayDialogWire, FivePlusPressesOnAGroupReachTheDeviceASixthSendsNothing) {
    model->GetOutData(0)->SetDelay(955);
    model->GetOutData(1)->SetDelay(10);
    // Both delays must be on the device before the dialog opens.
    ASSERT_TRUE(Eventually([&] { return DeviceDelay(0) == 955 && DeviceDelay(1) == 10; }));
    g_nDelayGroup[0] = 1;
    g_nDelayGroup[1] = 1;
    Open();
    for (int i = 0; i < 5; ++i) {
        PressPlus(0);
    }
    ASSERT_TRUE(Eventually([&] { return DeviceDelay(0) == 960 && DeviceDelay(1) == 15; }));
    LetItSettle();
    // Counted only after the link has settled, so the sixth press is measured against every write
    // the five caused.
    const std::size_t writes0 = LevelWrites(0);
    const std::size_t writes1 = LevelWrites(1);
    EXPECT_GE(writes0, 1u);
    EXPECT_GE(writes1, 1u);
    PressPlus(0);
    LetItSettle();
    EXPECT_EQ(LevelWrites(0), writes0);
    EXPECT_EQ(LevelWrites(1), writes1);
    EXPECT_EQ(DeviceDelay(0), 960);
    EXPECT_EQ(DeviceDelay(1), 15);
    // No message box was asked for at the limit.
    EXPECT_TRUE(ask.Boxes().empty());
}
