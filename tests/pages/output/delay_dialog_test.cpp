// The delay dialog: its opening and layout, delay groups moving together,
// the select marks, the reset of the groups, the keyboard walk, presses and
// keys, loads out of range and typed input.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/NumSpin.h"
#include "delay_fixture.h"
#include "pages/output/ViewMessages.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ResourceStore.h"

namespace {

constexpr int kMs = CDelayRoute::kMs;
constexpr int kCm = CDelayRoute::kCm;
constexpr int kInch = CDelayRoute::kInch;
constexpr int kA = 1;
constexpr int kB = 2;
constexpr int kC = 3;

using DelayDialog = DelayDialogTest;

std::vector<std::pair<int, int>> Shows(std::initializer_list<std::pair<int, int>> list) {
    return list;
}

}  // namespace

TEST_F(DelayDialog, OpensAt954By531WithTheResetKeyAndTwelveStripsInTheirPlaces) {
    Open();
    EXPECT_EQ(dlg->size(), QSize(954, 531));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Delay"));
    EXPECT_EQ(dlg->ResetButton().geometry(), QRect(430, 34, 100, 28));
    EXPECT_EQ(dlg->ResetButton().ChosenId(), 1250);
    for (int i = 0; i < 12; ++i) {
        const QRect place(50 + 149 * (i % 6), i < 6 ? 90 : 300, 104, 201);
        EXPECT_EQ(Strip(i).geometry(), place) << i;
        EXPECT_TRUE(Strip(i).isVisible()) << i;
        EXPECT_EQ(Strip(i).Index(), i);
        // Output 1 is current: only its select mark is on.
        EXPECT_EQ(Strip(i).SelectCheck(), i == 0 ? 1 : 0) << i;
    }
    // Every image of the dialog and its strips is in the art table at its
    // size.
    EXPECT_TRUE(ResourceStore::Instance().Check(CNewDelayDlg::Art()).empty());
    // Nothing but the dialog has the focus: no edit starts selected.
    EXPECT_EQ(QApplication::focusWidget(), dlg.get());
}

TEST_F(DelayDialog, OpensInChineseWithItsCaptionAndResetFaces) {
    g_bChinese = 1;
    Open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("延时"));
    EXPECT_EQ(dlg->ResetButton().ChosenId(), 1231);
}

// The three units of one delay, shown side by side.
TEST_F(DelayDialog, EachStripShowsItsOutputsDelayInMillisecondsCentimetresAndInches) {
    const struct {
        int steps;
        const char* ms;
        const char* cm;
        const char* inch;
    } cases[] = {{0, "0.000", "0", "0"},
                 {1, "0.021", "1", "0"},
                 {959, "19.979", "691", "272"},
                 {960, "20.000", "692", "273"}};
    for (int i = 0; i < 4; ++i) {
        SetDelay(i, cases[i].steps);
    }
    Open();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Shown(i, kMs), cases[i].ms) << cases[i].steps;
        EXPECT_EQ(Shown(i, kCm), cases[i].cm) << cases[i].steps;
        EXPECT_EQ(Shown(i, kInch), cases[i].inch) << cases[i].steps;
        EXPECT_EQ(Strip(i).Fader().GetValue(), cases[i].steps);
    }
    EXPECT_TRUE(ask.Boxes().empty());
}

// Typed text is read as a number in the edit's unit when the edit loses the
// focus; garbage and numbers out of range give the unit's limited value.
TEST_F(DelayDialog, TypedValuesInEveryUnitGiveTheirSteps) {
    const struct {
        int unit;
        const char* typed;
        int steps;
    } cases[] = {
        {kMs, "0.04", 1},  {kMs, "10", 480},    {kMs, "19.99", 959}, {kMs, "25", 960},
        {kMs, "-3", 0},    {kMs, "garbage", 0}, {kMs, "nan", 0},     {kMs, "1e999", 0},
        {kCm, "100", 139}, {kCm, "692", 960},   {kCm, "9999", 960},  {kCm, "-50", 0},
        {kCm, "abc", 0},   {kInch, "39", 137},  {kInch, "273", 960}, {kInch, "500", 960},
        {kInch, "-1", 0},  {kInch, "nan", 0},   {kInch, "1e999", 0},
    };
    Open();
    for (const auto& c : cases) {
        SetDelay(0, 300);
        Strip(0).ShowDelay();
        Type(0, c.unit, QString::fromLatin1(c.typed));
        EXPECT_EQ(Delay(0), c.steps) << c.unit << " " << c.typed;
        // Every display shows the committed value.
        EXPECT_EQ(Strip(0).Fader().GetValue(), c.steps) << c.typed;
        for (int u : {kMs, kCm, kInch}) {
            EXPECT_EQ(Strip(0).Spin(u).GetPos(), c.steps) << c.typed << " unit " << u;
        }
    }
    // 100 cm: 2.896 ms, 39 inches.
    Type(0, kCm, "100");
    EXPECT_EQ(Shown(0, kMs), "2.896");
    EXPECT_EQ(Shown(0, kCm), "100");
    EXPECT_EQ(Shown(0, kInch), "39");
    EXPECT_TRUE(ask.Boxes().empty());
}

// An output in no group changes alone, and the view's output strip shows the
// new delay at once.
TEST_F(DelayDialog, AnOutputInNoGroupChangesAloneAndShowsOnTheViewAtOnce) {
    SetDelay(1, 50);
    SetDelay(2, 70);
    Open();
    Forget();
    Click(Strip(1).PlusButton());
    EXPECT_EQ(Delay(1), 51);
    EXPECT_EQ(Delay(2), 70);
    EXPECT_EQ(view.shown, Shows({{1, 51}}));
    Click(Strip(1).MinusButton());
    Click(Strip(1).MinusButton());
    EXPECT_EQ(Delay(1), 49);
    EXPECT_EQ(Strip(1).LastDifference(), -1);
    EXPECT_EQ(view.shown, Shows({{1, 51}, {1, 50}, {1, 49}}));
}

// The members move by the same number of steps, each limited to 0..960: the
// spacing is not kept at a limit.
TEST_F(DelayDialog, GroupMembersMoveByTheSameStepsEachLimited) {
    SetDelay(0, 955);
    SetDelay(1, 10);
    SetDelay(2, 500);
    g_nDelayGroup[0] = kA;
    g_nDelayGroup[1] = kA;
    Open();
    Forget();
    for (int i = 0; i < 5; ++i) {
        Click(Strip(0).PlusButton());
    }
    EXPECT_EQ(Delay(0), 960);
    EXPECT_EQ(Delay(1), 15);
    EXPECT_EQ(Delay(2), 500);
    EXPECT_EQ(Strip(1).Fader().GetValue(), 15);
    EXPECT_EQ(view.shown.back(), std::make_pair(1, 15));
    // Delays post nothing to the view (no position mix, no strip message).
    EXPECT_TRUE(view.owner.posts.empty());
    // At the top a press changes nothing: no step spread, nothing marked.
    g_bDeviceSynced = 1;
    Out(0).SetLevelChanged(0);
    Out(1).SetLevelChanged(0);
    view.shown.clear();
    Click(Strip(0).PlusButton());
    EXPECT_EQ(Delay(0), 960);
    EXPECT_EQ(Delay(1), 15);
    EXPECT_EQ(Out(0).IsLevelChanged(), 0);
    EXPECT_EQ(Out(1).IsLevelChanged(), 0);
    EXPECT_TRUE(view.shown.empty());
}

TEST_F(DelayDialog, AMemberHeldAtZeroStaysThereWhileTheOthersMoveOn) {
    SetDelay(0, 100);
    SetDelay(1, 20);
    g_nDelayGroup[0] = kB;
    g_nDelayGroup[1] = kB;
    Open();
    Type(0, kMs, "0");
    EXPECT_EQ(Delay(0), 0);
    EXPECT_EQ(Delay(1), 0);
    Click(Strip(0).PlusButton());
    EXPECT_EQ(Delay(0), 1);
    EXPECT_EQ(Delay(1), 1);
    EXPECT_EQ(Strip(1).Fader().GetValue(), 1);
}

TEST_F(DelayDialog, GroupButtonsMoveAStripBetweenGroupsAndOutOfThem) {
    g_nDelayGroup[3] = kA;
    Open();
    EXPECT_EQ(Strip(3).GroupButton(kA).GetCheck(), 1);
    Click(Strip(3).GroupButton(kB));
    EXPECT_EQ(g_nDelayGroup[3], kB);
    EXPECT_EQ(Strip(3).GroupButton(kA).GetCheck(), 0);
    EXPECT_EQ(Strip(3).GroupButton(kB).GetCheck(), 1);
    Click(Strip(3).GroupButton(kB));
    EXPECT_EQ(g_nDelayGroup[3], 0);
    for (int g = 1; g <= 6; ++g) {
        EXPECT_EQ(Strip(3).GroupButton(g).GetCheck(), 0) << g;
    }
    // Joining a group aligns no delays.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Delay(i), 0);
    }
}

// The select marks show the current output and the members of its group.
TEST_F(DelayDialog, SelectMakesTheOutputCurrentAndMarksItsGroup) {
    for (int i : {1, 4, 8}) {
        g_nDelayGroup[static_cast<std::size_t>(i)] = kC;
    }
    g_nDelayGroup[6] = kA;
    Open();
    Forget();
    Click(Strip(4).SelectButton());
    EXPECT_EQ(view.owner.posts, (std::vector<Message>{{WM_STRIP_SELECT, 4, 0}}));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Strip(i).SelectCheck(), (i == 1 || i == 4 || i == 8) ? 1 : 0) << i;
    }
    // The view makes output 5 current; a group change then keeps the marks
    // on the current output's group.
    g_nCurOutput = 4;
    Click(Strip(8).GroupButton(kA));
    EXPECT_EQ(Strip(8).SelectCheck(), 0);
    EXPECT_EQ(Strip(1).SelectCheck(), 1);
    Click(Strip(4).GroupButton(kA));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Strip(i).SelectCheck(), (i == 4 || i == 6 || i == 8) ? 1 : 0) << i;
    }
}

TEST_F(DelayDialog, ResetAnsweredYesClearsEveryGroupAndKeepsTheDelays) {
    for (int i = 0; i < 12; ++i) {
        g_nDelayGroup[static_cast<std::size_t>(i)] = 1 + i % 6;
        SetDelay(i, 10 * i);
    }
    Open();
    Forget();
    ask.Answer(IDNO);
    Click(dlg->ResetButton());
    EXPECT_EQ(g_nDelayGroup[5], 6);
    ask.Answer(IDYES);
    Click(dlg->ResetButton());
    ASSERT_EQ(ask.Boxes().size(), 2u);
    EXPECT_EQ(ask.Boxes()[1].text, "Do you want to reset the delayed\njoint debugging settings?");
    EXPECT_EQ(ask.Boxes()[1].type, MB_YESNO);
    EXPECT_EQ(ask.Boxes()[1].code, -3);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(g_nDelayGroup[static_cast<std::size_t>(i)], 0);
        for (int g = 1; g <= 6; ++g) {
            EXPECT_EQ(Strip(i).GroupButton(g).GetCheck(), 0) << i << " " << g;
        }
        EXPECT_EQ(Delay(i), 10 * i);
    }
    // Reopened, the groups are still reset; a new group still moves together.
    dlg->DestroyStrips();
    Open();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Strip(i).GroupButton(1 + i % 6).GetCheck(), 0) << i;
    }
    Click(Strip(2).GroupButton(kA));
    Click(Strip(3).GroupButton(kA));
    Click(Strip(2).PlusButton());
    EXPECT_EQ(Delay(2), 21);
    EXPECT_EQ(Delay(3), 31);
}

TEST_F(DelayDialog, ResetAsksInChineseWithTheChineseCaption) {
    g_bChinese = 1;
    Open();
    Forget();
    Click(dlg->ResetButton());
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.Boxes()[0].text, "是否重置延时联调设置？");
    EXPECT_EQ(ask.Boxes()[0].code, -2);
}

// Right and Left walk the 36 unit edits row by row; Tab walks as Right,
// Enter commits and moves on.
TEST_F(DelayDialog, TheArrowKeysTabAndEnterWalkTheUnitEditsRowByRow) {
    Open();
    const auto key = [&](int output, int unit, Qt::Key k) {
        Edit(output, unit).setFocus();
        QTest::keyClick(&Edit(output, unit), k);
        Settle();
    };
    key(11, kInch, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), &Edit(0, kMs));
    key(0, kMs, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), &Edit(11, kInch));
    key(11, kMs, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), &Edit(0, kCm));
    key(0, kCm, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), &Edit(11, kMs));
    key(4, kCm, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Edit(5, kCm));
    key(7, kInch, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), &Edit(6, kInch));

    TypeOnly(Edit(2, kCm), "100");
    QTest::keyClick(&Edit(2, kCm), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Delay(2), 139);
    EXPECT_EQ(QApplication::focusWidget(), &Edit(3, kCm));
    // Keys of other controls walk nothing.
    Strip(5).Fader().setFocus();
    QTest::keyClick(&Strip(5).Fader(), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), dlg.get());
}

// Up and Down step the delay by one raw step in every unit, through the
// edit's spin, and the step spreads to the group.
TEST_F(DelayDialog, UpAndDownStepOneRawStepInEveryUnit) {
    SetDelay(0, 139);
    SetDelay(1, 40);
    g_nDelayGroup[0] = kA;
    g_nDelayGroup[1] = kA;
    Open();
    for (int unit : {kMs, kCm, kInch}) {
        EXPECT_EQ(Strip(0).Spin(unit).GetSpinKind(), ValueKind::kDelayMs) << unit;
    }
    Edit(0, kCm).setFocus();
    QTest::keyClick(&Edit(0, kCm), Qt::Key_Up);
    EXPECT_EQ(Delay(0), 140);
    EXPECT_EQ(Delay(1), 41);
    Edit(0, kInch).setFocus();
    QTest::keyClick(&Edit(0, kInch), Qt::Key_Down);
    QTest::keyClick(&Edit(0, kInch), Qt::Key_Down);
    EXPECT_EQ(Delay(0), 138);
    EXPECT_EQ(Delay(1), 39);
    EXPECT_EQ(Shown(0, kMs), "2.875");
    // A typed number is where the step starts.
    TypeOnly(Edit(0, kMs), "10");
    QTest::keyClick(&Edit(0, kMs), Qt::Key_Up);
    EXPECT_EQ(Delay(0), 481);
    EXPECT_EQ(Delay(1), 382);
}

// A press anywhere takes the focus to the dialog first: a value typed and
// not yet committed is applied before the pressed control acts.
TEST_F(DelayDialog, APressCommitsATypedValueBeforeThePressedControlActs) {
    SetDelay(0, 10);
    SetDelay(3, 10);
    g_nDelayGroup[0] = kA;
    g_nDelayGroup[3] = kA;
    Open();
    TypeOnly(Edit(0, kMs), "5");
    Click(Strip(0).PlusButton());
    EXPECT_EQ(Delay(0), 241);
    EXPECT_EQ(Delay(3), 241);
    // Into another strip's control, and onto the dialog's reset key.
    TypeOnly(Edit(0, kCm), "0");
    Click(Strip(3).MinusButton());
    EXPECT_EQ(Delay(0), 0);
    EXPECT_EQ(Delay(3), 0);
    TypeOnly(Edit(0, kInch), "10");
    Click(dlg->ResetButton());
    EXPECT_EQ(Delay(0), 35);
    EXPECT_EQ(QApplication::focusWidget(), dlg.get());
}

// Enter and Escape move the focus and close nothing; Tab walks no Qt chain.
// Only the close box ends a run.
TEST_F(DelayDialog, EnterAndEscapeLeaveItOpenOnlyTheCloseBoxClosesIt) {
    bool openAfterKeys = false;
    int strips = 0;
    ModalHandler handler([&](QDialog& d) {
        auto& shown = static_cast<CNewDelayDlg&>(d);
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        strips = shown.HasStrips() ? 12 : 0;
        CNumEdit& edit = shown.Strip(2).Edit(kMs);
        edit.setFocus();
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab}) {
            QTest::keyClick(&edit, k);
            QTest::keyClick(&shown, k);
            QTest::keyClick(&shown.ResetButton(), k);
            QTest::keyClick(&shown.Strip(4).Fader(), k);
            Settle();
        }
        openAfterKeys = shown.isVisible();
        shown.close();
        EXPECT_FALSE(shown.isVisible());
    });
    dlg->DoModal();
    EXPECT_EQ(handler.Count(), 1);
    EXPECT_EQ(strips, 12);
    EXPECT_TRUE(openAfterKeys);
    // Closed, the strips are gone until the next opening.
    EXPECT_FALSE(dlg->HasStrips());
}

// A typed value the close box interrupts still takes effect, and closing
// undoes nothing.
TEST_F(DelayDialog, ClosingKeepsEveryChangeAndATypedValue) {
    ModalHandler handler([&](QDialog& d) {
        auto& shown = static_cast<CNewDelayDlg&>(d);
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        Click(shown.Strip(5).PlusButton());
        TypeOnly(shown.Strip(6).Edit(kMs), "1");
        shown.close();
    });
    dlg->DoModal();
    EXPECT_EQ(Delay(5), 1);
    EXPECT_EQ(Delay(6), 48);
}

// A delay above 960 from a device or file shows limited, with one box for
// the opening; nothing is written until the user changes a value.
TEST_F(DelayDialog, ADelayOutOfRangeShowsLimitedWithOneBoxPerOpening) {
    g_bDeviceSynced = 1;
    SetDelay(3, 1000);
    SetDelay(7, 1200);
    SetDelay(8, 5);
    g_nDelayGroup[7] = kA;
    g_nDelayGroup[8] = kA;
    for (int i = 0; i < 12; ++i) {
        Out(i).SetLevelChanged(0);
    }
    Open();
    EXPECT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.LastText(), "Set Pos Error!");
    EXPECT_EQ(Shown(3, kMs), "20.000");
    EXPECT_EQ(Shown(3, kCm), "692");
    EXPECT_EQ(Shown(3, kInch), "273");
    EXPECT_EQ(Strip(3).Fader().GetValue(), 960);
    Forget();
    // Clicks, focus and the fader's focus report store nothing.
    Click(Edit(3, kMs));
    Click(Edit(3, kCm));
    Strip(3).Fader().setFocus();
    Settle();
    Click(Strip(3).PlusButton());
    Type(3, kMs, "20");
    EXPECT_EQ(Delay(3), 1000);
    EXPECT_EQ(Out(3).IsLevelChanged(), 0);
    EXPECT_TRUE(view.shown.empty());
    EXPECT_TRUE(ask.Boxes().empty());
    // Minus steps down from what is shown.
    Click(Strip(3).MinusButton());
    EXPECT_EQ(Delay(3), 959);
    // A member out of range moves from its shown delay.
    Click(Strip(8).PlusButton());
    EXPECT_EQ(Delay(8), 6);
    EXPECT_EQ(Delay(7), 960);
    Click(Strip(8).MinusButton());
    EXPECT_EQ(Delay(7), 959);
    EXPECT_TRUE(ask.Boxes().empty());
    // Each opening says it once.
    dlg->DestroyStrips();
    SetDelay(4, 2000);
    Open();
    EXPECT_EQ(ask.Boxes().size(), 1u);
}

// The fader applies every value it passes, to the output and its group; its
// top is 960.
TEST_F(DelayDialog, TheFaderAppliesEveryValueItPassesAndItsTopIs960) {
    SetDelay(2, 100);
    SetDelay(9, 300);
    g_nDelayGroup[2] = kC;
    g_nDelayGroup[9] = kC;
    Open();
    CDelayRoute& s = Strip(2);
    const struct {
        int value;
        const char* ms;
    } steps[] = {{120, "2.500"}, {150, "3.125"}, {90, "1.875"}};
    for (const auto& step : steps) {
        s.Fader().SetValue(step.value);
        EXPECT_EQ(s.Receiver().SendMessage(WM_SLIDER_MOVING, CDelayRoute::kFaderId, 0), 1);
        EXPECT_EQ(Delay(2), step.value);
        EXPECT_EQ(Shown(2, kMs), step.ms);
    }
    EXPECT_EQ(Delay(9), 290);
    EXPECT_EQ(Strip(9).Fader().GetValue(), 290);
    EXPECT_EQ(Shown(2, kCm), "65");
    // Another id does nothing.
    s.Fader().SetValue(400);
    EXPECT_EQ(s.Receiver().SendMessage(WM_SLIDER_MOVED, 1234, 0), 1);
    EXPECT_EQ(Delay(2), 90);
    // Home puts the thumb at the top.
    s.Fader().setFocus();
    QTest::keyClick(&s.Fader(), Qt::Key_Home);
    Settle();
    EXPECT_EQ(Delay(2), 960);
    EXPECT_EQ(Delay(9), 960);
    EXPECT_EQ(s.Fader().GetPos(), 0);
    EXPECT_EQ(Shown(2, kMs), "20.000");
}
