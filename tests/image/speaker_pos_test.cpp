#include "image/SpeakerPos.h"
#include "tests/support/KeptGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

class SpeakerPosTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override { SetMap({}); }
    void TearDown() override { SetMap({}); }

    // The rebuild a complete map gets: reset, codes, take each.
    static void SetMap(std::initializer_list<int> codes) {
        Spk_Pos_Reset();
        g_OutSpkPos.fill(0);
        std::size_t k = 0;
        for (int c : codes) {
            g_OutSpkPos[k++] = static_cast<std::uint8_t>(c);
        }
        Spk_Pos_Update();
    }

    // The move the pages make: release the old code, store, take the new one.
    static void Move(int output, int code) {
        Spk_Pos_Release(g_OutSpkPos[static_cast<std::size_t>(output)], output);
        g_OutSpkPos[static_cast<std::size_t>(output)] = static_cast<std::uint8_t>(code);
        Spk_Pos_Take(code);
    }

    // The table a rebuild computes from the outputs' codes as they stand;
    // with last, that output's code is taken after all the others.
    static SpeakerPosTable Rebuilt(int last = -1) {
        const SpeakerPosTable now = g_SpkPosTable;
        Spk_Pos_Reset();
        g_OutSpkPos = now.output;
        if (last < 0) {
            Spk_Pos_Update();
        } else {
            for (int i = 0; i < kSpkOutputs; ++i) {
                if (i != last) {
                    Spk_Pos_Take(g_OutSpkPos[static_cast<std::size_t>(i)]);
                }
            }
            Spk_Pos_Take(g_OutSpkPos[static_cast<std::size_t>(last)]);
        }
        const SpeakerPosTable rebuilt = g_SpkPosTable;
        g_SpkPosTable = now;
        return rebuilt;
    }

    // What output's position menu offers: its own code given up for a
    // moment, the 43 bytes copied, the code taken again.
    static SpeakerPosTable Snapshot(int output) {
        const std::size_t k = static_cast<std::size_t>(output);
        const int cur = g_OutSpkPos[k];
        Spk_Pos_Release(cur, output);
        g_OutSpkPos[k] = 0;
        Spk_Pos_Take(0);
        SpeakerPosTable snapshot = g_SpkPosTable;
        Spk_Pos_Release(0, output);
        g_OutSpkPos[k] = static_cast<std::uint8_t>(cur);
        Spk_Pos_Take(cur);
        snapshot.output[k] = static_cast<std::uint8_t>(cur);
        return snapshot;
    }

    // The output page's map reset: every position given up, then each
    // output stores and takes its new code.
    static void ResetMap(const std::array<std::uint8_t, kSpkOutputs>& codes) {
        for (int i = 0; i < kSpkOutputs; ++i) {
            Spk_Pos_Release(g_OutSpkPos[static_cast<std::size_t>(i)], i);
            g_OutSpkPos[static_cast<std::size_t>(i)] = 0;
        }
        for (std::size_t i = 0; i < codes.size(); ++i) {
            g_OutSpkPos[i] = codes[i];
            Spk_Pos_Take(codes[i]);
        }
    }

    static std::vector<std::uint8_t> Bytes(const SpeakerPosTable& t) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(&t);
        return {b, b + sizeof t};
    }

    static void ExpectStates(std::initializer_list<int> codes, std::uint8_t state) {
        for (int c : codes) {
            EXPECT_EQ(g_SpkPosState[static_cast<std::size_t>(c)], state) << "code " << c;
        }
    }
};

}  // namespace

TEST_F(SpeakerPosTest, StartUpMapTakesItsCodesAndBlocksTheirConflicts) {
    SetMap({6, 12, 15, 18, 0, 0, 0, 0, 0, 0, 22, 23});
    ExpectStates({0, 6, 12, 15, 18, 22, 23}, kSpkTaken);
    ExpectStates({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 25, 26, 27, 28, 29, 30, 24},
                 kSpkBlocked);
    ExpectStates({19, 20, 21}, kSpkFree);
}

TEST_F(SpeakerPosTest, EmptyMapFreesEveryCodeButNone) {
    for (int c = 1; c <= 30; ++c) {
        EXPECT_EQ(g_SpkPosState[static_cast<std::size_t>(c)], kSpkFree) << c;
    }
    EXPECT_EQ(g_SpkPosState[0], kSpkTaken);
}

TEST_F(SpeakerPosTest, FrontLayoutsFollowTheTakeAndReleaseRulesOnBothSides) {
    Move(0, 1);  // front-left tweeter
    ExpectStates({2, 3, 5, 7, 8, 9, 11}, kSpkFree);
    ExpectStates({4, 6, 10, 12}, kSpkBlocked);

    Move(1, 5);  // plus midrange-woofer
    ExpectStates({2, 3, 8, 9}, kSpkBlocked);
    ExpectStates({11}, kSpkFree);

    Move(1, 0);  // midrange-woofer given up again
    ExpectStates({2, 3, 8, 9}, kSpkFree);
    ExpectStates({4, 6, 10, 12}, kSpkBlocked);

    Move(0, 0);  // the whole front is free again
    for (int c = 1; c <= 12; ++c) {
        EXPECT_EQ(g_SpkPosState[static_cast<std::size_t>(c)], kSpkFree) << c;
    }
}

TEST_F(SpeakerPosTest, ReleasingOneSideKeepsWhatThePartnerSideStillHolds) {
    Move(0, 12);  // front-right full
    Move(1, 6);   // front-left full
    Move(1, 0);
    // Front-right full still excludes every component code of the front.
    ExpectStates({1, 2, 3, 4, 5, 7, 8, 9, 10, 11}, kSpkBlocked);
    ExpectStates({6}, kSpkFree);
    ExpectStates({12}, kSpkTaken);
}

TEST_F(SpeakerPosTest, MovesLeaveTheStatesARebuildWouldCompute) {
    struct Case {
        std::vector<int> start;
        std::vector<std::pair<int, int>> moves;  // output, new code
    };
    const std::vector<Case> cases = {
        // Front T + M + W becomes T + MW on both sides.
        {{1, 7, 2, 8, 3, 9}, {{2, 0}, {3, 0}, {4, 5}, {5, 11}}},
        // Rear MT + W stays; centre and subwoofers switch to their full codes.
        {{26, 29, 14, 17, 19, 20, 22, 23}, {{4, 0}, {5, 21}, {6, 0}, {7, 0}, {6, 24}}},
        // Front MT + W given up for full range on both sides.
        {{4, 10, 3, 9}, {{2, 0}, {3, 0}, {0, 0}, {1, 0}, {0, 6}, {1, 12}}},
        // Single roles given up on both sides, whatever stays still blocks.
        {{1, 7, 2, 8, 3, 9}, {{4, 0}, {5, 0}}},  // woofers: M keeps MW blocked
        {{1, 7, 2, 8, 3, 9}, {{0, 0}, {1, 0}}},  // tweeters: M keeps MT blocked
        {{2, 8}, {{0, 0}, {1, 0}}},              // midranges
        {{4, 10, 3, 9}, {{0, 0}, {1, 0}}},       // midrange-tweeters: W keeps MW blocked
        {{1, 7, 5, 11}, {{2, 0}, {3, 0}}},       // midrange-woofers
        // Rear full range given up for T + M + W (codes 25 and 28 lie apart).
        {{15, 18}, {{0, 0}, {1, 0}, {0, 13}, {1, 16}, {2, 25}, {3, 28}, {4, 14}, {5, 17}}},
    };
    for (const Case& c : cases) {
        Spk_Pos_Reset();
        g_OutSpkPos.fill(0);
        std::copy(c.start.begin(), c.start.end(), g_OutSpkPos.begin());
        Spk_Pos_Update();
        for (auto [output, code] : c.moves) {
            Move(output, code);
        }
        const SpeakerPosTable moved = g_SpkPosTable;
        Spk_Pos_Reset();
        g_OutSpkPos = moved.output;
        Spk_Pos_Update();
        EXPECT_EQ(std::vector<std::uint8_t>(moved.state.begin(), moved.state.end()),
                  std::vector<std::uint8_t>(g_SpkPosState.begin(), g_SpkPosState.end()))
            << "case starting with code " << c.start[0];
    }
}

TEST_F(SpeakerPosTest, CentreAndSubwooferFullExcludeTheirSingleDrivers) {
    Move(0, 21);
    ExpectStates({19, 20}, kSpkBlocked);
    Move(0, 0);
    ExpectStates({19, 20, 21}, kSpkFree);

    Move(0, 22);
    ExpectStates({23}, kSpkFree);
    ExpectStates({24}, kSpkBlocked);
    Move(1, 23);
    Move(0, 0);
    ExpectStates({24}, kSpkBlocked);  // right subwoofer still there
    Move(1, 0);
    ExpectStates({22, 23, 24}, kSpkFree);
}

TEST_F(SpeakerPosTest, NoneStaysTakenWhileAnotherOutputHasNoPosition) {
    SetMap({1, 7, 2, 8, 3, 9, 13, 16, 14, 17, 22, 0});
    EXPECT_EQ(g_SpkPosState[0], kSpkTaken);
    Move(11, 23);  // the last output without a position takes one
    EXPECT_EQ(g_SpkPosState[0], kSpkFree);
    Move(11, 0);
    EXPECT_EQ(g_SpkPosState[0], kSpkTaken);
}

TEST_F(SpeakerPosTest, TakingNeverLooksAtTheCodesCurrentState) {
    SetMap({6, 1});
    ExpectStates({6}, kSpkBlocked);
    ExpectStates({1}, kSpkTaken);
    ExpectStates({2, 3, 5}, kSpkFree);
    EXPECT_EQ(Spk_Pos_RemoveDuplicates(), 0);  // conflicts are not duplicates
}

TEST_F(SpeakerPosTest, CodesAbove30ChangeNothingAndNeverPair) {
    SetMap({1, 7});
    const SpeakerPosTable before = g_SpkPosTable;
    Spk_Pos_Take(31);
    Spk_Pos_Take(255);
    Spk_Pos_Release(200, 0);
    Spk_Pos_Take(-1);
    EXPECT_EQ(0, std::memcmp(&before, &g_SpkPosTable, sizeof before));

    SetMap({200, 7, 31});
    EXPECT_EQ(Spk_Pos_FindPairs(), 0);
    EXPECT_EQ(Spk_Pos_Side(0), -1);
    EXPECT_EQ(Spk_Pos_Side(12), -1);
    EXPECT_EQ(SpeakerPosText(31), "");
}

TEST_F(SpeakerPosTest, PairsAreFoundLeftFirstAndAtMostSix) {
    SetMap({7, 1});
    EXPECT_EQ(Spk_Pos_FindPairs(), 1);
    EXPECT_EQ(g_SpkMirrorPairs[0].first, 0);
    EXPECT_EQ(g_SpkMirrorPairs[0].second, 1);
    EXPECT_EQ(Spk_Pos_FindLRPairs(), 1);
    EXPECT_EQ(g_SpkLRPairs[0].first, 1);
    EXPECT_EQ(g_SpkLRPairs[0].second, 0);
    EXPECT_EQ(g_SpkLRPairs[0].valid, 1);
    EXPECT_EQ(g_SpkLRPairs[1].valid, 0);

    SetMap({19, 20, 21, 24, 21, 24});
    EXPECT_EQ(Spk_Pos_FindPairs(), 0);
    EXPECT_EQ(Spk_Pos_FindLRPairs(), 0);

    // Repeated codes pair with the same output again; a seventh pair is
    // dropped.
    SetMap({1, 1, 1, 1, 7, 22, 23, 13, 16, 3, 9, 0});
    EXPECT_EQ(Spk_Pos_FindPairs(), 1);
    const int want[6][2] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {5, 6}, {7, 8}};
    for (int e = 0; e < 6; ++e) {
        EXPECT_EQ(g_SpkMirrorPairs[e].first, want[e][0]) << e;
        EXPECT_EQ(g_SpkMirrorPairs[e].second, want[e][1]) << e;
        EXPECT_EQ(g_SpkMirrorPairs[e].valid, 1) << e;
    }
}

TEST_F(SpeakerPosTest, RemoveDuplicatesAndAnyAssigned) {
    SetMap({3, 3, 0, 3});
    EXPECT_EQ(Spk_Pos_RemoveDuplicates(), 1);
    EXPECT_EQ(g_OutSpkPos[0], 3);
    EXPECT_EQ(g_OutSpkPos[1], 0);
    EXPECT_EQ(g_OutSpkPos[3], 0);
    EXPECT_EQ(Spk_Pos_RemoveDuplicates(), 0);
    EXPECT_EQ(Spk_Pos_AnyAssigned(), 1);

    SetMap({0, 0, 0, 0, 0, 0, 0, 0, 22, 23, 24, 1});
    EXPECT_EQ(Spk_Pos_AnyAssigned(), 0);
    g_OutSpkPos[7] = 19;
    EXPECT_EQ(Spk_Pos_AnyAssigned(), 1);
}

TEST_F(SpeakerPosTest, TextsInBothLanguagesWithTheirStringIds) {
    const auto* info = SpeakerPosInfoOf(27);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->textIdEn, 6227);
    EXPECT_EQ(info->textIdZh, 6327);
    EXPECT_EQ(info->mirror, 30);
    g_bChinese = 0;
    EXPECT_EQ(SpeakerPosText(4), "FL-M && T");
    EXPECT_EQ(SpeakerPosText(0), "NULL");
    g_bChinese = 1;
    EXPECT_EQ(SpeakerPosText(0), "空");
    EXPECT_EQ(SpeakerPosText(30), "后置右中低频");
    g_bChinese = 0;
    // Mirror codes pair up both ways.
    for (int c = 0; c <= 30; ++c) {
        const int m = SpeakerPosInfoOf(c)->mirror;
        if (m >= 0) {
            EXPECT_EQ(SpeakerPosInfoOf(m)->mirror, c) << c;
        }
    }
}

TEST_F(SpeakerPosTest, TheTableIsOneBlockStatesThenOutputs) {
    g_OutSpkPos[0] = 9;
    g_SpkPosState[30] = kSpkBlocked;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&g_SpkPosTable);
    EXPECT_EQ(bytes[30], kSpkBlocked);
    EXPECT_EQ(bytes[31], 9);
}

// Front-left midrange given up while front-right woofer stays: the woofer
// still blocks both midrange-woofers, as a rebuild says.
TEST_F(SpeakerPosTest, ReleaseKeepsWhatTheOtherSideStillBlocks) {
    Move(0, 2);
    Move(2, 9);
    Move(0, 23);
    ExpectStates({5, 11}, kSpkBlocked);
    EXPECT_EQ(Bytes(g_SpkPosTable), Bytes(Rebuilt()));
}

// A device or a preset file may bring a map that breaks the position rules:
// the rebuild keeps it (only repeated codes go), and the order of the takes
// then decides the states. A move leaves the 43 bytes of a rebuild in which
// the moved output comes last: the rebuild itself when a code is given up or
// the codes keep the rules. A code that another output still holds stays
// taken when a code that conflicts with it is given up.
TEST_F(SpeakerPosTest, AMoveLeavesTheTableOfARebuild) {
    const std::vector<int> startUp = {6, 12, 15, 18, 0, 0, 0, 0, 0, 0, 22, 23};
    struct Case {
        std::vector<int> map;
        int output;
        int code;
        bool last;  // the new code breaks the rules: it is taken on top
    };
    const std::vector<Case> cases = {
        // The start-up map keeps the rules.
        {startUp, 2, 0, false},
        {startUp, 4, 21, false},
        {startUp, 11, 0, false},
        {startUp, 1, 0, false},
        // Front-left full becomes a woofer (a code the menu greys) beside
        // front-right full: the woofer is taken on top, after the full range,
        // so both stay taken and front-right's other codes show free; a
        // rebuild takes the woofer first and shows front-left full free.
        {startUp, 0, 3, true},
        // Front-left full beside its own tweeter, which blocked it: the full
        // range stays taken when the tweeter goes.
        {{6, 1}, 1, 0, false},
        {{6, 1, 12}, 1, 0, false},
        {{6, 1}, 2, 7, true},
        // Front-left full, which that rebuild shows free, offered beside a
        // woofer and front-right full.
        {{0, 3, 12}, 0, 6, true},
        // Centre and subwoofer full beside a single driver.
        {{21, 19}, 1, 0, false},
        {{19, 21}, 0, 0, false},
        {{24, 22}, 1, 0, false},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 22, 23}, 3, 24, true},
        // A front T + M + W and a rear MT + W that keep the rules.
        {{1, 7, 2, 8, 3, 9}, 4, 0, false},
        {{4, 10}, 0, 3, false},
        {{26, 29, 14, 17}, 3, 0, false},
    };
    for (const Case& c : cases) {
        Spk_Pos_Reset();
        g_OutSpkPos.fill(0);
        std::copy(c.map.begin(), c.map.end(), g_OutSpkPos.begin());
        Spk_Pos_Update();
        Move(c.output, c.code);
        EXPECT_EQ(Bytes(g_SpkPosTable), Bytes(Rebuilt(c.last ? c.output : -1)))
            << "map starting with " << c.map[0] << ", output " << c.output << " to " << c.code;
        EXPECT_EQ(g_SpkPosState[static_cast<std::size_t>(c.code)], kSpkTaken) << c.code;
    }
}

// Menu moves (to no position or to a code the output's menu shows free) and
// both map resets, from the start-up map and from the empty one: after every
// step the 43 bytes equal a rebuild, and opening a menu changes none of them.
TEST_F(SpeakerPosTest, RandomMovesAndResetsEqualARebuild) {
    const std::array<std::uint8_t, kSpkOutputs> startUp = {6, 12, 15, 18, 0, 0,
                                                           0, 0, 0, 0, 22, 23};
    const std::array<std::uint8_t, kSpkOutputs> empty{};
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 random(seed);
        const auto& start = seed % 2 ? startUp : empty;
        Spk_Pos_Reset();
        g_OutSpkPos = start;
        Spk_Pos_Update();
        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
            const int roll = static_cast<int>(random() % 100);
            if (roll < 3) {
                ResetMap(roll == 0 ? empty : startUp);
            } else {
                const int output = static_cast<int>(random() % kSpkOutputs);
                const std::vector<std::uint8_t> before = Bytes(g_SpkPosTable);
                const SpeakerPosTable menu = Snapshot(output);
                ASSERT_EQ(Bytes(g_SpkPosTable), before) << "opening the menu of " << output;
                std::vector<int> offered = {0};
                for (int c = 1; c < kSpkCodeCount; ++c) {
                    if (menu.state[static_cast<std::size_t>(c)] == kSpkFree) {
                        offered.push_back(c);
                    }
                }
                Move(output, offered[random() % offered.size()]);
            }
            ASSERT_EQ(Bytes(g_SpkPosTable), Bytes(Rebuilt()));
        }
    }
}

TEST_F(SpeakerPosTest, ComponentTests) {
    SetMap({2, 9, 0, 6, 19, 20, 21});
    struct Case {
        int a, b, expected;
    };
    const Case pairs[] = {
        {0, 1, 0},   // front left and front right: two side families
        {0, 3, 0},   // front-left full range is no component
        {4, 5, 1},   // centre tweeter and woofer
        {4, 6, 0},   // centre full range
        {2, 2, 0},   // one output
        {0, 12, 0},  // no such output
    };
    for (const Case& c : pairs) {
        EXPECT_EQ(Spk_Pos_SameSideComponents(c.a, c.b), c.expected) << c.a << " " << c.b;
    }
    SetMap({2, 3});
    EXPECT_EQ(Spk_Pos_SameSideComponents(0, 1), 1);

    EXPECT_EQ(Spk_Pos_AnyFrontComponent(), 1);
    EXPECT_EQ(Spk_Pos_AnyRearComponent(), 0);
    EXPECT_EQ(Spk_Pos_RearTweeterOrWooferTaken(), 0);
    SetMap({15, 28});  // rear full range and rear-right midrange
    EXPECT_EQ(Spk_Pos_AnyRearComponent(), 1);
    EXPECT_EQ(Spk_Pos_RearTweeterOrWooferTaken(), 0);
    SetMap({17});
    EXPECT_EQ(Spk_Pos_RearTweeterOrWooferTaken(), 1);
    EXPECT_EQ(Spk_Pos_AnyFrontComponent(), 0);
}

// Maps a device might send (any codes, repeated ones dropped, rebuilt): every
// menu move of every output leaves the 43 bytes of a rebuild with the moved
// output last, and giving a code up those of the rebuild itself.
TEST_F(SpeakerPosTest, MenuMovesOnDeviceMapsEqualARebuildWithTheMovedOutputLast) {
    std::mt19937 random(7);
    for (int map = 0; map < 200; ++map) {
        std::array<std::uint8_t, kSpkOutputs> codes{};
        for (std::uint8_t& code : codes) {
            code = static_cast<std::uint8_t>(random() % kSpkCodeCount);
        }
        for (int output = 0; output < kSpkOutputs; ++output) {
            Spk_Pos_Reset();
            g_OutSpkPos = codes;
            Spk_Pos_RemoveDuplicates();
            Spk_Pos_Update();
            const SpeakerPosTable start = g_SpkPosTable;
            const SpeakerPosTable menu = Snapshot(output);
            for (int code = 0; code < kSpkCodeCount; ++code) {
                if (code != 0 && menu.state[static_cast<std::size_t>(code)] != kSpkFree) {
                    continue;
                }
                g_SpkPosTable = start;
                Move(output, code);
                ASSERT_EQ(Bytes(g_SpkPosTable), Bytes(Rebuilt(code == 0 ? -1 : output)))
                    << "map " << map << ", output " << output << " to " << code;
            }
        }
    }
}
