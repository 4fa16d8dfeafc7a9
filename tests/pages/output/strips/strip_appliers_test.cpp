// The appliers of the strips' values, the hold of a link group's outputs and
// the link-group dialog's apply.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pages/output/LinkGroupMachine.h"
#include "strip_logic_fixture.h"

namespace {

using StripAppliers = StripLogicTest;

struct ApplierCase {
    const char* name;
    void (OutputStripLogic::*apply)(int, int);
    std::function<int(const CKTV_OutData&)> read;
    // The group the change marks: level 31 or the limiter's 35.
    std::function<int(const CKTV_OutData&)> marked;
    int value;
};

const std::vector<ApplierCase>& ApplierCases() {
    static const std::vector<ApplierCase> cases = {
        {"on", &OutputStripLogic::ApplyStripOn, [](const CKTV_OutData& o) { return o.GetOn(); },
         [](const CKTV_OutData& o) { return o.IsLevelChanged(); }, 0},
        {"polarity", &OutputStripLogic::ApplyStripPolarity,
         [](const CKTV_OutData& o) { return o.GetPhase(); },
         [](const CKTV_OutData& o) { return o.IsLevelChanged(); }, 1},
        {"angle", &OutputStripLogic::ApplyStripPhaseAngle,
         [](const CKTV_OutData& o) { return o.GetAttack(); },
         [](const CKTV_OutData& o) { return o.IsLimiterChanged(); }, 110},
        {"delay", &OutputStripLogic::ApplyStripDelay,
         [](const CKTV_OutData& o) { return o.GetDelay(); },
         [](const CKTV_OutData& o) { return o.IsLevelChanged(); }, 480},
    };
    return cases;
}

// A new value reaches its output and marks its group; the same value again
// marks nothing.
TEST_F(StripAppliers, ANewValueMarksItsGroupTheSameValueNothing) {
    for (const ApplierCase& c : ApplierCases()) {
        SCOPED_TRACE(c.name);
        ClearMarks();
        (logic.*c.apply)(5, c.value);
        EXPECT_EQ(c.read(Out(5)), c.value);
        EXPECT_EQ(c.marked(Out(5)), 1);
        ClearMarks();
        (logic.*c.apply)(5, c.value);
        EXPECT_EQ(c.marked(Out(5)), 0);
        for (int o : {-1, 12}) {
            (logic.*c.apply)(o, c.value);  // no such output: nothing
        }
    }
    EXPECT_EQ(logic.m_StripRec[5].delay, 480);
}

// The strip shows an angle or a delay outside its range limited; a click
// posts the limited value back, which is no change.
TEST_F(StripAppliers, TheLimitedValueOfAnOutOfRangeModelIsNoChange) {
    {
        std::lock_guard lock(g_ModelMutex);
        Out(3).SetAttack(250);
        Out(3).SetDelay(1000);
        Out(4).SetAttack(5);
    }
    ClearMarks();
    logic.ApplyStripPhaseAngle(3, StripDisplay::kMaxAngle);
    logic.ApplyStripDelay(3, StripDisplay::kMaxDelay);
    logic.ApplyStripPhaseAngle(4, StripDisplay::kMinAngle);
    EXPECT_EQ(Out(3).IsLimiterChanged(), 0);
    EXPECT_EQ(Out(3).IsLevelChanged(), 0);
    EXPECT_EQ(Out(4).IsLimiterChanged(), 0);
    EXPECT_EQ(Out(3).GetAttack(), 250);
    logic.ApplyStripPhaseAngle(3, 199);
    EXPECT_EQ(Out(3).GetAttack(), 199);
    EXPECT_EQ(Out(3).IsLimiterChanged(), 1);
}

// On: the level remembered for the input; off: 0. The mix group is marked
// only by a change.
TEST_F(StripAppliers, AMixInputTakesTheRememberedLevelWhenOnAndZeroWhenOff) {
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        logic.m_nMixLevel[static_cast<std::size_t>(k - 1)] = 40 + k;
        ClearMarks();
        logic.ApplyStripMixInput(k, 7, 1);
        EXPECT_EQ(Out(7).GetMixIn(k), 40 + k);
        EXPECT_EQ(Out(7).IsMixLoChanged(), 1);
        ClearMarks();
        logic.ApplyStripMixInput(k, 7, 1);
        EXPECT_EQ(Out(7).IsMixLoChanged(), 0);
        logic.ApplyStripMixInput(k, 7, 0);
        EXPECT_EQ(Out(7).GetMixIn(k), 0);
        EXPECT_EQ(Out(7).IsMixLoChanged(), 1);
    }
    EXPECT_EQ(Out(7).GetMixIn(7), Out(6).GetMixIn(7));  // input 7 was not touched
}

// The members of the master's record go off on the device with their level
// groups at once, their flags cleared so the poller does not send them
// again; the release puts each on byte back.
TEST_F(StripAppliers, HoldSwitchesTheMembersOffAndTheReleaseBackOn) {
    logic.m_StripRec[2].mask = 0b1100;
    Out(3).SetOn(0);
    ClearMarks();
    logic.HoldGroupOutputs(2, 1);
    EXPECT_EQ(link.calls,
              (std::vector<std::string>{"level 2 group 31 on 0", "level 3 group 31 on 0"}));
    EXPECT_EQ(Out(2).GetOn(), 0);
    EXPECT_EQ(Out(2).IsLevelChanged(), 0);
    link.calls.clear();
    logic.HoldGroupOutputs(2, 0);
    EXPECT_EQ(link.calls,
              (std::vector<std::string>{"level 2 group 31 on 1", "level 3 group 31 on 0"}));
    EXPECT_EQ(Out(2).GetOn(), 1);
    EXPECT_EQ(Out(3).GetOn(), 0);
    EXPECT_EQ(Out(2).IsLevelChanged(), 0);

    // A release with no hold before it switches nobody off.
    logic.m_StripRec[7].mask = 1 << 7;
    logic.HoldGroupOutputs(7, 0);
    EXPECT_EQ(Out(7).GetOn(), 1);

    link.calls.clear();
    g_bDeviceSynced = 0;  // before the device's state was read: nothing
    logic.HoldGroupOutputs(2, 1);
    EXPECT_TRUE(link.calls.empty());
    EXPECT_EQ(Out(2).GetOn(), 1);
}

// The masks give the group ids; the master is copied into the others
// between the hold and its release, all in one batch, and the records of
// the members take the master's values.
TEST_F(StripAppliers, TheLinkGroupApplyCopiesTheMasterBetweenHoldAndRelease) {
    for (int i : {0, 2, 5}) {
        logic.m_StripRec[static_cast<std::size_t>(i)].mask = 0b100101;
    }
    logic.m_StripRec[5].selected = 1;
    Out(0).SetGain(444);
    Out(0).SetDelay(96);
    ClearMarks();
    logic.OnLinkGroupApply(0);
    EXPECT_EQ(link.calls,
              (std::vector<std::string>{"batch", "level 0 group 31 on 0", "level 2 group 31 on 0",
                                        "level 5 group 31 on 0", "copy 0 2", "copy 0 5",
                                        "level 0 group 31 on 1", "level 2 group 31 on 1",
                                        "level 5 group 31 on 1", "end",
                                        // after the batch the members' strips and
                                        // pages read the copies
                                        "copied 2", "copied 5"}));
    EXPECT_EQ(strips[2].reloads, 1);
    EXPECT_EQ(strips[5].reloads, 1);
    EXPECT_EQ(strips[0].reloads, 0);
    for (int i = 0; i < 12; ++i) {
        const int expected = LinkIdOfMask(i == 0 || i == 2 || i == 5 ? 0b100101 : 1 << i);
        EXPECT_EQ(g_nLinkGroup[static_cast<std::size_t>(i)], expected) << i;
    }
    EXPECT_EQ(g_bLinkActive, 1);
    for (int i : {0, 2, 5}) {
        EXPECT_EQ(logic.m_StripRec[static_cast<std::size_t>(i)].selected, 1) << i;
    }
    EXPECT_EQ(logic.m_StripRec[1].selected, 0);
    EXPECT_EQ(logic.m_StripRec[2].gain, 444);
    EXPECT_EQ(logic.m_StripRec[5].delay, 96);
    EXPECT_EQ(logic.m_StripRec[3].gain, 0);
}

TEST_F(StripAppliers, AMasterOutsideTheOutputsDoesNothing) {
    for (int master : {-1, 12, 4095}) {
        logic.OnLinkGroupApply(master);
    }
    EXPECT_TRUE(link.calls.empty());
    EXPECT_EQ(g_nLinkGroup[3], 3);
}

TEST_F(StripAppliers, ALevelValueSwitchesTheOutputOnAndReachesItsGroupsRecords) {
    logic.m_StripRec[4].mask = 0b110000;
    Out(4).SetOn(0);
    logic.ApplyOutputLevel(4, 321);
    EXPECT_EQ(Out(4).GetGain(), 321);
    EXPECT_EQ(Out(4).GetOn(), 1);
    EXPECT_EQ(logic.m_StripRec[4].gain, 321);
    EXPECT_EQ(logic.m_StripRec[5].gain, 321);
    EXPECT_EQ(logic.m_StripRec[6].gain, 0);
}

TEST_F(StripAppliers, AGroupHasMembersWhenItsMaskHoldsAnotherOutput) {
    logic.m_StripRec[4].mask = 0b110000;
    EXPECT_EQ(logic.HasGroupMembers(4), 1);
    EXPECT_EQ(logic.HasGroupMembers(3), 0);      // 1 << 3: itself alone
    logic.m_StripRec[3].mask = 0x1000 | 0b1000;  // bit 12 names no output
    EXPECT_EQ(logic.HasGroupMembers(3), 0);
    EXPECT_EQ(logic.HasGroupMembers(12), 0);
}

}  // namespace
