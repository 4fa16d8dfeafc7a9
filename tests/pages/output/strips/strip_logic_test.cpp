// The strips' logic: selection, level, position, mix switches and the
// left/right link, with the strips, the pages and the sends recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strip_logic_fixture.h"

namespace {

using StripLogic = StripLogicTest;

using Calls = std::vector<std::string>;

// The position table as a rebuild from the outputs' codes makes it.
SpeakerPosTable Rebuilt() {
    const SpeakerPosTable now = g_SpkPosTable;
    Spk_Pos_Reset();
    g_OutSpkPos = now.output;
    Spk_Pos_Update();
    const SpeakerPosTable rebuilt = g_SpkPosTable;
    g_SpkPosTable = now;
    return rebuilt;
}

void LinkOutputs(std::initializer_list<int> outputs) {
    const int id = *outputs.begin();
    for (int o : outputs) {
        g_nLinkGroup[static_cast<std::size_t>(o)] = id;
    }
}

// The pages let the old output go before it changes and show the new one
// after; the group's strips are marked, every other strip unmarked.
TEST_F(StripLogic, ASelectMarksTheGroupsStripsAndTellsThePagesAroundTheSwitch) {
    LinkOutputs({2, 6});
    logic.OnStripSelect(2);
    EXPECT_EQ(g_nCurOutput, 2);
    EXPECT_EQ(link.calls, (Calls{"leave 0", "chosen 2"}));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Strip(i).selected, i == 2 || i == 6 ? 1 : 0) << i;
    }
    link.calls.clear();
    for (int output : {2, -1, 12}) {
        logic.OnStripSelect(output);  // the current output, or none: nothing
    }
    EXPECT_TRUE(link.calls.empty());
    EXPECT_EQ(g_nCurOutput, 2);
}

// A new level switches the output and its strip on; the group's other
// strips show their own levels. The level as the strip shows it (limited
// to 0..600) is no change.
TEST_F(StripLogic, ALevelSwitchesTheOutputOnAndTheGroupsStripsShowTheirLevels) {
    LinkOutputs({4, 5});
    Out(4).SetOn(0);
    Out(5).SetGain(250);
    Strip(4).on = 0;
    ClearMarks();
    logic.OnStripLevel(4, 321);
    EXPECT_EQ(Out(4).GetGain(), 321);
    EXPECT_EQ(Out(4).GetOn(), 1);
    EXPECT_EQ(Out(4).IsLevelChanged(), 1);
    EXPECT_EQ(Strip(4).on, 1);
    EXPECT_EQ(Out(5).GetGain(), 321);  // the setter's copy to the group
    EXPECT_EQ(Strip(5).level, 321);
    EXPECT_EQ(Strip(4).level, -1);
    EXPECT_EQ(Strip(3).level, -1);

    Out(6).SetGain(700);
    Out(6).SetOn(0);
    ClearMarks();
    logic.OnStripLevel(6, StripDisplay::kMaxLevel);
    EXPECT_EQ(Out(6).GetGain(), 700);
    EXPECT_EQ(Out(6).GetOn(), 0);
    EXPECT_EQ(Out(6).IsLevelChanged(), 0);
    logic.OnStripLevel(12, 100);
}

// The position table gives up the old code and takes the new one, the
// assignment is stored and sent, then the strip and the pages show it.
TEST_F(StripLogic, APositionIsTakenStoredSentAndShown) {
    g_SpkPosTable = Rebuilt();
    logic.OnStripPosition(4, 19);
    EXPECT_EQ(g_OutSpkPos[4], 19);
    EXPECT_EQ(g_OutputAssign[4], 19);
    EXPECT_EQ(Strip(4).namesShown, 1);
    EXPECT_EQ(link.calls, (Calls{"assign 4 0", "position 4 19"}));
    logic.OnStripPosition(0, 0);  // front left full range given up
    EXPECT_EQ(g_SpkPosTable.state, Rebuilt().state);

    link.calls.clear();
    logic.OnStripPosition(4, 31);
    logic.OnStripPosition(12, 3);
    logic.OnStripPosition(-1, 3);
    EXPECT_TRUE(link.calls.empty());
    EXPECT_EQ(g_OutSpkPos[4], 19);
}

// The column switches first; its remembered level becomes the input's level
// (kept when off) and the output's mix takes it, or 0 when off.
TEST_F(StripLogic, AMixSwitchGoesThroughTheColumnsRememberedLevel) {
    for (int k : {1, 6, 7, 16}) {
        SCOPED_TRACE(k);
        link.remembered[static_cast<std::size_t>(k - 1)] = 60 + k;
        link.calls.clear();
        logic.OnStripMixInput(k, 8, 1);
        EXPECT_EQ(link.calls, (Calls{"switch 8 " + std::to_string(k) + " 1"}));
        EXPECT_EQ(logic.MixLevel(k), 60 + k);
        EXPECT_EQ(Out(8).GetMixIn(k), 60 + k);
        logic.OnStripMixInput(k, 8, 0);
        EXPECT_EQ(Out(8).GetMixIn(k), 0);
        EXPECT_EQ(logic.MixLevel(k), 60 + k);
    }
    link.calls.clear();
    for (int k : {0, 17}) {
        logic.OnStripMixInput(k, 8, 1);
    }
    EXPECT_TRUE(link.calls.empty());
    logic.OnStripMixInput(3, 12, 1);  // no column: nothing stored
    EXPECT_EQ(logic.MixLevel(3), 0);

    logic.OnMixStripSwitch(7, 12, 1);
    EXPECT_EQ(Strip(7).mix[11], 1);
    logic.OnMixStripSwitch(12, 3, 1);
}

// Each pair is copied the chosen way inside one batch and the target joins
// its source's group; with no valid pair nothing is copied.
TEST_F(StripLogic, TheLeftRightLinkCopiesEachPairInOneBatch) {
    ASSERT_TRUE(Spk_Pos_FindLRPairs());  // 1/2, 3/4 and 11/12 on the start-up map
    EXPECT_EQ(logic.ApplyLeftRightLink(1), 1);
    EXPECT_EQ(link.calls, (Calls{"batch", "copy 1 0", "copy 3 2", "copy 11 10", "end"}));
    EXPECT_EQ(g_nLinkGroup[0], 1);
    EXPECT_EQ(g_nLinkGroup[10], 11);
    EXPECT_EQ(g_nLinkGroup[4], 4);

    logic.UnlinkAll();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(g_nLinkGroup[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(g_bLinkActive, 0);

    for (SpkPair& pair : g_SpkLRPairs) {
        pair.valid = false;
    }
    link.calls.clear();
    EXPECT_EQ(logic.ApplyLeftRightLink(0), 0);
    EXPECT_EQ(link.calls, (Calls{"batch", "end"}));
}

// Unlinking leaves only the current output's strip marked.
TEST_F(StripLogic, UnlinkingUnmarksEveryStripButTheCurrentOnes) {
    for (FakeStrip& strip : strips) {
        strip.selected = 1;
    }
    g_bLinkActive = 1;
    g_nCurOutput = 3;
    logic.UnlinkAll();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Strip(i).selected, i == 3 ? 1 : 0) << i;
    }
}

}  // namespace
