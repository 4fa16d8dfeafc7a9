/*
 * Tests SpeakerGroups::Rebuild, which reads the codes in g_OutSpkPos and sorts outputs into front,
 * centre, rear and subwoofer families. Each family has a state, a members array indexed by output,
 * and for the front sides a mode and the first three codes. The reset values of SourceMenuState
 * and SelectionState are checked too. Rebuild reads the global map, so each case writes it just
 * before rebuilding and zeroes it after.
 */
#include "image/SpeakerGroups.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "image/SelectionState.h"
#include "image/SourceMenuState.h"
#include "image/SpeakerPos.h"

namespace {

// Codes are given in output order from output 0, later outputs stay at 0, and the map is zeroed
// afterwards so the returned groups are all that is left.
SpeakerGroups RebuildFrom(std::initializer_list<int> codes) {
    g_OutSpkPos.fill(0);
    std::size_t k = 0;
    for (int c : codes) {
        g_OutSpkPos[k++] = static_cast<std::uint8_t>(c);
    }
    SpeakerGroups g;
    g.Rebuild();
    g_OutSpkPos.fill(0);
    return g;
}

// Each listed output is stored at its own index and every other slot is -1; Members({10, 11})
// fills only slots 10 and 11.
std::array<int, 12> Members(std::initializer_list<int> outputs) {
    std::array<int, 12> m;
    m.fill(-1);
    for (int k : outputs) {
        m[static_cast<std::size_t>(k)] = k;
    }
    return m;
}

}  // namespace

TEST(SpeakerGroups, DefaultMapActivatesOnlyTheSubwoofers) {
    // Codes 22 and 23 on outputs 10 and 11 make the only active family; front, centre and rear
    // stay at -1.
    const SpeakerGroups g = RebuildFrom({6, 12, 15, 18, 0, 0, 0, 0, 0, 0, 22, 23});
    EXPECT_EQ(g.subwoofers.state, 0);
    EXPECT_EQ(g.subwoofers.members, Members({10, 11}));
    for (const auto* f : {&g.centre, &g.rearLeft, &g.rearRight}) {
        EXPECT_EQ(f->state, -1);
        EXPECT_EQ(f->members, Members({}));
    }
    EXPECT_EQ(g.frontLeft.state, -1);
    EXPECT_EQ(g.frontLeft.mode, -1);
    EXPECT_EQ(g.frontRight.members, Members({}));
}

TEST(SpeakerGroups, FrontModeFollowsTheDriversItHolds) {
    struct Case {
        std::initializer_list<int> codes;
        int state, mode;
    };
    // A front family is active (state 0) with two or three members and -1 with one or four; the
    // mode follows which drivers it holds.
    const Case cases[] = {
        {{1, 3}, 0, 2},                          // tweeter and woofer
        {{1, 2}, 0, 1},                          // tweeter and midrange
        {{2, 3}, 0, 3},                          // no tweeter
        {{5, 1}, 0, 1}, {{1, 2, 3}, 0, 4},       // three members
        {{1}, -1, -1},  {{1, 2, 3, 4}, -1, -1},  // four members: inactive
    };
    for (const Case& c : cases) {
        const SpeakerGroups g = RebuildFrom(c.codes);
        EXPECT_EQ(g.frontLeft.state, c.state) << c.codes.size();
        EXPECT_EQ(g.frontLeft.mode, c.mode) << c.codes.size();
    }
    // Codes of the first three members only, members still all listed.
    const SpeakerGroups g = RebuildFrom({0, 10, 7, 0, 8, 9});
    EXPECT_EQ(g.frontRight.codes, (std::array<int, 3>{10, 7, 8}));
    EXPECT_EQ(g.frontRight.members, Members({1, 2, 4, 5}));
    EXPECT_EQ(g.frontRight.state, -1);
    EXPECT_EQ(g.frontLeft.codes, (std::array<int, 3>{-1, -1, -1}));
}

TEST(SpeakerGroups, OtherFamiliesNeedTwoOrThreeMembers) {
    const SpeakerGroups g = RebuildFrom({19, 13, 25, 14, 16, 28, 17, 30, 21, 24, 99});
    EXPECT_EQ(g.centre.state, -1);  // one member; full range 21 belongs to none
    EXPECT_EQ(g.centre.members, Members({0}));
    EXPECT_EQ(g.rearLeft.state, 0);
    EXPECT_EQ(g.rearLeft.members, Members({1, 2, 3}));
    EXPECT_EQ(g.rearRight.state, -1);   // four members
    EXPECT_EQ(g.subwoofers.state, -1);  // the mono subwoofer is no member
}

TEST(SpeakerGroups, RebuildRunsTheCallbackLast) {
    g_OutSpkPos.fill(0);
    g_OutSpkPos[0] = 22;
    g_OutSpkPos[1] = 23;
    SpeakerGroups g;
    int stateSeen = -2;
    // stateSeen starts at -2, so reading 0 shows the callback ran after the subwoofer state was
    // set.
    g.Rebuild([&] { stateSeen = g.subwoofers.state; });
    EXPECT_EQ(stateSeen, 0);
    g_OutSpkPos.fill(0);
}

TEST(SourceMenuState, ResetGivesTheStartRowsAndOff) {
    SourceMenuState s;
    s.currentSource = 2;
    s.Reset();
    EXPECT_EQ(s.currentSource, SourceMenuState::kOff);
    EXPECT_EQ(s.currentRow, (SourceMenuState::Row{0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(s.mode0[4], (SourceMenuState::Row{1, 0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(s.mode1[3], (SourceMenuState::Row{1, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(s.mode2[2], (SourceMenuState::Row{1, 1, 0, 0, 0, 0, 1}));
    // Column kOff is 1 in every row of mode2.
    for (const auto& row : s.mode2) {
        EXPECT_EQ(row[SourceMenuState::kOff], 1);  // OFF is always offered
    }

    // Reset puts current to -1 and zeroes all 12 entries.
    SelectionState sel;
    sel.current = 3;
    sel.entries[5] = 1;
    sel.Reset();
    EXPECT_EQ(sel.current, -1);
    EXPECT_EQ(sel.entries, (std::array<int, 12>{}));
}
