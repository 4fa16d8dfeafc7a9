/*
 * Drives a CNumEdit on a shown test page and checks how typed text is committed and what the page
 * is told. The fixture places one edit with id kEditId. SetUpKind configures it, and TypeAndLeave
 * types into it and then moves focus to the fixture's other edit, which is what commits the text.
 * page.records captures each message the edit sends. page.onSend lets a test read the edit's value
 * at the moment the notification arrives.
 */
#include "controls/NumEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "ControlPageTest.h"
#include "controls/ControlMessages.h"
#include "image/Flags.h"
#include "platform/core/TextTable.h"

namespace {

using enum ValueKind;

constexpr int kEditId = 2818;

// A shown, active page with the edit under test and a second edit to move
// the focus to.
class NumEditTest : public ControlPageTest {
protected:
    void SetUp() override {
        edit.setGeometry(10, 10, 93, 18);
        ShowPage();
    }

    // The value is set last, after scale, offset, range and kind, so it is checked against the new
    // range; a value outside the range is ignored, as the SetValue test below shows.
    void SetUpKind(ValueKind kind, int lo, int hi, double scale, double offset, const char* suffix,
                   int value) {
        edit.SetScale(scale);
        edit.SetOffset(offset);
        edit.SetRange(lo, hi);
        edit.SetKind(kind, suffix);
        edit.SetValue(value);
    }

    // Moving focus away is the step that commits; until then the typed text stays pending.
    void TypeAndLeave(const char* typed) {
        edit.setFocus();
        QTest::keyClicks(&edit, typed);
        other.setFocus();
    }

    CNumEdit edit{&page, kEditId, &window};
};

TEST_F(NumEditTest, TypingAndLeavingCommitsOnceAndReadsBackStable) {
    struct Row {
        ValueKind kind;
        int lo, hi;
        double scale, offset;
        const char* suffix;
        const char* typed;
        int raw;
        const char* shown;
    };
    // Worked rows: kEqGain with scale 0.1 and offset 20 turns a typed 3 into (3 + 20) / 0.1 = 230
    // and shows "3.0". kLevel turns -59.7 into (-59.7 + 60) / 0.1 = 3. An overlong mix level is
    // clamped to 100.
    const Row rows[] = {
        {kEqGain, 80, 320, 0.1, 20.0, "", "3", 230, "3.0"},
        {kLevel, 0, 600, 0.1, 60.0, "", "-59.7", 3, "-59.7dB"},
        {kLevel, 0, 600, 0.1, 60.0, "", "OFF", 0, "OFF"},
        {kDelayCm, 0, 960, 0, 0, "CM", "3.6", 5, "4CM"},
        {kDelayMs, 0, 960, 0, 0, "MS", "0.104", 5, "0.104MS"},
        // Text without a number is a typed 0.
        {kEqGain, 80, 320, 0.1, 20.0, "", "nan", 200, "0.0"},
        {kEqGain, 80, 320, 0.1, 20.0, "", "inf", 200, "0.0"},
        {kEqGain, 80, 320, 0.1, 20.0, "", "1e999", 200, "0.0"},
        {kEqGain, 80, 320, 0.1, 20.0, "", "abc", 200, "0.0"},
        {kDelayMs, 0, 960, 0, 0, "MS", "1e999", 0, "0.000MS"},
        {kMixLevel, 0, 100, 1.0, 0, "", "99999999999", 100, "100"},
    };
    for (const Row& row : rows) {
        // Each row starts at the top of its range (row.hi), not at the expected result.
        SetUpKind(row.kind, row.lo, row.hi, row.scale, row.offset, row.suffix, row.hi);
        page.records.clear();
        int readInHandler = -1;
        // Reading the value inside the send handler proves that the commit happens before the
        // WM_COMMAND is sent, not after it.
        page.onSend = [&](const Message&) { readInHandler = edit.GetValue(); };
        TypeAndLeave(row.typed);
        page.onSend = nullptr;

        // Typing and leaving once must produce exactly one notification, sent with the edit's id.
        ASSERT_EQ(page.records.size(), 1u) << row.typed;
        EXPECT_TRUE(page.records[0].sent);
        EXPECT_EQ(page.records[0].message.msg, WM_COMMAND);
        EXPECT_EQ(page.records[0].message.wParam, kEditId);
        EXPECT_EQ(edit.IsEditPending(), 0);
        if (row.shown) {
            EXPECT_EQ(edit.text().toStdString(), row.shown) << row.typed;
        }
        if (row.raw >= 0) {
            EXPECT_EQ(readInHandler, row.raw) << row.typed;
        }
        // Reading back, or typing what is shown, keeps the value.
        const int committed = edit.GetValue();
        EXPECT_EQ(committed, readInHandler);
        const QString shown = edit.text();
        // Retyping the shown text must commit the same raw value, so a value between display
        // steps, such as raw 5 shown as "4CM", does not drift each time it is edited.
        TypeAndLeave(shown.toUtf8().constData());
        EXPECT_EQ(edit.GetValue(), committed) << row.typed;
        EXPECT_EQ(edit.text(), shown);
    }
}

// A typed value the owner reads while the edit holds the focus (a press into
// the focused edit notifies, and the owner reads it) is committed then; once
// the edit is left it shows the value it gave, never the typed text.
TEST_F(NumEditTest, ATypedValueReadBeforeLeavingShowsAsItsValueOnceLeft) {
    // Cases: "515" is clamped to 100, "-3" is clamped to 0, and "77" is kept.
    SetUpKind(kMixLevel, 0, 100, 1.0, 0, "", 40);
    struct Case {
        const char* typed;
        int value;
    };
    for (const Case c : {Case{"515", 100}, Case{"-3", 0}, Case{"77", 77}}) {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, c.typed);
        // GetValue while the edit still has focus commits the clamped value but leaves the typed
        // text untouched.
        EXPECT_EQ(edit.GetValue(), c.value) << c.typed;
        EXPECT_EQ(edit.text().toStdString(), c.typed) << "still being typed";
        page.records.clear();
        other.setFocus();
        // Once the edit is left, the text becomes the committed value, and no second notification
        // is sent.
        EXPECT_EQ(edit.text().toStdString(), std::to_string(c.value)) << c.typed;
        EXPECT_EQ(edit.GetValue(), c.value);
        EXPECT_TRUE(page.records.empty()) << "the owner has read it already";
    }
}

// Focus passing through with nothing typed commits nothing.
TEST_F(NumEditTest, LeavingUntypedDoesNotNotify) {
    SetUpKind(kEqGain, 80, 320, 0.1, 20.0, "", 200);
    edit.setFocus();
    other.setFocus();
    EXPECT_TRUE(page.records.empty());
}

TEST_F(NumEditTest, FirstClickNotifiesThenFocusesWithTheWholeTextSelected) {
    // Raw 250 with scale 0.1 and offset 20 reads 250 × 0.1 - 20 = 5.0, which is the text the click
    // selects.
    SetUpKind(kEqGain, 80, 320, 0.1, 20.0, "", 250);
    bool focusedWhenTold = true;
    // The handler records whether the edit already had focus when the click's notification
    // arrived.
    page.onSend = [&](const Message&) { focusedWhenTold = edit.hasFocus(); };
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(page.Sent(WM_COMMAND), 1);
    EXPECT_FALSE(focusedWhenTold);
    EXPECT_TRUE(edit.hasFocus());
    EXPECT_EQ(edit.selectedText(), QStringLiteral("5.0"));
    EXPECT_EQ(edit.FocusMark(), 1);
    // FocusMark and the base colour mark the focused state; leaving resets the mark to 0.
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(0x89, 0xAC, 0xD1));
    other.setFocus();
    EXPECT_EQ(edit.FocusMark(), 0);
}

TEST_F(NumEditTest, MixRowTextIsGreyWhileAnotherOutputIsCurrent) {
    SetUpKind(kMixLevel, 0, 100, 1.0, 0, "", 40);
    // Only the current-column flag is switched; the text colour is white when it is set and grey
    // otherwise.
    for (const int current : {0, 3}) {
        edit.SetCurrentColumn(current == 3);
        edit.repaint();
        EXPECT_EQ(edit.palette().color(QPalette::Text),
                  current == 3 ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80));
    }
}

TEST_F(NumEditTest, SetValueOutsideTheRangeIsIgnoredAndNeverNotifies) {
    SetUpKind(kMixLevel, 0, 100, 1.0, 0, "", 40);
    // Both 101 and -1 lie outside 0 to 100 and are ignored, so the value and the text stay at 40
    // and nothing is sent.
    edit.SetValue(101);
    edit.SetValue(-1);
    EXPECT_EQ(edit.GetValue(), 40);
    EXPECT_EQ(edit.text(), QStringLiteral("40"));
    EXPECT_TRUE(page.records.empty());
}

// The delay commit takes a typed delay at once, in any of its units, and
// leaves every other kind's typing pending.
TEST_F(NumEditTest, OnlyDelayKindsCommitOnTheDelayCommit) {
    struct Row {
        ValueKind kind;
        int hi;
        int committed;
    };
    // A typed "10" in each delay unit gives 480 for ms, 14 for cm and 35 for inch; kMixLevel
    // commits nothing and returns 0.
    const Row rows[] = {
        {kDelayMs, 960, 480},  {kDelayMsTo60, 960, 480}, {kDelayCm, 960, 14},
        {kDelayInch, 960, 35}, {kMixLevel, 100, 0},
    };
    for (const Row& row : rows) {
        SetUpKind(row.kind, 0, row.hi, 1.0, 0, "", 0);
        edit.setFocus();
        QTest::keyClicks(&edit, "10");
        page.records.clear();
        EXPECT_EQ(edit.CommitDelayEdit(), row.committed) << row.kind;
        // The page is notified only when CommitDelayEdit returns a nonzero value.
        EXPECT_EQ(page.Sent(WM_COMMAND), row.committed != 0 ? 1 : 0) << row.kind;
        other.setFocus();
    }
}

TEST_F(NumEditTest, LanguageSwitchFollowsUnitsAndOffText) {
    // Raw 48 on a cm delay shows 35 in either language; only the unit text changes.
    SetUpKind(kDelayCm, 0, 960, 0, 0, "CM", 48);
    g_bChinese = 1;
    edit.UpdateLanguage();
    EXPECT_EQ(edit.text(), QStringLiteral("35厘米"));
    SetUpKind(kLevel, 0, 600, 0.1, 60.0, "", 0);
    EXPECT_EQ(edit.text(), QStringLiteral("关闭"));
    // The language flag is reset and reapplied here, so later tests see English text.
    g_bChinese = 0;
    edit.UpdateLanguage();
    EXPECT_EQ(edit.text(), QStringLiteral("OFF"));
}

TEST_F(NumEditTest, DoubleByteCharactersAreDropped) {
    SetUpKind(kMixLevel, 0, 100, 1.0, 0, "", 0);
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, '5');
    // A key event whose text is a double-byte character is dropped, so only '5' and '7' reach the
    // text.
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
    QApplication::sendEvent(&edit, &wide);
    QTest::keyClick(&edit, '7');
    EXPECT_EQ(edit.text(), QStringLiteral("57"));
}

}  // namespace
