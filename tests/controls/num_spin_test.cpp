/*
 * Tests a CNumSpin set as the buddy of a CNumEdit on a shown page. Up and Down keys in the edit
 * step the value by the kind's rule. A held mouse press repeats steps but notifies the page at
 * most once per 400 ms, plus once at release. SetPos out of range clamps the value and shows an
 * error box. SetUpPair builds the pair as a page would and then clears the records, so each test
 * sees only the action under test. The spin's notifications carry kSpinId; a delay spin also posts
 * WM_DELAY_SPIN_STEP.
 */
#include "controls/NumSpin.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include <optional>

#include "ControlPageTest.h"
#include "SendMouse.h"
#include "controls/ControlMessages.h"
#include "controls/NumEdit.h"
#include "image/Tables.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"

namespace {

using enum ValueKind;

constexpr int kEditId = 4010;
constexpr int kSpinId = 4013;

class NumSpinTest : public ControlPageTest {
protected:
    void SetUp() override {
        edit.setGeometry(10, 10, 93, 18);
        spin.setGeometry(110, 10, 16, 18);
        ShowPage();
    }

    // As a page sets an edit and its spin up; no spin kind keeps the kind
    // the spin takes from the edit.
    void SetUpPair(ValueKind kind, int lo, int hi, double scale, double offset,
                   std::optional<ValueKind> spinKind, int pos) {
        edit.SetScale(scale);
        edit.SetOffset(offset);
        edit.SetKind(kind, "");
        // The buddy is set after the edit's kind, scale and offset, so the spin takes the edit as
        // it is already configured.
        spin.SetBuddy(&edit);
        spin.SetRange(lo, hi);
        if (spinKind) {
            spin.SetSpinKind(*spinKind);
        }
        // The starting position is set after the range, so it lies inside the range and no box is
        // shown.
        spin.SetPos(pos);
        page.records.clear();
    }

    CNumEdit edit{&page, kEditId, &window};
    CNumSpin spin{&page, kSpinId, &window};
};

TEST_F(NumSpinTest, UpAndDownInTheEditStepByTheKindsRule) {
    struct Row {
        ValueKind kind;
        int lo, hi;
        double scale, offset;
        std::optional<ValueKind> spinKind;
        int start, key, expected;
    };
    // Traced rows: an EQ gain step is one raw unit, and at 80 a Down step stays at 80. Frequencies
    // move to table neighbours, 1000 going to 1030 or 972. Compression ratio goes 10 to 11, 11 to
    // 16 or 6, and 6 to 5.
    const Row rows[] = {
        {kEqGain, 80, 320, 0.1, 20.0, std::nullopt, 200, +1, 201},
        {kEqGain, 80, 320, 0.1, 20.0, std::nullopt, 80, -1,
         80},  // stops at the limit, still tells the page
        {kFrequency, 20, 20000, 0, 0, std::nullopt, 1000, +1, 1030},  // frequency table neighbours
        {kFrequency, 20, 20000, 0, 0, std::nullopt, 1000, -1, 972},
        {kFrequency, 20, 20000, 0, 0, std::nullopt, 20, -1, 20},
        {kCompressionRatio, 1, 191, 0, 0, std::nullopt, 10, +1, 11},  // ratios: 1 up to 11, then 5
        {kCompressionRatio, 1, 191, 0, 0, std::nullopt, 11, +1, 16},
        {kCompressionRatio, 1, 191, 0, 0, std::nullopt, 11, -1, 6},
        {kCompressionRatio, 1, 191, 0, 0, std::nullopt, 6, -1, 5},
        {kDelayMs, 0, 960, 0, 0, kDelayMs, 48, +1, 49},  // a strip's delay: one raw step
        {kDelayMs, 0, 960, 0, 0, CNumSpin::kDelaySpin, 48, +1, 49},
        {kDelayCm, 0, 960, 0, 0, CNumSpin::kDelaySpin, 48, +1, StepDelayCm(48, +1)},
        {kDelayInch, 0, 960, 0, 0, CNumSpin::kDelaySpin, 48, -1, StepDelayInch(48, -1)},
    };
    for (const Row& row : rows) {
        SetUpPair(row.kind, row.lo, row.hi, row.scale, row.offset, row.spinKind, row.start);
        // The keys go to the edit, not the spin; the spin still does the stepping and sends the
        // notification.
        QTest::keyClick(&edit, row.key > 0 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(edit.GetValue(), row.expected) << row.kind << " from " << row.start;
        EXPECT_EQ(spin.GetPos(), row.expected);
        ASSERT_FALSE(page.records.empty());
        EXPECT_TRUE(page.records[0].sent);
        EXPECT_EQ(page.records[0].message.msg, WM_COMMAND);
        EXPECT_EQ(page.records[0].message.wParam, kSpinId);
        // A delay spin first sends WM_COMMAND, then posts WM_DELAY_SPIN_STEP, whose lParam is the
        // step direction, +1 or -1.
        const bool delaySpin = row.spinKind == CNumSpin::kDelaySpin;
        EXPECT_EQ(page.records.size(), delaySpin ? 2u : 1u);
        if (delaySpin) {
            EXPECT_FALSE(page.records[1].sent);
            EXPECT_EQ(page.records[1].message.msg, WM_DELAY_SPIN_STEP);
            EXPECT_EQ(page.records[1].message.wParam, kSpinId);
            EXPECT_EQ(page.records[1].message.lParam, row.key);
        }
    }
}

TEST_F(NumSpinTest, ATypedNumberIsWhereTheStepStarts) {
    SetUpPair(kEqGain, 80, 320, 0.1, 20.0, std::nullopt, 200);
    edit.setFocus();
    // The typed "3" is still pending when Up arrives. The step starts from its value, 230, and
    // goes to 231, shown as "3.1", with one notification.
    QTest::keyClicks(&edit, "3");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.GetValue(), 231);
    EXPECT_EQ(edit.text(), QStringLiteral("3.1"));
    EXPECT_EQ(page.Sent(WM_COMMAND), 1);
}

TEST_F(NumSpinTest, HeldArrowCoalescesNotifications) {
    SetUpPair(kDelayMs, 0, 960, 0, 0, CNumSpin::kDelaySpin, 0);
    QElapsedTimer clock;
    clock.start();
    // The press is at (8, 3) on a 16 × 18 spin, in its upper part, and is held for about a second
    // while repeat steps run.
    SendMouse(&spin, QEvent::MouseButtonPress, QPoint(8, 3));
    QTest::qWait(1000);
    const int whileHeld = page.Sent(WM_COMMAND);
    const qint64 heldMs = clock.elapsed();
    SendMouse(&spin, QEvent::MouseButtonRelease, QPoint(8, 3), Qt::LeftButton, Qt::NoButton);

    const int steps = edit.GetValue();
    EXPECT_GE(steps, 5);  // the edit followed every step
    EXPECT_GE(whileHeld, 1);
    // While held, the page gets at least one notification, and no more than one per 400 ms of
    // measured hold time.
    EXPECT_LE(whileHeld, heldMs / 400);
    EXPECT_EQ(page.Sent(WM_COMMAND), whileHeld + 1);  // and one at release
    // Held steps post no WM_DELAY_SPIN_STEP, even on a delay spin, and fewer notifications are
    // sent than steps were taken.
    EXPECT_EQ(page.Posted(WM_DELAY_SPIN_STEP), 0);
    EXPECT_LT(page.Sent(WM_COMMAND), steps);
}

TEST_F(NumSpinTest, SetPosOutsideTheRangeSaysSoAndUsesTheLimit) {
    SetUpPair(kMixLevel, 0, 100, 1.0, 0, std::nullopt, 0);
    ScriptedAsk ask;
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        // Each language gets its own out-of-range position: 500 clamps to 100 and -5 clamps to 0.
        // The box text and code follow g_bChinese.
        spin.SetPos(chinese ? -5 : 500);
        EXPECT_EQ(edit.GetValue(), chinese ? 0 : 100);
        EXPECT_EQ(ask.Boxes().back().text, chinese ? "设定Pos错误!" : "Set Pos Error!");
        EXPECT_EQ(ask.Boxes().back().code, chinese ? -2 : -3);
    }
    // The language flag is reset for later tests. An in-range SetPos then adds no box and sends
    // nothing to the page.
    g_bChinese = 0;
    spin.SetPos(50);
    EXPECT_EQ(ask.Boxes().size(), 2u);
    EXPECT_TRUE(page.records.empty());
}

}  // namespace
