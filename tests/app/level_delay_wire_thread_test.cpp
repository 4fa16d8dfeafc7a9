// The level and delay page over the main view's side of it, the view linked
// to the simulated device over loopback TCP: what the page's keys, edits and
// steps put on the wire and into the device's blocks and records.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "image/DataDefine.h"
#include "image/ModelMutex.h"
#include "image/SpeakerGroups.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "image/SystemIndex.h"
#include "image/Tables.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/Level_Delay_Dlg.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/app/sim_view_fixture.h"

namespace {

// The view as the program makes it, linked to the module over loopback TCP,
// idle; the page made over the view's sends and model as a maker makes it.
class LevelDelayWire : public SimViewTest {
protected:
    void PrepareProgram() override { CreateProgramFonts(); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SimViewTest::SetUp());
        hid.Unplug();
        StartView();
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(Idle());
        // Outputs 1 to 4 on positions, so that their columns show.
        for (std::size_t i = 0; i < 4; ++i) {
            g_OutSpkPos[i] = static_cast<std::uint8_t>(6 * (i + 1));
        }
        g_SpeakerGroups.Rebuild();
        pageWindow.resize(CLevel_Delay_Dlg::kWidth, CLevel_Delay_Dlg::kHeight);
        page = std::make_unique<CLevel_Delay_Dlg>();
        page->Create(&pageWindow, view->Model(), &view->LevelDelayHost());
        pageWindow.show();
        pageWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pageWindow));
    }
    void TearDown() override {
        page.reset();
        for (std::size_t i = 0; i < g_nLinkGroup.size(); ++i) {
            g_nLinkGroup[i] = static_cast<int>(i);
        }
        g_nDelayUnit = 1;
        SimViewTest::TearDown();
    }
    CKTV_OutData& Out(int i) const { return *view->Model()->GetOutData(i); }
    static void Type(CNumEdit& edit, const QString& text) {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        edit.clearFocus();
    }
    static void Click(QWidget& w) {
        QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, w.rect().center());
    }
    // System writes of index since mark, in order.
    std::vector<std::string> SystemWritesSince(std::size_t mark, int index) const {
        return SentSince(mark, {"class=A1", "type=9 index=" + std::to_string(index) + " "});
    }
    // Where in the log since mark the first write of system index lies.
    std::ptrdiff_t FirstWriteAt(std::size_t mark, int index) const {
        const std::vector<std::string> lines = log.Since(mark);
        const std::string part = "type=9 index=" + std::to_string(index) + " ";
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(" in ") != std::string::npos &&
                   line.find("class=A1") != std::string::npos &&
                   line.find(part) != std::string::npos;
        });
        return it == lines.end() ? -1 : it - lines.begin();
    }
    int DeviceMasterWord() const {
        const auto block = device.SystemData(kSysMaster);
        return block.at(0) | (block.at(1) << 8);
    }
    int DeviceWord(int output, std::size_t at) const {
        const DeviceImage image = device.Image(0);
        const auto record = OutRecordOf(image, output);
        return record[at] | (record[at + 1] << 8);
    }

    QWidget pageWindow;
    std::unique_ptr<CLevel_Delay_Dlg> page;
};

}  // namespace

// Muting writes the master block with the master off; a new level then
// writes it with the level and the master on again.
TEST_F(LevelDelayWire, MuteThenALevelWriteTheMasterBlockTwice) {
    {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[6] = 1;
    }
    page->Refresh();
    const std::size_t mark = log.Total();
    Click(page->MasterOn());
    ASSERT_TRUE(WaitFor([&] { return SystemWritesSince(mark, kSysMaster).size() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return device.SystemData(kSysMaster).at(6) == 0; }));

    Type(page->MasterEdit(), QStringLiteral("-20"));
    ASSERT_TRUE(WaitFor([&] { return SystemWritesSince(mark, kSysMaster).size() == 2; }));
    ASSERT_TRUE(WaitFor([&] { return DeviceMasterWord() == 40; }));
    EXPECT_EQ(device.SystemData(kSysMaster).at(6), 1);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(SystemWritesSince(mark, kSysMaster).size(), 2u);
}

// A source key while the input lock holds: the master block (lock cleared)
// goes first, then the input block with the new source; the current
// source's key sends the master block only.
TEST_F(LevelDelayWire, ASourceKeyWritesTheLockThenTheSource) {
    {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[4] = 1;
    }
    page->Refresh();
    std::size_t mark = log.Total();
    Click(page->SourceButton(3));
    ASSERT_TRUE(WaitFor([&] { return device.SystemData(kSysInput).at(0) == 3; }));
    EXPECT_EQ(device.SystemData(kSysMaster).at(4), 0);
    const std::ptrdiff_t master = FirstWriteAt(mark, kSysMaster);
    const std::ptrdiff_t input = FirstWriteAt(mark, kSysInput);
    ASSERT_GE(master, 0);
    EXPECT_LT(master, input);

    ASSERT_TRUE(Idle());
    {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[4] = 1;
    }
    mark = log.Total();
    Click(page->SourceButton(3));
    ASSERT_TRUE(WaitFor([&] { return SystemWritesSince(mark, kSysMaster).size() == 1; }));
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(SystemWritesSince(mark, kSysInput).empty());
}

// A level on output 1, linked with output 3, writes both outputs' level
// groups.
TEST_F(LevelDelayWire, ALinkedLevelWritesBothLevelGroups) {
    g_nLinkGroup[2] = g_nLinkGroup[0].load();
    const std::size_t mark = log.Total();
    Type(page->OutputEdit(0), QStringLiteral("-6.0"));

    ASSERT_TRUE(WaitFor([&] {
        return DeviceWord(0, OutRecord::kGain) == 540 && DeviceWord(2, OutRecord::kGain) == 540;
    }));
    EXPECT_FALSE(SentSince(mark, {"class=A1", "type=4 index=0 ", "group=31 "}).empty());
    EXPECT_FALSE(SentSince(mark, {"class=A1", "type=4 index=2 ", "group=31 "}).empty());
}

// A centimetre step on the front left tweeter, the family (codes 1, 2 and 5)
// linked: every member reaches the device at its own next whole centimetre.
TEST_F(LevelDelayWire, ALinkedCentimetreStepReachesEveryMember) {
    const int delays[] = {100, 200, 300};
    for (int i = 0; i < 3; ++i) {
        Out(i).SetDelay(delays[i]);
    }
    ASSERT_TRUE(WaitFor([&] { return DeviceWord(2, OutRecord::kDelay) == 300; }));
    g_OutSpkPos[0] = 1;
    g_OutSpkPos[1] = 2;
    g_OutSpkPos[2] = 5;
    g_SpeakerGroups.Rebuild();
    page->Refresh();
    Click(page->UnitButton(2));
    Click(page->FamilyLinkButton(4));
    ASSERT_EQ(g_SpeakerGroups.frontLeft.state, 1);

    QTest::keyClick(&page->DelayEdit(0), Qt::Key_Up);
    ASSERT_TRUE(WaitFor([&] {
        for (int i = 0; i < 3; ++i) {
            if (DeviceWord(i, OutRecord::kDelay) != StepDelayCm(delays[i], 1)) {
                return false;
            }
        }
        return true;
    }));
}
