/*
 * Drives a CSpinBtn strip tied to a read-only delay edit and its CNumSpin on a test page.
 * Synthetic mouse events land at the strip's left end, middle and right end, and the tests check
 * focus, the zone state, commands sent to the page and auto-repeat steps of the spin position.
 * SetUp wires the buddy, range and kind first, then creates the button from the edit and attaches
 * it to the spin before showing the page. Every test starts at 480 of 0..960.
 */
#include "controls/SpinBtn.h"

#include <gtest/gtest.h>

#include <QTest>

#include "ControlPageTest.h"
#include "SendMouse.h"
#include "controls/ControlMessages.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"

namespace {

constexpr int kEditId = 4010;
constexpr int kSpinId = 4013;
// These points are in the button's own coordinates on its 93 by 18 strip: y 9 is the middle row,
// and x 5 and 88 lie near the two ends.
constexpr QPoint kLeftEnd(5, 9);
constexpr QPoint kMiddle(45, 9);
constexpr QPoint kRightEnd(88, 9);

// A read-only delay edit carrying its step button, as the output page sets
// them up.
class SpinBtnTest : public ControlPageTest {
protected:
    void SetUp() override {
        edit.setGeometry(10, 10, 93, 18);
        spin.hide();
        edit.SetKind(ValueKind::kDelayMs, "MS");
        spin.SetBuddy(&edit);
        spin.SetRange(0, 960);
        spin.SetSpinKind(CNumSpin::kDelaySpin);
        edit.CreateSpinButton(4016);
        // The position is set before the step button is attached and before the edit becomes
        // read-only, and 480 is the tests' starting point.
        spin.SetPos(480);
        button = edit.SpinButton();
        button->SetBitmaps(804, 805, 806, 807);
        spin.AttachStepButton(button);
        edit.SetReadOnlyMode(1);
        ShowPage();
    }

    // A move with buttons held stands for a drag; without them it only hovers, which sets the zone
    // a later press lands in.
    void Move(QPoint at, Qt::MouseButtons held = Qt::NoButton) {
        SendMouse(button, QEvent::MouseMove, at, Qt::NoButton, held);
    }
    void Press(QPoint at) { SendMouse(button, QEvent::MouseButtonPress, at); }
    // The release names the left button as the one changing, with none held after it.
    void Release(QPoint at) {
        SendMouse(button, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    CNumEdit edit{&page, kEditId, &window};
    CNumSpin spin{&page, kSpinId, &window};
    CSpinBtn* button = nullptr;
};

TEST_F(SpinBtnTest, TakesTheSizeOfItsRegisteredStrip) {
    EXPECT_TRUE(ResourceStore::Instance().Check(kStepStripArt).empty());
    EXPECT_EQ(button->size(), QSize(93, 18));
}

TEST_F(SpinBtnTest, APressOnTheInactiveButtonFocusesItsEdit) {
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->ZoneState(), CSpinBtn::kInactive);
    Press(kLeftEnd);
    Release(kLeftEnd);
    QTest::qWait(0);  // the press reaches the edit as a posted click
    EXPECT_TRUE(edit.hasFocus());
    // A press on the inactive button leaves it in the middle zone; only a later move to an end
    // selects that end.
    EXPECT_EQ(button->ZoneState(), CSpinBtn::kMiddle);
    EXPECT_EQ(page.Sent(WM_COMMAND), 1);
    EXPECT_EQ(page.records[0].message.wParam, kEditId);
    EXPECT_EQ(button->Text(), QStringLiteral("10.000MS"));
    Move(kLeftEnd);
    EXPECT_EQ(button->ZoneState(), CSpinBtn::kLeftEnd);
}

TEST_F(SpinBtnTest, RepeatsWhileHeldOnAnArrowEndAndStopsOnRelease) {
    edit.setFocus();
    Move(kLeftEnd);
    Press(kLeftEnd);
    QTest::qWait(400);  // resting: nothing before a second has passed
    // A press alone waits about a second before repeating, so after 400 ms the position is still
    // 480.
    EXPECT_EQ(spin.GetPos(), 480);

    Move(kLeftEnd + QPoint(1, 0), Qt::LeftButton);  // a move starts it at once
    QTest::qWait(350);
    const int held = spin.GetPos();
    // 350 ms of repeating from the left end must step down at least twice.
    EXPECT_LE(held, 478);
    // Every step told the page: the spin's command and its delay step.
    EXPECT_EQ(page.Posted(WM_DELAY_SPIN_STEP), 480 - held);
    EXPECT_EQ(page.records.back().message.lParam, -1);

    Release(kLeftEnd);
    QTest::qWait(250);
    // After the release no further steps come, and the edit's value follows the spin's position.
    EXPECT_EQ(spin.GetPos(), held);
    EXPECT_EQ(edit.GetValue(), held);
}

TEST_F(SpinBtnTest, LeavingTheArrowEndStopsUntilTheNextPress) {
    edit.setFocus();
    Move(kRightEnd);
    Press(kRightEnd);
    Move(kRightEnd + QPoint(-1, 0), Qt::LeftButton);
    QTest::qWait(250);
    const int moved = spin.GetPos();
    EXPECT_GT(moved, 480);
    Move(kMiddle, Qt::LeftButton);
    QTest::qWait(250);
    Move(kRightEnd, Qt::LeftButton);
    QTest::qWait(250);
    // Passing through the middle while held stops the repeat, and returning to the end does not
    // restart it.
    EXPECT_EQ(spin.GetPos(), moved);
    Release(kRightEnd);
}

TEST_F(SpinBtnTest, AShortClickStepsNothingAndADoubleClickStepsOnce) {
    edit.setFocus();
    Move(kRightEnd);
    Press(kRightEnd);
    Release(kRightEnd);
    SendMouse(button, QEvent::MouseButtonDblClick, kRightEnd);
    Release(kRightEnd);
    QTest::qWait(150);
    // The plain press and release step nothing; only the double-click adds its single step, from
    // 480 to 481.
    EXPECT_EQ(spin.GetPos(), 481);
}

// A page that attaches its spin a second time still gets one step a step.
TEST_F(SpinBtnTest, AttachingAgainDoesNotDoubleTheSteps) {
    spin.AttachStepButton(button);
    edit.setFocus();
    Move(kLeftEnd);
    SendMouse(button, QEvent::MouseButtonDblClick, kLeftEnd);
    Release(kLeftEnd);
    // One double-click steps once, from 480 to 479, with one step message, even though the button
    // was attached twice.
    EXPECT_EQ(spin.GetPos(), 479);
    EXPECT_EQ(page.Posted(WM_DELAY_SPIN_STEP), 1);
}

}  // namespace
