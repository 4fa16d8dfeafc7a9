// The strips, the output map and the source lists through the real view
// against the simulated device over loopback TCP: what each edit puts on
// the wire, and what the device then holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/VeltroView.h"
#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/DropWnd.h"
#include "controls/NumEdit.h"
#include "device/LinkController.h"
#include "doc/VeltroDoc.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/All_Link_Dlg.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputBandEditor.h"
#include "pages/output/OutputCrossoverEditor.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputPositionMap.h"
#include "pages/output/ReMap_Dlg.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/ModalDialog.h"
#include "tests/app/sim_view_fixture.h"

namespace {

// The view as the program makes it; the device is the module on loopback.
class StripWire : public SimViewTest {
protected:
    void PrepareProgram() override {
        g_nCurOutput = 0;
        g_bOutputMapLocked = 0;
        g_bLinkActive = 0;
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SimViewTest::SetUp());
        hid.Unplug();
    }
    void TearDown() override {
        SimViewTest::TearDown();
        g_bOutputMapLocked = 0;
        g_bLinkActive = 0;
    }

    // In step, and the view takes input again (the transfer window of the
    // start-up read has gone), so an edit can take the focus.
    void Linked() {
        StartView();
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(Idle());
    }
    // The writes of output records or groups, and of system data, since mark.
    std::vector<std::string> WritesSince(std::size_t mark) const {
        std::vector<std::string> writes = SentSince(mark, {"class=A1", "type=4 "});
        for (const std::string& line : SentSince(mark, {"class=A1", "type=9 "})) {
            if (line.find("index=0 ") == std::string::npos) {  // the live name
                writes.push_back(line);
            }
        }
        return writes;
    }
    static std::string Group(int output, int group) {
        return "type=4 index=" + std::to_string(output) + " group=" + std::to_string(group) + " ";
    }
    static std::string System(int index) { return "type=9 index=" + std::to_string(index) + " "; }
    // Output o's record: the device's, and the model's packed as it would go.
    std::vector<std::uint8_t> DeviceRecord(int o) const {
        const DeviceImage image = device.Image(0);
        const auto record = OutRecordOf(image, o);
        return {record.begin(), record.end()};
    }
    std::vector<std::uint8_t> ModelRecord(int o) {
        std::lock_guard lock(g_ModelMutex);
        doc->m_KTVData.GetOutData(o)->WriteDeviceImage();
        const auto record = OutRecordOf(g_LiveImage, o);
        return {record.begin(), record.end()};
    }
    CKTV_OutData& Out(int o) const { return *doc->m_KTVData.GetOutData(o); }
    COutRoute_Dlg& Strip(int o) const { return view->Strip(o); }
};

// Each edit on a strip: one write of that output's group, and the device's
// record then equals the model's.
TEST_F(StripWire, EachStripEditWritesItsOutputsGroupOnce) {
    Linked();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Edit {
        const char* name;
        int output;
        int group;
        std::function<void()> act;
    };
    const Edit edits[] = {
        {"on", 2, 31, [&] { Strip(2).OnCommand(COutRoute_Dlg::kOnId); }},
        {"polarity", 3, 31, [&] { Strip(3).OnCommand(COutRoute_Dlg::kPolarityId); }},
        {"level", 4, 31, [&] { Type(Strip(4).LevelEdit(), "-12.5"); }},
        {"delay", 5, 31, [&] { Type(Strip(5).DelayEdit(), "4.5"); }},
        {"angle", 6, 35, [&] { Type(Strip(6).PhaseAngleEdit(), "90"); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        const std::vector<std::uint8_t> before = DeviceRecord(e.output);
        const std::size_t mark = log.Total();
        e.act();
        ASSERT_TRUE(WaitFor([&] { return DeviceRecord(e.output) != before; }));
        ASSERT_TRUE(Idle());
        const std::vector<std::string> writes = WritesSince(mark);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_NE(writes[0].find(Group(e.output, e.group)), std::string::npos) << writes[0];
        EXPECT_EQ(DeviceRecord(e.output), ModelRecord(e.output));
    }
    EXPECT_EQ(Out(4).GetGain(), 475);
    EXPECT_EQ(Out(6).GetAttack(), 65);
}

// The value an output already has, posted again, sends nothing.
TEST_F(StripWire, AnUnchangedValueSendsNothing) {
    Linked();
    const std::size_t mark = log.Total();
    view->Receiver().PostMessage(WM_STRIP_MUTE, 2, Out(2).GetOn());
    view->Receiver().PostMessage(WM_STRIP_POLARITY, 2, Out(2).GetPhase());
    view->Receiver().PostMessage(WM_STRIP_DELAY, 2, Out(2).GetDelay());
    view->Receiver().PostMessage(WM_STRIP_PHASE_ANGLE, 2, Out(2).GetAttack());
    view->Receiver().PostMessage(WM_STRIP_LEVEL, 2, Out(2).GetGain());
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(WritesSince(mark).empty());
}

// Before the device's state was read an edit marks nothing, so once linked
// nothing of it goes out.
TEST_F(StripWire, AnEditBeforeTheSyncSendsNothing) {
    probe.onSubnet = false;
    StartView();
    QTest::qWait(100);
    ASSERT_EQ(g_bDeviceSynced, 0);
    const std::size_t mark = log.Total();
    view->Receiver().PostMessage(WM_STRIP_MUTE, 7, 0);
    QTest::qWait(50);
    EXPECT_EQ(Out(7).GetOn(), 0);
    EXPECT_EQ(Out(7).IsLevelChanged(), 0);
    probe.onSubnet = true;
    ASSERT_TRUE(Synced());
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(SentSince(mark, {"class=A1", Group(7, 31)}).empty());
}

// A position: the assignment (indexes 6 and 7) and the output's crossover.
TEST_F(StripWire, APositionSendsTheAssignmentTheCrossoverAndTheChangedMixGroups) {
    Linked();
    const auto mixGroups = [&] {
        const std::vector<std::uint8_t> record = ModelRecord(4);
        return std::pair{std::vector<std::uint8_t>(record.begin() + OutRecord::kMix,
                                                   record.begin() + OutRecord::kMix + 8),
                         std::vector<std::uint8_t>(record.begin() + OutRecord::kMix + 8,
                                                   record.begin() + OutRecord::kMix + 16)};
    };
    const auto before = mixGroups();
    const std::size_t mark = log.Total();
    view->Receiver().PostMessage(WM_STRIP_POSITION, 4, 19);
    ASSERT_TRUE(WaitFor([&] { return !SentSince(mark, {"class=A1", System(7)}).empty(); }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(SentSince(mark, {"class=A1", System(6)}).size(), 1u);
    EXPECT_EQ(SentSince(mark, {"class=A1", System(7)}).size(), 1u);
    EXPECT_EQ(SentSince(mark, {"class=A1", Group(4, 32)}).size(), 1u);
    // The position's default mix: a mix group goes when it changed.
    const auto after = mixGroups();
    EXPECT_TRUE(before != after) << "the centre tweeter's default mix is another";
    EXPECT_EQ(SentSince(mark, {"class=A1", Group(4, 33)}).size(),
              before.first != after.first ? 1u : 0u);
    EXPECT_EQ(SentSince(mark, {"class=A1", Group(4, 34)}).size(),
              before.second != after.second ? 1u : 0u);
    const std::vector<std::uint8_t> device4 = DeviceRecord(4);
    EXPECT_TRUE(
        std::equal(after.first.begin(), after.first.end(), device4.begin() + OutRecord::kMix));
    EXPECT_EQ(device.SystemData(kSysAssignLow)[4], 19);
    // The device has the crossover; the position byte of the level group
    // goes with that group's next write.
    const auto xover = [](const std::vector<std::uint8_t>& record) {
        return std::vector<std::uint8_t>(record.begin() + OutRecord::kXover,
                                         record.begin() + OutRecord::kXover + kGroupSize);
    };
    EXPECT_EQ(xover(DeviceRecord(4)), xover(ModelRecord(4)));
}

// "Emptied" sends the assignment twice and leaves the device without
// positions.
TEST_F(StripWire, EmptiedSendsTheAssignmentTwice) {
    Linked();
    const std::size_t mark = log.Total();
    {
        ModalHandler handler([](QDialog& d) { static_cast<CReMap_Dlg&>(d).EmptyButton().click(); });
        view->OnCommand(2821);
    }
    ASSERT_TRUE(WaitFor([&] { return SentSince(mark, {"class=A1", System(7)}).size() == 2; }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(SentSince(mark, {"class=A1", System(6)}).size(), 2u);
    const std::vector<std::uint8_t> assign = device.SystemData(kSysAssignLow);
    EXPECT_TRUE(std::all_of(assign.begin(), assign.begin() + 8, [](int b) { return b == 0; }));
    EXPECT_TRUE(ask.Boxes().empty());
}

// The left/right link: each target's whole record, the device's then equal
// to the model's.
TEST_F(StripWire, TheLeftRightLinkWritesTheTargetsRecords) {
    Linked();
    {
        ModalHandler handler(
            [](QDialog& d) { static_cast<CReMap_Dlg&>(d).DefaultButton().click(); });
        view->OnCommand(2821);  // three pairs: 1/2, 3/4, 11/12
    }
    Out(0).SetGain(345);
    Out(2).SetDelay(77);
    ASSERT_TRUE(Idle());
    const std::size_t mark = log.Total();
    {
        ModalHandler handler([](QDialog& d) { static_cast<CAll_Link_Dlg&>(d).OkButton().click(); });
        view->OnCommand(1417);
    }
    ASSERT_TRUE(WaitFor([&] {
        return !SentSince(mark, {"class=A1", "type=4 index=1 group"}).empty() &&
               !SentSince(mark, {"class=A1", "type=4 index=3 group"}).empty() &&
               !SentSince(mark, {"class=A1", "type=4 index=11 group"}).empty();
    }));
    ASSERT_TRUE(Idle());
    for (int target : {1, 3, 11}) {
        EXPECT_EQ(DeviceRecord(target), ModelRecord(target)) << target;
    }
    EXPECT_EQ(Out(1).GetGain(), 345);
    EXPECT_EQ(g_bLinkActive, 1);
}

// The output page's whole-record senders are the view's hub: the EQ reset,
// answered Yes, writes the current output's record, after which the
// device's record equals the model's.
TEST_F(StripWire, ThePagesRecordWritesGoThroughTheViewsHub) {
    Linked();
    view->SelectPage(1, 1);
    const std::size_t mark = log.Total();
    {
        std::lock_guard lock(g_ModelMutex);
        Out(0).GetBand(4)->SetGainCode(260);
    }
    ask.Answer(IDYES);
    view->OutputPage().Bands().OnResetEq();
    ASSERT_TRUE(WaitFor(
        [&] { return !SentSince(mark, {"type=4 index=0 group=0 ", "len=296"}).empty(); }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(DeviceRecord(0), ModelRecord(0));
    EXPECT_EQ(ask.Boxes().size(), 1u);
}

// "AUX" writes the input block with code 3; "OFF" the option block with 255.
TEST_F(StripWire, TheSourceListsWriteIndexes2And8) {
    Linked();
    const std::size_t mark = log.Total();
    auto* current = qobject_cast<CComBoxBtn*>(view->Control(2824));
    current->SetCurSel(1);
    view->Receiver().PostMessage(WM_COMBO_SELECT, 2820, 1);
    ASSERT_TRUE(WaitFor([&] { return device.SystemData(kSysInput)[0] == 3; }));
    auto* boot = qobject_cast<CComBoxBtn*>(view->Control(2822));
    for (const auto& [entry, code] : {std::pair{3, 2}, std::pair{4, 255}}) {
        boot->SetCurSel(entry);  // "Phone", then "OFF"
        view->Receiver().PostMessage(WM_COMBO_SELECT, 1310, entry);
        ASSERT_TRUE(WaitFor([&] { return device.SystemData(kSysOption)[4] == code; }));
    }
    EXPECT_EQ(SentSince(mark, {"class=A1", System(2)}).size(), 1u);
    EXPECT_EQ(SentSince(mark, {"class=A1", System(8)}).size(), 2u);
    // The source is the input block's, not the assignment's.
    EXPECT_TRUE(SentSince(mark, {"class=A1", System(6)}).empty());
    EXPECT_TRUE(SentSince(mark, {"class=A1", System(7)}).empty());
}

}  // namespace
