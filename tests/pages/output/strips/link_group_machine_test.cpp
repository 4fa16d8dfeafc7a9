#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "pages/output/LinkGroupMachine.h"

namespace {

// Twelve link buttons over one bookkeeping, the ids and globals carried
// from click to click as the strips' logic carries them.
class LinkButtons {
public:
    LinkButtons() {
        // The whole-link reset: every output in a group of its own.
        for (int i = 0; i < 12; ++i) {
            ids[static_cast<std::size_t>(i)] = i;
        }
    }

    LinkGroupStep Click(int output, std::intptr_t kind) {
        LinkGroupInput in;
        in.output = output;
        in.kind = kind;
        in.checked = checked[static_cast<std::size_t>(output)];
        in.current = current;
        in.currentChecked = checked[static_cast<std::size_t>(current)];
        in.ids = ids;
        in.master = master;
        in.joinPending = joinPending;
        const LinkGroupStep step = LinkGroupTransition(book, in);
        if (step.acted) {
            ids[static_cast<std::size_t>(output)] = step.id;
            checked[static_cast<std::size_t>(output)] = step.checked;
            master = step.master;
            joinPending = step.joinPending;
            if (step.makeCurrent) {
                current = output;
            }
        }
        return step;
    }
    int Id(int output) const { return ids[static_cast<std::size_t>(output)]; }
    int Count(int slot) const { return book.m_nGroupCount[static_cast<std::size_t>(slot)]; }
    int Mask(int slot) const { return book.m_nGroupMask[static_cast<std::size_t>(slot)]; }
    std::array<int, 2> Join(int output) const {
        return book.m_LinkJoinState[static_cast<std::size_t>(output)];
    }

    LinkGroupBook book;
    std::array<int, 12> ids{};
    std::array<int, 12> checked{};
    int current = 0;
    int master = -1;
    int joinPending = 0;
};

TEST(LinkGroupIds, RangesMeetNeitherIndexIdsNorMasks) {
    for (int slot = 0; slot < 12; ++slot) {
        EXPECT_EQ(SlotOfLinkId(LinkIdOfSlot(slot)), slot);
        EXPECT_EQ(LinkIdOfSlot(slot) & 0xFF, slot + 1);  // byte 287
        EXPECT_GT(LinkIdOfSlot(slot), 4095);
    }
    for (int out = 0; out < 12; ++out) {
        EXPECT_EQ(LinkIdAlone(out) & 0xFF, 0);
        EXPECT_EQ(SlotOfLinkId(LinkIdAlone(out)), -1);
        EXPECT_EQ(SlotOfLinkId(out), -1);  // the reset's index ids name no slot
        for (int other = 0; other < 12; ++other) {
            EXPECT_EQ(LinkIdAlone(out) == LinkIdAlone(other), out == other);
        }
    }
    for (int mask : {0, 1, 2, 4095}) {
        EXPECT_EQ(SlotOfLinkId(LinkIdOfMask(mask)), -1);
        EXPECT_NE(LinkIdOfMask(mask), LinkIdOfSlot(0));
        EXPECT_NE(LinkIdOfMask(mask), LinkIdAlone(0));
    }
}

TEST(LinkGroupMachine, CreateJoinLeaveRejoin) {
    LinkButtons b;
    b.current = 0;
    // A double click on output 3 creates slot 0 and makes 3 current; output
    // 1 keeps its index id: a create in slot 0 links nobody else.
    LinkGroupStep step = b.Click(3, WM_LBUTTONDBLCLK);
    EXPECT_EQ(step.id, LinkIdOfSlot(0));
    EXPECT_TRUE(step.makeCurrent);
    EXPECT_EQ(step.marks, LinkMarks::OnlyOwn);
    EXPECT_EQ(b.current, 3);
    EXPECT_EQ(b.master, 3);
    EXPECT_EQ(step.masterSlot, 0);
    EXPECT_EQ(b.joinPending, 1);
    EXPECT_NE(b.Id(3), b.Id(1));

    // A single click on 5 joins the current output's group, copying 3.
    step = b.Click(5, WM_LBUTTONDOWN);
    EXPECT_EQ(step.copyFrom, 3);
    EXPECT_EQ(b.Id(5), b.Id(3));
    EXPECT_EQ(b.Count(0), 2);
    EXPECT_EQ(b.Mask(0), (1 << 3) | (1 << 5));

    // A single click on 5 again leaves for now: alone, remembered.
    step = b.Click(5, WM_LBUTTONDOWN);
    EXPECT_EQ(step.checked, 0);
    EXPECT_EQ(step.marks, LinkMarks::ClearOwn);
    EXPECT_EQ(step.id & 0xFF, 0);
    EXPECT_NE(b.Id(5), b.Id(0));  // a leaver is linked with nobody
    EXPECT_EQ(b.Count(0), 1);
    EXPECT_EQ(b.Mask(0), (1 << 3) | (1 << 5));
    EXPECT_EQ(b.Join(5), (std::array<int, 2>{1, 0}));

    // Unedited, the next single click rejoins slot 0 from output 3.
    step = b.Click(5, WM_LBUTTONDOWN);
    EXPECT_EQ(step.copyFrom, 3);
    EXPECT_EQ(b.Id(5), LinkIdOfSlot(0));
    EXPECT_EQ(b.Count(0), 2);
    EXPECT_EQ(b.Join(5), (std::array<int, 2>{0, 0}));
}

TEST(LinkGroupMachine, EditedLeaverJoinsCurrentGroupAndLeavesItsOldMask) {
    LinkButtons b;
    b.Click(3, WM_LBUTTONDBLCLK);  // slot 0, 3 current
    b.Click(5, WM_LBUTTONDOWN);  // 5 joins slot 0
    b.Click(5, WM_LBUTTONDOWN);  // 5 leaves for now
    b.Click(7, WM_LBUTTONDBLCLK);  // slot 1, 7 current
    b.book.m_bOutEdited[5] = 1;    // 5's level edited
    const LinkGroupStep step = b.Click(5, WM_LBUTTONDOWN);
    EXPECT_EQ(step.copyFrom, 7);
    EXPECT_EQ(b.Id(5), LinkIdOfSlot(1));
    // Slot 0's members no longer count 5 as theirs.
    EXPECT_EQ(b.Mask(0), 1 << 3);
    EXPECT_EQ(b.Mask(1), (1 << 7) | (1 << 5));
}

TEST(LinkGroupMachine, RightPressLeavesForGoodAndFreesTheSlot) {
    LinkButtons b;
    const LinkGroupBook before = b.book;
    EXPECT_FALSE(b.Click(4, WM_RBUTTONDOWN).acted);  // unchecked: nothing
    EXPECT_FALSE(b.Click(4, 0x202).acted);            // another notice: nothing
    EXPECT_EQ(b.book.m_nGroupCount, before.m_nGroupCount);

    b.Click(3, WM_LBUTTONDBLCLK);
    b.Click(5, WM_LBUTTONDOWN);
    b.Click(5, WM_LBUTTONDOWN);  // 5 left for now, bit kept
    const LinkGroupStep step = b.Click(3, WM_RBUTTONDOWN);
    EXPECT_EQ(step.marks, LinkMarks::ClearOthers);  // 3 is current
    EXPECT_EQ(b.book.m_bGroupInUse[0], 0);
    EXPECT_EQ(b.Mask(0), 0);
    EXPECT_EQ(b.Join(5)[0], 0);  // 5 forgets the freed slot
    EXPECT_EQ(b.joinPending, 0);
}

TEST(LinkGroupMachine, LeaveAfterResetChangesOnlyItsRememberedSlot) {
    LinkButtons b;
    b.Click(3, WM_LBUTTONDBLCLK);  // slot 0
    b.Click(4, WM_LBUTTONDOWN);  // joins slot 0
    b.Click(8, WM_LBUTTONDBLCLK);  // slot 1
    b.Click(9, WM_LBUTTONDOWN);  // joins slot 1
    // A load or the whole-link reset rewrites the ids; the bookkeeping and
    // the buttons stay.
    for (int i = 0; i < 12; ++i) {
        b.ids[static_cast<std::size_t>(i)] = i;
    }
    b.Click(9, WM_RBUTTONDOWN);  // id 9 would name slot 8
    EXPECT_EQ(b.Count(0), 2);
    EXPECT_EQ(b.Mask(0), (1 << 3) | (1 << 4));
    EXPECT_EQ(b.Count(1), 1);
    EXPECT_EQ(b.Mask(1), 1 << 8);
    for (int slot = 2; slot < 12; ++slot) {
        EXPECT_EQ(b.Count(slot), 0) << slot;
    }
}

TEST(LinkGroupMachine, MasterWhoseIdNamesNoSlotDoesNotCount) {
    LinkButtons b;
    b.Click(3, WM_LBUTTONDBLCLK);  // slot 0, 3 current and checked
    b.ids[3] = 3;                  // reset: 3 names no slot
    // Step 2 (current output) and step 3 (newest master, also 3) fall
    // through: output 5 creates a group of its own.
    LinkGroupStep step = b.Click(5, WM_LBUTTONDOWN);
    EXPECT_EQ(step.copyFrom, -1);
    EXPECT_EQ(b.Id(5), LinkIdOfSlot(1));
    EXPECT_EQ(b.master, 5);
    EXPECT_EQ(b.current, 3);  // a single-click create leaves the current output

    // With the newest master valid, a non-current output joins it.
    step = b.Click(6, WM_LBUTTONDOWN);
    EXPECT_EQ(step.copyFrom, 5);
    EXPECT_EQ(b.Id(6), LinkIdOfSlot(1));
}

TEST(LinkGroupMachine, DoubleClickLeaveThatFreesItsSlotMakesTheMaskForget) {
    LinkButtons b;
    b.Click(3, WM_LBUTTONDBLCLK);  // slot 0
    b.Click(5, WM_LBUTTONDOWN);  // joins
    b.Click(5, WM_LBUTTONDOWN);  // leaves for now
    b.Click(3, WM_LBUTTONDBLCLK);  // 3 leaves slot 0 (freed) and creates anew
    EXPECT_EQ(b.Id(3), LinkIdOfSlot(0));  // the free slot 0 again
    EXPECT_EQ(b.Join(5)[0], 0);
    EXPECT_EQ(b.Mask(0), 1 << 3);
    EXPECT_EQ(b.Count(0), 1);
    // 5's next click is no rejoin into 3's new group: it joins the current
    // output's group as an ordinary join.
    const LinkGroupStep step = b.Click(5, WM_LBUTTONDOWN);
    EXPECT_EQ(step.copyFrom, 3);
    EXPECT_EQ(b.Count(0), 2);
}

TEST(LinkGroupMachine, RejoinWithoutMasterForgetsItsSlot) {
    LinkButtons b;
    b.Click(3, WM_LBUTTONDBLCLK);  // slot 0
    b.Click(5, WM_LBUTTONDOWN);  // joins
    b.Click(5, WM_LBUTTONDOWN);  // 5 leaves for now
    b.book.m_LinkJoinState[3][0] = 1;  // 3 left too, by a single click
    b.book.m_nGroupCount[0] = 1;
    b.checked[3] = 0;
    b.joinPending = 0;
    const LinkGroupStep step = b.Click(5, WM_LBUTTONDOWN);
    EXPECT_EQ(step.copyFrom, -1);  // no master: a new group
    EXPECT_EQ(b.Mask(0) & (1 << 5), 0);
    EXPECT_EQ(b.Id(5), LinkIdOfSlot(1));
}

TEST(LinkGroupMachine, AllSlotsInUseReuseSlotZero) {
    LinkButtons b;
    b.book.m_bGroupInUse.fill(1);
    b.book.m_nGroupCount.fill(1);
    b.Click(11, WM_LBUTTONDBLCLK);
    EXPECT_EQ(b.Id(11), LinkIdOfSlot(0));
    EXPECT_EQ(b.Count(0), 2);
}

}  // namespace
