// The advanced settings dialog: how each field shows its byte, what a change
// stores, and what reaches the simulated device over loopback TCP.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "app/InputNoiseDlg.h"
#include "controls/BitButton.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "platform/qt/ModalDialog.h"
#include "tests/app/device_link_fixture.h"

namespace {

using Dlg = CInputNoiseDlg;

class InputNoiseDlg : public DeviceLinkTest {
protected:
    // The dialog is destroyed first, while the hub and link it was built over still exist in the
    // base fixture.
    void TearDown() override {
        dialog.reset();
        DeviceLinkTest::TearDown();
    }

    // The dialog shown and active, as its modal run shows it.
    void Open() {
        // Each call replaces the dialog, so a test can call Open again after changing the bytes
        // and get a fresh load.
        dialog = std::make_unique<Dlg>(Hub());
        dialog->show();
        dialog->activateWindow();
        // Waiting for the window to become active lets focus changes and key clicks reach the
        // fields.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    CNumEdit& Edit(int id) const { return *dialog->Edit(id); }
    int Pos(int spinId) const { return dialog->Spin(spinId)->GetPos(); }
    std::string Shown(int editId) const { return Edit(editId).text().toStdString(); }

    // Into a field and out again by Enter, typing text on the way.
    void Type(int editId, const char* text) {
        CNumEdit& edit = Edit(editId);
        edit.setFocus();
        // Selecting everything first makes the typed text replace the field's contents rather than
        // add to them.
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Return);
    }
    // Nothing is typed, so the selected text stays as shown, and Enter only commits and leaves.
    void Leave(int editId) { Type(editId, ""); }
    // Types what the field shows and leaves it: a commit of the same value.
    void Retype(int editId) { Type(editId, Shown(editId).c_str()); }
    void Step(int editId, Qt::Key key) { QTest::keyClick(&Edit(editId), key); }

    // Percentage, time and selector live in g_OptionBlock at 6, 7 and 5; the threshold lives in
    // g_MasterBlock at 3.
    static void SetBytes(int percent, int threshold, int time, int selector) {
        g_OptionBlock[6] = static_cast<std::uint8_t>(percent);
        g_MasterBlock[3] = static_cast<std::uint8_t>(threshold);
        g_OptionBlock[7] = static_cast<std::uint8_t>(time);
        g_OptionBlock[5] = static_cast<std::uint8_t>(selector);
    }
    // Counts only the range boxes, so other boxes in the scripted ask do not affect the totals.
    std::size_t PosErrors() const {
        return static_cast<std::size_t>(std::ranges::count_if(
            ask.Boxes(), [](const ScriptedAsk::Box& b) { return b.text == "Set Pos Error!"; }));
    }

    std::unique_ptr<Dlg> dialog;
};

}  // namespace

TEST_F(InputNoiseDlg, OpensWithEachByteAsItsFieldShowsIt) {
    struct Case {
        const char* name;
        std::array<int, 4> bytes;  // percentage, threshold, time, selector
        std::array<int, 4> shown;
        std::size_t boxes;
    };
    // Percentage and time clamp to 0..100 and 2..30, each with a box. The threshold clamps to
    // 20..80, with a box only above 80, and a threshold byte of 0 is also shown at position 20.
    // The selector is shown in 1..3 and never gives a box.
    const Case cases[] = {
        {"start-up values", {0, 55, 2, 0}, {0, 55, 2, 1}, 0},
        {"threshold off, selector past 3", {0, 0, 30, 7}, {0, 20, 30, 3}, 0},
        {"threshold under its range", {100, 10, 2, 3}, {100, 20, 2, 3}, 0},
        {"percentage above 100", {150, 55, 2, 1}, {100, 55, 2, 1}, 1},
        {"threshold above 80", {0, 200, 2, 1}, {0, 80, 2, 1}, 1},
        {"time above 30", {0, 55, 50, 1}, {0, 55, 30, 1}, 1},
        {"time under 2", {0, 55, 1, 1}, {0, 55, 2, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ask.Clear();
        SetBytes(c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]);
        Open();
        EXPECT_EQ(Pos(Dlg::kIdPercentSpin), c.shown[0]);
        EXPECT_EQ(Pos(Dlg::kIdThresholdSpin), c.shown[1]);
        EXPECT_EQ(Pos(Dlg::kIdTimeSpin), c.shown[2]);
        EXPECT_EQ(Pos(Dlg::kIdSelectorSpin), c.shown[3]);
        // A load with two out-of-range bytes still gives one box, as in the next test.
        EXPECT_EQ(PosErrors(), c.boxes);
        // Opening stores nothing.
        EXPECT_EQ(g_OptionBlock[6], c.bytes[0]);
        EXPECT_EQ(g_MasterBlock[3], c.bytes[1]);
        EXPECT_EQ(g_OptionBlock[7], c.bytes[2]);
        EXPECT_EQ(g_OptionBlock[5], c.bytes[3]);
    }
}

TEST_F(InputNoiseDlg, BytesOutOfRangeGiveOneBoxPerLoadOnceTheLoadIsOver) {
    SetBytes(150, 55, 50, 1);
    dialog = std::make_unique<Dlg>(Hub());
    EXPECT_EQ(Pos(Dlg::kIdPercentSpin), 100);
    EXPECT_EQ(Pos(Dlg::kIdTimeSpin), 30);
    // The box is not raised inside the constructor; it only appears after the event loop runs.
    EXPECT_EQ(PosErrors(), 0u) << "no box inside the load";
    QCoreApplication::processEvents();
    EXPECT_EQ(PosErrors(), 1u);

    // The view's refresh is a load of its own.
    ask.Clear();
    SetBytes(150, 200, 50, 1);
    // RefreshValues also clamps without storing: 200 shows as 80, and the bytes below keep 150 and
    // 200.
    dialog->RefreshValues();
    EXPECT_EQ(Pos(Dlg::kIdThresholdSpin), 80);
    EXPECT_EQ(PosErrors(), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(PosErrors(), 1u);
    EXPECT_EQ(g_OptionBlock[6], 150);
    EXPECT_EQ(g_MasterBlock[3], 200);
}

TEST_F(InputNoiseDlg, FieldsShowTheirUnits) {
    SetBytes(30, 55, 12, 2);
    Open();
    // The percentage field shows 100 minus its byte: byte 30 shows 70%. The threshold shows the
    // byte minus 120 in dBu: byte 55 shows -65dBu.
    EXPECT_EQ(Shown(Dlg::kIdPercentEdit), "70%");
    EXPECT_EQ(Shown(Dlg::kIdThresholdEdit), "-65dBu");
    EXPECT_EQ(Shown(Dlg::kIdTimeEdit), "12s");
    EXPECT_EQ(Shown(Dlg::kIdSelectorEdit), "2");
    SetBytes(30, 0, 12, 2);
    Open();
    EXPECT_EQ(Shown(Dlg::kIdThresholdEdit), "OFF");
}

TEST_F(InputNoiseDlg, TheThresholdsBottomIsStoredAsOff) {
    SetBytes(0, 45, 2, 1);
    Open();
    // -100 is position 20, the bottom of the range, and it is stored as 0 (OFF). Typing -60 stores
    // 60, and one step down from there stores 59.
    Type(Dlg::kIdThresholdEdit, "-100");
    EXPECT_EQ(g_MasterBlock[3], 0);
    EXPECT_EQ(Shown(Dlg::kIdThresholdEdit), "OFF");
    Type(Dlg::kIdThresholdEdit, "-60");
    EXPECT_EQ(g_MasterBlock[3], 60);
    Step(Dlg::kIdThresholdEdit, Qt::Key_Down);
    EXPECT_EQ(g_MasterBlock[3], 59);
}

TEST_F(InputNoiseDlg, AByteShownInsideItsRangeStaysUntilTheUserChangesIt) {
    SetBytes(150, 0, 2, 7);
    Open();
    ASSERT_EQ(PosErrors(), 1u);
    Leave(Dlg::kIdSelectorEdit);
    Retype(Dlg::kIdSelectorEdit);
    // Up does nothing at the top of the selector's range, so the loaded 7 stays stored.
    Step(Dlg::kIdSelectorEdit, Qt::Key_Up);  // already at 3
    Leave(Dlg::kIdPercentEdit);
    Retype(Dlg::kIdPercentEdit);
    Retype(Dlg::kIdThresholdEdit);
    EXPECT_EQ(g_OptionBlock[5], 7);
    EXPECT_EQ(g_OptionBlock[6], 150);
    EXPECT_EQ(g_MasterBlock[3], 0);
    // Leaving or retyping a clamped field stores nothing and raises no further box.
    EXPECT_EQ(PosErrors(), 1u) << "no box but the load's";

    // A real change stores the new position: the selector goes down from 3 to 2. Typing 30% stores
    // 100 - 30 = 70.
    Step(Dlg::kIdSelectorEdit, Qt::Key_Down);
    EXPECT_EQ(g_OptionBlock[5], 2);
    Type(Dlg::kIdPercentEdit, "30");
    EXPECT_EQ(g_OptionBlock[6], 70);
    EXPECT_EQ(Pos(Dlg::kIdPercentSpin), 70);
}

TEST_F(InputNoiseDlg, TheButtonSetsAThresholdThatIsOnTo45AndTheFieldShowsIt) {
    SetBytes(0, 30, 2, 1);
    Open();
    // A threshold that is on becomes 45, shown as 45 - 120 = -75dBu. A threshold that is off stays
    // at 0 and stays at the bottom position of 20.
    dialog->ThresholdButton().click();
    EXPECT_EQ(g_MasterBlock[3], 45);
    EXPECT_EQ(Pos(Dlg::kIdThresholdSpin), 45);
    EXPECT_EQ(Shown(Dlg::kIdThresholdEdit), "-75dBu");

    SetBytes(0, 0, 2, 1);
    Open();
    dialog->ThresholdButton().click();
    EXPECT_EQ(g_MasterBlock[3], 0);
    EXPECT_EQ(Pos(Dlg::kIdThresholdSpin), 20);
}

// The button is a key of the dialog's own look: its face, lit under the
// pointer, in the place and size of the key.
TEST_F(InputNoiseDlg, TheButtonWearsTheDialogsKeyFaces) {
    Open();
    CBitButton& key = dialog->ThresholdButton();
    EXPECT_EQ(key.geometry(), QRect(316, 164, 54, 24));
    EXPECT_EQ(key.text().toStdString(), "-75dBu");
    EXPECT_EQ(key.ChosenId(), 1261);
    // Hovering changes the face chosen for the key from the unlit id to the next one.
    key.SetHover(1);
    EXPECT_EQ(key.ChosenId(), 1262);
}

TEST_F(InputNoiseDlg, EnterCommitsAndNeitherEnterNorEscapeEndsTheDialog) {
    Open();
    Type(Dlg::kIdTimeEdit, "9");
    EXPECT_EQ(g_OptionBlock[7], 9);
    // Enter commits the field and takes focus out of it, but the dialog stays open.
    EXPECT_FALSE(Edit(Dlg::kIdTimeEdit).hasFocus());
    EXPECT_TRUE(dialog->isVisible());
    Edit(Dlg::kIdTimeEdit).setFocus();
    QTest::keyClick(&Edit(Dlg::kIdTimeEdit), Qt::Key_Escape);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // Escape in the field, Escape in the dialog and Return in the dialog all leave the result at
    // 0.
    EXPECT_EQ(dialog->result(), 0);
}

TEST_F(InputNoiseDlg, WhileOpenTheViewReachesItAndItsRefreshReloadsTwoFields) {
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        SetBytes(0, 55, 2, 1);
        // The handler runs while the modal dialog is up, which is the only time the global pointer
        // and the open flag are set.
        ModalHandler handler([&](QDialog& shown) {
            EXPECT_EQ(shown.windowTitle().toStdString(),
                      chinese ? "高级设置" : "Advanced settings");
            ASSERT_EQ(g_pInputNoiseDlg, &shown);
            EXPECT_EQ(g_nFlags[kFlagNoiseDlgOpen], 1);
            SetBytes(40, 70, 9, 2);
            g_pInputNoiseDlg->RefreshValues();
            EXPECT_EQ(g_pInputNoiseDlg->Spin(Dlg::kIdPercentSpin)->GetPos(), 40);
            EXPECT_EQ(g_pInputNoiseDlg->Spin(Dlg::kIdThresholdSpin)->GetPos(), 70);
            // RefreshValues reloads only percentage and threshold; time and selector keep their
            // loaded 2 and 1 despite the new 9 and 2.
            EXPECT_EQ(g_pInputNoiseDlg->Spin(Dlg::kIdTimeSpin)->GetPos(), 2);
            EXPECT_EQ(g_pInputNoiseDlg->Spin(Dlg::kIdSelectorSpin)->GetPos(), 1);
        });
        RunAdvancedSettings(Hub());
        EXPECT_EQ(handler.Count(), 1);
        // After the modal run ends, the pointer is cleared and the flag is back at 0.
        EXPECT_EQ(g_pInputNoiseDlg, nullptr);
        EXPECT_EQ(g_nFlags[kFlagNoiseDlgOpen], 0);
    }
}

// --- Against the simulated device ---

TEST_F(InputNoiseDlg, EachChangeSendsItsBlock) {
    // Byte 4 is 0xFF, byte 5 (selector) is 1, byte 6 (percentage) is 0 and byte 7 (time) is 2.
    const std::uint8_t option[] = {0, 0, 0, 0, 0xFF, 1, 0, 2};
    device.SetSystemData(kSysOption, option);
    Connect();
    Open();
    struct Case {
        const char* name;
        std::function<void()> act;
        int index;
        std::size_t byte;
        int value;
    };
    // The cases run in order, and each one starts from the state the previous case left. After -60
    // and OFF, the button leaves OFF at 0 but still sends the block. Up from OFF's position of 20
    // gives 21, and the button then turns that on-threshold into 45.
    const Case cases[] = {
        {"percentage", [&] { Type(Dlg::kIdPercentEdit, "30"); }, kSysOption, 6, 70},
        {"selector", [&] { Step(Dlg::kIdSelectorEdit, Qt::Key_Up); }, kSysOption, 5, 2},
        {"time", [&] { Type(Dlg::kIdTimeEdit, "10"); }, kSysOption, 7, 10},
        {"threshold", [&] { Type(Dlg::kIdThresholdEdit, "-60"); }, kSysMaster, 3, 60},
        {"threshold off", [&] { Type(Dlg::kIdThresholdEdit, "OFF"); }, kSysMaster, 3, 0},
        {"button, threshold off", [&] { dialog->ThresholdButton().click(); }, kSysMaster, 3, 0},
        {"threshold 21", [&] { Step(Dlg::kIdThresholdEdit, Qt::Key_Up); }, kSysMaster, 3, 21},
        {"button", [&] { dialog->ThresholdButton().click(); }, kSysMaster, 3, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t mark = log.Total();
        c.act();
        ASSERT_TRUE(WaitForWrite(mark, c.index));
        EXPECT_EQ(device.SystemData(c.index).at(c.byte), c.value);
    }
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}

TEST_F(InputNoiseDlg, LeavingAFieldLoadedOutOfRangeSendsNothing) {
    // Selector 9, percentage 150 and time 50 all load clamped to 3, 100 and 30, and together they
    // give a single box.
    const std::uint8_t option[] = {0, 0, 0, 0, 0xFF, 9, 150, 50};
    device.SetSystemData(kSysOption, option);
    Connect();
    Open();
    EXPECT_EQ(Pos(Dlg::kIdPercentSpin), 100);
    EXPECT_EQ(Pos(Dlg::kIdSelectorSpin), 3);
    EXPECT_EQ(Pos(Dlg::kIdTimeSpin), 30);
    EXPECT_EQ(PosErrors(), 1u);
    const std::size_t mark = log.Total();
    for (const int id : {Dlg::kIdPercentEdit, Dlg::kIdSelectorEdit, Dlg::kIdTimeEdit}) {
        Leave(id);
        Retype(id);
    }
    Settle();
    EXPECT_EQ(std::ranges::count(SystemWritesSince(mark), kSysOption), 0);
    // The device's option block is unchanged, byte for byte.
    EXPECT_EQ(device.SystemData(kSysOption), std::vector<std::uint8_t>(option, option + 8));
}

TEST_F(InputNoiseDlg, AChangeWithoutADeviceIsNotSentAtTheNextConnect) {
    const std::vector<std::uint8_t> before = device.SystemData(kSysOption);
    Open();
    Type(Dlg::kIdPercentEdit, "30");
    Type(Dlg::kIdTimeEdit, "10");
    Step(Dlg::kIdSelectorEdit, Qt::Key_Up);
    EXPECT_EQ(g_OptionBlock[6], 70);
    // With no device, g_bSendSystem8 stays 0, so the change is not sent later.
    EXPECT_EQ(g_bSendSystem8, 0);
    dialog.reset();

    const std::size_t mark = log.Total();
    Connect();
    Settle();
    EXPECT_EQ(std::ranges::count(SystemWritesSince(mark), kSysOption), 0);
    EXPECT_EQ(device.SystemData(kSysOption), before);
    // Connecting reads the device's own block, which replaces the 70 stored while the device was
    // offline.
    EXPECT_EQ(g_OptionBlock[6], before[6]) << "the device's own settings were read";
}
