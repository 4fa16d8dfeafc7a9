// The output page's position operations that no control reaches: one
// output's position assigned on its own, and a position key shown or hidden
// by its code.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "controls/BtnPng.h"
#include "controls/NumSpin.h"
#include "map_view_fixture.h"

namespace {

using PositionAssign = OutputMapTest;

CBtnPng& Key(COutputDlg& page, int id) {
    return page.Map().PositionButton(id - COutputDlg::kPositionId);
}

// From the start-up map (6, 12, 15, 18, 0 x 6, 22, 23, its states as a
// rebuild makes them) with output 1 current and each output's key shown: the old key hidden, the new one shown with
// the output as its tag (checked for the current output), the code taken
// and stored, the assignment of that output alone sent; codes and outputs
// out of range do nothing.
TEST_F(PositionAssign, OneOutputTakesAPositionOnItsOwn) {
    struct Case {
        int output;
        int code;
        int oldKey;  // -1: none
        int newKey;  // -1: none
        int checked;
    };
    const Case cases[] = {
        {4, 19, -1, 4601, 0},    // no position yet -> centre tweeter
        {0, 20, 4608, 4600, 1},  // the current output: centre woofer
        {10, 0, 4621, -1, 0},    // left subwoofer -> none
        {3, 22, 4620, 4621, 0},  // rear right full range -> left subwoofer
    };
    g_SpkPosTable = Rebuilt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        for (int i = 0; i < 12; ++i) {
            page->Map().ShowPositionButton(g_OutSpkPos[static_cast<std::size_t>(i)], i == 0, i);
        }
        view.calls.clear();
        page->Map().AssignPosition(c.output, c.code);
        EXPECT_EQ(g_OutSpkPos[static_cast<std::size_t>(c.output)], c.code);
        EXPECT_EQ(g_OutputAssign[static_cast<std::size_t>(c.output)], c.code);
        EXPECT_TRUE(SameTable(g_SpkPosTable, Rebuilt()));
        EXPECT_EQ(view.calls, std::vector<std::string>{"assign " + std::to_string(c.output) + " 0"});
        if (c.oldKey >= 0) {
            EXPECT_FALSE(Key(*page, c.oldKey).isVisibleTo(page.get()));
        }
        if (c.newKey >= 0) {
            EXPECT_TRUE(Key(*page, c.newKey).isVisibleTo(page.get()));
            EXPECT_EQ(Key(*page, c.newKey).GetTag(), c.output);
            EXPECT_EQ(Key(*page, c.newKey).GetCheck(), c.checked);
        }
    }

    // Only the current output's crossover is shown again.
    {
        std::lock_guard lock(g_ModelMutex);
        Out(0).GetHPF()->SetFrequency(250, 0);
        Out(5).GetHPF()->SetFrequency(400, 0);
    }
    page->Map().AssignPosition(5, 2);
    EXPECT_NE(page->Crossover().HpfFreqSpin().GetPos(), 250);
    page->Map().AssignPosition(0, 5);
    EXPECT_EQ(page->Crossover().HpfFreqSpin().GetPos(), 250);

    const SpeakerPosTable before = g_SpkPosTable;
    view.calls.clear();
    for (const auto& [output, code] :
         std::vector<std::pair<int, int>>{{12, 1}, {-1, 1}, {2, 31}, {2, -1}}) {
        page->Map().AssignPosition(output, code);
    }
    EXPECT_TRUE(SameTable(g_SpkPosTable, before));
    EXPECT_TRUE(view.calls.empty());
}

// A key shows and hides by its code and keeps its check and tag; codes
// without a key do nothing.
TEST_F(PositionAssign, AKeyShowsAndHidesByItsCode) {
    struct Case {
        int code;
        int key;
    };
    const Case cases[] = {{1, 4605}, {20, 4600}, {21, 4602}, {24, 4623}};
    for (const Case& c : cases) {
        Key(*page, c.key).SetTag(7);
        Key(*page, c.key).SetCheck(1);
        for (int show : {1, 0, 1}) {
            page->Map().ShowPositionButtonByCode(c.code, show);
            EXPECT_EQ(Key(*page, c.key).isVisibleTo(page.get()), show == 1) << c.code;
        }
        page->Map().HidePositionButton(c.code);
        EXPECT_FALSE(Key(*page, c.key).isVisibleTo(page.get())) << c.code;
        EXPECT_EQ(Key(*page, c.key).GetTag(), 7);
        EXPECT_EQ(Key(*page, c.key).GetCheck(), 1);
    }
    page->RefreshPage();  // every key hidden
    for (int code : {0, 25, 30, 31, -1}) {
        page->Map().ShowPositionButtonByCode(code, 1);
    }
    for (int i = 0; i < 24; ++i) {
        EXPECT_FALSE(page->Map().PositionButton(i).isVisibleTo(page.get())) << i;
    }
}

}  // namespace
