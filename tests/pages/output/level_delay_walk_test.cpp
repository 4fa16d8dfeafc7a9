// The level and delay page's keys: the field walk in its fixed order over
// the shown fields, Tab and Shift+Tab, Escape, Enter on a key, and what
// arriving at a field selects.
#include <vector>

#include "tests/pages/output/level_delay_fixture.h"

namespace {

// The start-up positions: outputs 1 to 4 on the full-range positions (fields
// 6001, 6004, 6009, 6011), outputs 5 to 10 on none, 11 and 12 on the side
// subwoofers (6012, 6013).
class LevelDelayWalk : public LevelDelayTest {
protected:
    void SetUp() override {
        LevelDelayTest::SetUp();
        MakePage();
        ASSERT_FALSE(HasFatalFailure());
    }
    int FocusedId() const {
        for (int id : CLevel_Delay_Dlg::kFieldOrder) {
            if (Focused() == page->Control(id)) {
                return id;
            }
        }
        return -1;
    }
    void Step(int id, std::intptr_t direction) {
        page->Receiver().PostMessage(WM_FIELD_STEP, id, direction);
        Settle();
    }
    void Focus(int id) {
        page->Control(id)->setFocus();
        Settle();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused(), static_cast<Qt::Key>(key), modifiers);
        Settle();
    }
};

const std::vector<int> kShownWalk = {3000, 3001, 3002, 3003, 6001, 6004, 6009,
                                     6011, 6012, 6013, 3030, 3031, 3032, 3033};

}  // namespace

// Enter walks forward over every hidden stop (columns 5 and 6, the unplaced
// delay fields, the outputs without a position) and wraps to the master
// edit after the last shown field.
TEST_F(LevelDelayWalk, EnterWalksForwardOverHiddenStopsAndWraps) {
    Focus(CLevel_Delay_Dlg::kMasterEditId);
    std::vector<int> walked;
    for (std::size_t i = 0; i <= kShownWalk.size(); ++i) {
        Key(Qt::Key_Return);
        walked.push_back(FocusedId());
    }
    std::vector<int> expected = kShownWalk;
    expected.push_back(CLevel_Delay_Dlg::kMasterEditId);
    EXPECT_EQ(walked, expected);
}

// Backward from the master edit goes to the last shown field, then back
// down the order to the master edit again.
TEST_F(LevelDelayWalk, BackwardFromTheMasterEditStartsAtTheLastShownField) {
    Focus(CLevel_Delay_Dlg::kMasterEditId);
    std::vector<int> walked;
    int id = CLevel_Delay_Dlg::kMasterEditId;
    for (std::size_t i = 0; i <= kShownWalk.size(); ++i) {
        Step(id, kFieldBackward);
        id = FocusedId();
        walked.push_back(id);
    }
    std::vector<int> expected(kShownWalk.rbegin(), kShownWalk.rend());
    expected.push_back(CLevel_Delay_Dlg::kMasterEditId);
    EXPECT_EQ(walked, expected);
    Step(CLevel_Delay_Dlg::kMasterEditId, kFieldBackward);
    EXPECT_EQ(FocusedId(), 3033);
    // Another direction does nothing.
    Step(3033, 38);
    EXPECT_EQ(FocusedId(), 3033);
}

// Tab and Shift+Tab both walk forward; on a key, Tab moves nothing (Qt's
// own chain is never used).
TEST_F(LevelDelayWalk, TabAndShiftTabWalkForwardOnly) {
    Focus(3001);
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusedId(), 3002);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedId(), 3003);
    Key(Qt::Key_Backtab);
    EXPECT_EQ(FocusedId(), 6001);

    page->OnButton(0).setFocus();
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), &page->OnButton(0));
}

// Escape takes the focus to the page: a typed level commits.
TEST_F(LevelDelayWalk, EscapeCommitsAndFocusesThePage) {
    CNumEdit& edit = page->OutputEdit(0);
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("-12.0"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Focused(), page.get());
    EXPECT_EQ(Out(0).GetEffectiveGain(), 480);
}

// Enter on a key presses nothing and moves nothing; Space still presses it.
TEST_F(LevelDelayWalk, EnterNeverPressesAKey) {
    SetMasterBytes(40, 1, 0);
    page->Refresh();
    page->MasterOn().setFocus();
    Key(Qt::Key_Return);
    Key(Qt::Key_Enter);
    EXPECT_EQ(g_MasterBlock[6], 1);
    EXPECT_EQ(Focused(), &page->MasterOn());
    EXPECT_TRUE(view.calls.empty());
}

// Arriving at an output's level shows its link group's levels and marks
// them; at a delay field selects the field's output; anywhere else removes
// the marks.
TEST_F(LevelDelayWalk, ArrivingAtAFieldSelects) {
    LinkOutputs({1, 3});
    Out(3).SetGain(420);
    page->OutputSpin(3).SetPos(100);
    const int fullRight = 11;      // output 2's key (code 12)
    const int rearFullRight = 20;  // output 4's key (code 18)
    const int leftFull = 5;        // output 1's key (code 6)
    const int rightSub = 22;       // output 12's key (code 23)

    Step(3030, kFieldForward);
    EXPECT_EQ(FocusedId(), 3031);
    EXPECT_EQ(page->SelectedOutput(), 1);
    EXPECT_EQ(page->OutputSpin(3).GetPos(), 420);
    EXPECT_EQ(Marked(), (std::vector<int>{fullRight, rearFullRight}));

    Step(3031, kFieldBackward);
    EXPECT_EQ(page->SelectedOutput(), 0);
    EXPECT_EQ(Marked(), std::vector<int>{leftFull});

    Step(3030, kFieldBackward);
    EXPECT_EQ(FocusedId(), 6013);
    EXPECT_EQ(page->SelectedOutput(), 11);
    EXPECT_EQ(Marked(), std::vector<int>{rightSub});

    Step(3001, kFieldBackward);
    EXPECT_EQ(FocusedId(), 3000);
    EXPECT_TRUE(Marked().empty());
    LinkOutputs({0});
}
