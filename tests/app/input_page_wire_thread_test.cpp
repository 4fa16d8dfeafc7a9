// The input page over the main view's side of it, the view linked to the
// simulated device over loopback TCP: what a choice or an EQ action puts on
// the wire, in the device's blocks and records, and what it does not.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <memory>
#include <mutex>
#include <string>

#include "controls/NumEdit.h"
#include "image/DataDefine.h"
#include "image/ModelMutex.h"
#include "image/SourceMenuState.h"
#include "image/SystemBlocks.h"
#include "image/SystemIndex.h"
#include "model/ModelGlobals.h"
#include "pages/input/InPutDlg.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/app/sim_view_fixture.h"

namespace {

// The view as the program makes it, linked to the module over loopback TCP,
// idle; the input page made over its host and model as a host makes it,
// showing Hi.Level in layout 2 CH.
class InputPageWire : public SimViewTest {
protected:
    void PrepareProgram() override { CreateProgramFonts(); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SimViewTest::SetUp());
        hid.Unplug();
        StartView();
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(Idle());
        page = std::make_unique<CInPutDlg>();
        page->SetHost(&view->InputHost());
        pageWindow.resize(CInPutDlg::kWidth, CInPutDlg::kHeight);
        page->Create(&pageWindow);
        page->SetPresetData(view->Model());
        page->ApplyLanguage();
        page->ApplyLockState();
        page->RefreshModeControls(0);
        pageWindow.show();
        page->SetLayout(0);
        page->OnModeButton(1);
        ASSERT_TRUE(Idle());
    }
    void TearDown() override {
        page.reset();
        SimViewTest::TearDown();
    }
    std::size_t SystemWrites(int index) const {
        return log.Count({"tcp in", "class=A1", "type=9 index=" + std::to_string(index) + " "});
    }
    // The writes of music input i since mark: its groups and whole records.
    std::vector<std::string> MusicWritesSince(std::size_t mark, int i) const {
        return SentSince(mark, {"class=A1", "type=3 index=" + std::to_string(i) + " "});
    }
    int DeviceGainWord(int input, int b) const {
        DeviceImage image = device.Image(0);
        const auto record = MusicRecordOf(image, input);
        const std::size_t at = static_cast<std::size_t>(b) * BandRecord::kSize + BandRecord::kGain;
        return record[at] | record[at + 1] << 8;
    }
    static void Type(CNumEdit& edit, const QString& text) {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        edit.clearFocus();
    }
    // Band 3 of Hi.Level at +6 dB, in the device.
    bool BandThreeAtSixDecibels() {
        Type(page->GainEdit(2), QStringLiteral("6.0"));
        return WaitFor([&] { return DeviceGainWord(1, 2) == 260 + BandRecord::kGainOffset; });
    }

    QWidget pageWindow;
    std::unique_ptr<CInPutDlg> page;
};

TEST_F(InputPageWire, LayoutTwoFromAux2WritesModeThreeAndLayoutTwo) {
    page->OnModeButton(4);
    ASSERT_TRUE(WaitFor([&] { return device.SystemData(kSysInput).at(0) == 4; }));
    const std::size_t writes = SystemWrites(kSysInput);
    page->SetLayout(2);
    ASSERT_TRUE(WaitFor([&] { return SystemWrites(kSysInput) == writes + 1; }));
    ASSERT_TRUE(WaitFor([&] {
        const auto block = device.SystemData(kSysInput);
        return block.at(0) == 3 && block.at(1) == 2;
    }));
}

TEST_F(InputPageWire, AnUnlockWritesTheMasterBlockWithTheLockCleared) {
    const std::vector<std::uint8_t> locked = [] {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[4] = 1;
        return std::vector<std::uint8_t>(g_MasterBlock.begin(), g_MasterBlock.end());
    }();
    device.SetSystemData(kSysMaster, locked);
    const std::size_t writes = SystemWrites(kSysMaster);
    const std::size_t inputs = SystemWrites(kSysInput);
    page->OnModeButton(1);  // the current mode: only the unlock
    ASSERT_TRUE(WaitFor([&] { return device.SystemData(kSysMaster).at(4) == 0; }));
    EXPECT_GT(SystemWrites(kSysMaster), writes);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(SystemWrites(kSysInput), inputs);
}

TEST_F(InputPageWire, OffAndTwoWayWriteTheOptionBlockAndTwoWayTwiceOnce) {
    page->SetInputSource(0);  // from wherever the device left it
    page->OnWayButton(0);
    ASSERT_TRUE(Idle());
    std::size_t writes = SystemWrites(kSysOption);
    page->SetInputSource(SourceMenuState::kOff);
    ASSERT_TRUE(WaitFor([&] { return device.SystemData(kSysOption).at(4) == 0xFF; }));
    EXPECT_EQ(SystemWrites(kSysOption), writes + 1);

    writes = SystemWrites(kSysOption);
    page->OnWayButton(1);
    page->OnWayButton(1);
    ASSERT_TRUE(WaitFor([&] { return device.SystemData(kSysOption).at(2) == 1; }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(SystemWrites(kSysOption), writes + 1);
    EXPECT_EQ(device.SystemData(kSysOption).at(3), 0);
}

TEST_F(InputPageWire, AGainTypedOnBandThreeReachesTheModesMusicChannel) {
    const std::size_t mark = log.Total();
    ASSERT_TRUE(BandThreeAtSixDecibels());
    EXPECT_FALSE(MusicWritesSince(mark, 1).empty());
    for (int other : {0, 2, 3}) {
        EXPECT_TRUE(MusicWritesSince(mark, other).empty()) << other;
    }
}

// Yes: the level group off, the whole record, the level group on; No:
// nothing at all.
TEST_F(InputPageWire, BypassAllYesWritesTheRecordBetweenOffAndOnNoNothing) {
    ASSERT_TRUE(BandThreeAtSixDecibels());
    ASSERT_TRUE(Idle());
    std::size_t mark = log.Total();
    ask.Answer(IDNO);
    page->OnAllBypass();
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(MusicWritesSince(mark, 1).empty());

    mark = log.Total();
    ask.Answer(IDYES);
    page->OnAllBypass();
    ASSERT_TRUE(WaitFor([&] { return DeviceGainWord(1, 2) == BandRecord::kBypassGain; }));
    ASSERT_TRUE(Idle());
    const std::vector<std::string> writes = MusicWritesSince(mark, 1);
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_NE(writes[0].find("group=31 "), std::string::npos) << writes[0];
    EXPECT_NE(writes[1].find("len=288"), std::string::npos) << writes[1];
    EXPECT_NE(writes[2].find("group=31 "), std::string::npos) << writes[2];
}

// Yes sends the reset record; a click on an edit after it writes nothing,
// since the page shows what the reset left.
TEST_F(InputPageWire, ResetYesWritesTheRecordAndAClickAfterItNothing) {
    ASSERT_TRUE(BandThreeAtSixDecibels());
    ASSERT_TRUE(Idle());
    std::size_t mark = log.Total();
    ask.Answer(IDYES);
    page->OnResetEq();
    ASSERT_TRUE(WaitFor([&] { return DeviceGainWord(1, 2) == BandRecord::kBypassGain; }));
    ASSERT_TRUE(Idle());
    const std::vector<std::string> writes = MusicWritesSince(mark, 1);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_NE(writes[0].find("len=288"), std::string::npos) << writes[0];

    mark = log.Total();
    page->OnBandGain(2);
    page->OnBandFrequency(2);
    page->OnBandQ(2);
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(MusicWritesSince(mark, 1).empty());
}

}  // namespace
