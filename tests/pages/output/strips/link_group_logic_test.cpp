#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "controls/ControlMessages.h"
#include "image/DataDefine.h"
#include "image/RecordLayout.h"
#include "image/SpeakerPos.h"
#include "pages/output/LinkGroupMachine.h"
#include "pages/output/LinkGroupMenu.h"
#include "strip_logic_fixture.h"

namespace {

// The strips' logic with the application's bookkeeping: each click feeds
// the fake strip's check state back as the real strip does.
class LinkGroupStripLogic : public StripLogicTest {
protected:
    void SetUp() override {
        StripLogicTest::SetUp();
        logic.SetLinkBook(&book);
        g_nLinkMaster = -1;
        g_nLinkMasterSlot = -1;
        SetLinkJoinPending(0);
    }
    void TearDown() override {
        g_nLinkMaster = -1;
        g_nLinkMasterSlot = -1;
        SetLinkJoinPending(0);
        StripLogicTest::TearDown();
    }
    void Click(int output, std::intptr_t kind) {
        FakeStrip& strip = Strip(output);
        strip.linkChecked = logic.OnLinkGroup(output, static_cast<int>(kind), strip.linkChecked);
    }
    static int Byte287(int output) {
        std::lock_guard lock(g_ModelMutex);
        return OutRecordOf(g_LiveImage, output)[OutRecord::kLinkGroup];
    }
    static int Id(int output) { return g_nLinkGroup[static_cast<std::size_t>(output)]; }

    LinkGroupBook book;
};

TEST_F(LinkGroupStripLogic, CreateMakesCurrentAndMarksTheDeviceByte) {
    Out(3).SetLimiterChanged(0);
    Click(3, WM_LBUTTONDBLCLK);
    EXPECT_EQ(Strip(3).linkChecked, 1);
    EXPECT_EQ(g_nCurOutput, 3);
    EXPECT_EQ(Strip(3).selected, 1);
    EXPECT_EQ(Strip(0).selected, 0);
    EXPECT_EQ(g_nLinkMaster, 3);
    EXPECT_EQ(g_nLinkMasterSlot, 0);
    EXPECT_EQ(g_bLinkJoinPending, 1);
    EXPECT_EQ(Id(3), LinkIdOfSlot(0));
    EXPECT_EQ(Byte287(3), 1);
    EXPECT_EQ(Out(3).IsLimiterChanged(), 1);
    EXPECT_EQ(link.calls, (std::vector<std::string>{"leave 0", "chosen 3"}));
}

TEST_F(LinkGroupStripLogic, JoinCopiesTheMasterInOneBatchAndShowsTheCopy) {
    Click(3, WM_LBUTTONDBLCLK);
    Out(3).SetGain(321);
    ClearMarks();
    Click(5, WM_LBUTTONDOWN);
    EXPECT_EQ(Id(5), Id(3));
    EXPECT_EQ(Byte287(5), 1);
    EXPECT_EQ(g_bLinkActive, 1);
    // The master's group is held off around the copy, all in one batch;
    // then the joiner's strip and page read the copy.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"batch", "level 3 group 31 on 0", "copy 3 5",
                                                    "level 3 group 31 on 1", "end", "copied 5"}));
    EXPECT_EQ(Strip(5).reloads, 1);
    EXPECT_EQ(Strip(5).level, Out(3).GetEffectiveGain() & 0xFFFF);  // the group's strips in step

    // Leaving for now: the device byte goes back to 0, the strip unmarked.
    Strip(5).selected = 1;
    Click(5, WM_LBUTTONDOWN);
    EXPECT_EQ(Strip(5).linkChecked, 0);
    EXPECT_EQ(Strip(5).selected, 0);
    EXPECT_EQ(Byte287(5), 0);
    EXPECT_NE(Id(5), Id(0));
    EXPECT_NE(Id(5), Id(3));
}

TEST_F(LinkGroupStripLogic, NothingHappensWithoutBookOrForOtherNotices) {
    Out(4).SetLimiterChanged(0);
    Click(4, WM_RBUTTONDOWN);  // unchecked
    Click(4, 0x202);
    EXPECT_EQ(Strip(4).linkChecked, 0);
    EXPECT_EQ(Out(4).IsLimiterChanged(), 0);
    EXPECT_EQ(Id(4), 4);

    logic.SetLinkBook(nullptr);
    Click(4, WM_LBUTTONDBLCLK);
    EXPECT_EQ(Strip(4).linkChecked, 0);
    EXPECT_EQ(Id(4), 4);
}

// Leave: the others keep their group without output; dissolve: everyone
// alone. Both read the page record's mask, never the strip's own bit.
TEST_F(LinkGroupStripLogic, MenuLeaveAndDissolveRewriteRecordMasks) {
    for (int i : {1, 2, 4}) {
        logic.m_StripRec[static_cast<std::size_t>(i)].mask = 0b10110;
        logic.m_StripRec[static_cast<std::size_t>(i)].selected = 1;
    }
    g_nCurOutput = 2;
    logic.OnLinkGroupMenu(2, kCmdLeaveLinkGroup);
    EXPECT_EQ(logic.m_StripRec[2].mask, 1 << 2);
    EXPECT_EQ(logic.m_StripRec[1].mask, 0b10010);
    EXPECT_EQ(logic.m_StripRec[4].mask, 0b10010);
    EXPECT_EQ(Id(1), Id(4));
    EXPECT_NE(Id(2), Id(1));
    EXPECT_NE(Id(2), 2);  // not the index id some other output may hold
    EXPECT_EQ(logic.m_StripRec[1].selected, 0);
    EXPECT_EQ(logic.m_StripRec[4].selected, 0);
    EXPECT_EQ(logic.m_StripRec[2].selected, 1);

    logic.m_StripRec[1].selected = 1;
    logic.OnLinkGroupMenu(4, kCmdDissolveLinkGroup);
    for (int i : {1, 4}) {
        EXPECT_EQ(logic.m_StripRec[static_cast<std::size_t>(i)].mask, 1 << i);
        EXPECT_EQ(Id(i), LinkIdOfMask(1 << i));
    }
    EXPECT_EQ(logic.m_StripRec[1].selected, 0);
    EXPECT_TRUE(link.calls.empty());  // nothing is sent
}

TEST_F(LinkGroupStripLogic, DissolveAtStartLinksWithNobody) {
    logic.OnLinkGroupMenu(1, kCmdDissolveLinkGroup);
    EXPECT_EQ(logic.m_StripRec[1].mask, 2);
    for (int i = 0; i < 12; ++i) {
        if (i != 1) {
            EXPECT_NE(Id(i), Id(1)) << i;
        }
    }
    // Outputs 9..12 have no menu of their own.
    logic.OnLinkGroupMenu(9, kCmdDissolveLinkGroup);
    EXPECT_EQ(Id(9), 9);
}

// After the whole-link reset the current output's id is an index: it is no
// master, and a click creates rather than joining output 0's id.
TEST_F(LinkGroupStripLogic, MasterAfterResetDoesNotCount) {
    Click(3, WM_LBUTTONDBLCLK);
    logic.UnlinkAll();
    ClearMarks();
    Click(5, WM_LBUTTONDOWN);
    EXPECT_EQ(Id(5), LinkIdOfSlot(1));
    EXPECT_TRUE(link.calls.empty());  // no copy
}

// Every writer of the ids, one after another: the link-group dialog's apply
// (record masks), the left/right link (one pair here), the menu's leave, the
// link button's clicks and the whole-link reset. The outputs each sequence
// links share an id; no other two outputs do.
TEST_F(LinkGroupStripLogic, TheWritersIdsMeetOnlyWhereTheyLink) {
    using Step = std::function<void()>;
    const auto apply = [this](std::vector<int> members) -> Step {
        return [this, members] {
            int mask = 0;
            for (int m : members) {
                mask |= 1 << m;
            }
            for (int m : members) {
                logic.m_StripRec[static_cast<std::size_t>(m)].mask = mask;
            }
            logic.OnLinkGroupApply(members.front());
        };
    };
    const auto pair = [this](int source, int target) -> Step {
        return [this, source, target] {
            g_SpkLRPairs = {};
            g_SpkLRPairs[0] = {source, target, 1};
            logic.ApplyLeftRightLink(0);
        };
    };
    const auto leave = [this](int output) -> Step {
        return [this, output] { logic.OnLinkGroupMenu(output, kCmdLeaveLinkGroup); };
    };
    const auto click = [this](int output, std::intptr_t kind) -> Step {
        return [this, output, kind] { Click(output, kind); };
    };
    const Step reset = [this] { logic.UnlinkAll(); };
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::vector<int>> linked;  // every other output alone
    } cases[] = {
        {"a pair from an applied group", {apply({0, 2, 5}), pair(2, 7)}, {{0, 2, 5, 7}}},
        {"a pair from an output alone after an apply",
         {apply({0, 2, 5}), pair(1, 6)},
         {{0, 2, 5}, {1, 6}}},
        {"a pair from an output that left", {apply({0, 1}), leave(1), pair(1, 6)}, {{1, 6}}},
        {"a pair from a button's group",
         {click(3, WM_LBUTTONDBLCLK), click(4, WM_LBUTTONDOWN), pair(3, 8)},
         {{3, 4, 8}}},
        {"a button's group beside an applied one",
         {apply({1, 2}), click(5, WM_LBUTTONDBLCLK), click(6, WM_LBUTTONDOWN)},
         {{1, 2}, {5, 6}}},
        {"an apply over a pair", {pair(3, 4), apply({4, 5})}, {{4, 5}}},
        {"a pair after the reset", {apply({0, 2, 5}), reset, pair(0, 1)}, {{0, 1}}},
        {"a button's leave after a pair",
         {pair(3, 4), click(3, WM_LBUTTONDBLCLK), click(3, WM_LBUTTONDOWN)},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->InitOutputLinks();
        book = {};
        for (int i = 0; i < 12; ++i) {
            logic.m_StripRec[static_cast<std::size_t>(i)].mask = 1 << i;
            Strip(i).linkChecked = 0;
        }
        g_nLinkMaster = -1;
        SetLinkJoinPending(0);
        g_nCurOutput = 0;
        for (const Step& step : c.steps) {
            step();
        }
        std::array<int, 12> group{};
        for (int i = 0; i < 12; ++i) {
            group[static_cast<std::size_t>(i)] = 100 + i;
        }
        for (std::size_t g = 0; g < c.linked.size(); ++g) {
            for (int o : c.linked[g]) {
                group[static_cast<std::size_t>(o)] = static_cast<int>(g);
            }
        }
        for (int i = 0; i < 12; ++i) {
            for (int j = i + 1; j < 12; ++j) {
                EXPECT_EQ(Id(i) == Id(j),
                          group[static_cast<std::size_t>(i)] == group[static_cast<std::size_t>(j)])
                    << "outputs " << i << " and " << j << ": ids " << Id(i) << ", " << Id(j);
            }
        }
    }
    g_SpkLRPairs = {};
}

}  // namespace
