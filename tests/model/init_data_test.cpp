/*
 * Checks that Init_Data brings the live device image, the stored images, the speaker-position
 * tables and several session globals to their start state. The live image is first filled with
 * 0xEE, and the flags are set away from their start values, so any byte or flag Init_Data does not
 * write shows up. MixSources reads one output record's sixteen mix bytes and lists the sources set
 * to 100.
 */
#include "model/InitData.h"

#include <gtest/gtest.h>

#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/ModelGlobals.h"
#include "tests/support/KeptGlobals.h"

namespace {

// The mix sources (1..16) at 100 % in output j's live record.
std::vector<int> MixSources(int j) {
    std::vector<int> sources;
    const auto rec = OutRecordOf(g_LiveImage, j);
    for (int s = 0; s < 16; ++s) {
        if (rec[OutRecord::kMix + s] == 100) {
            sources.push_back(s + 1);
        } else {
            // Every mix byte must be either 100 or 0, so a 0xEE left over from the fill fails
            // here.
            EXPECT_EQ(rec[OutRecord::kMix + s], 0);
        }
    }
    return sources;
}

}  // namespace

TEST(InitData, ImagesAndMixFollowTheStartPositions) {
    const KeptGlobals kept;
    // The prefill makes a skipped field read 0xEE instead of a zero that would look right.
    g_LiveImage.fill(0xEE);
    g_bOutputMapLocked = 1;
    g_bLinkActive = 1;
    g_bShowCurve[3] = 1;
    g_nCurPage = 0;
    Init_Data();

    // Outputs 4..9 have position 0 and, below, no mix sources. Outputs 0, 2 and 10 take sources 1,
    // 11, 13 and 15, while outputs 1, 3 and 11 take 2, 12, 14 and 16.
    EXPECT_EQ(std::vector<int>(g_OutSpkPos.begin(), g_OutSpkPos.end()),
              (std::vector<int>{6, 12, 15, 18, 0, 0, 0, 0, 0, 0, 22, 23}));
    EXPECT_EQ(MixSources(0), (std::vector<int>{1, 11, 13, 15}));
    EXPECT_EQ(MixSources(1), (std::vector<int>{2, 12, 14, 16}));
    EXPECT_EQ(MixSources(2), (std::vector<int>{3, 11, 13, 15}));
    EXPECT_EQ(MixSources(3), (std::vector<int>{4, 12, 14, 16}));
    for (int j = 4; j < 10; ++j) {
        EXPECT_EQ(MixSources(j), std::vector<int>{});
    }
    EXPECT_EQ(MixSources(10), (std::vector<int>{1, 11, 13, 15}));
    EXPECT_EQ(MixSources(11), (std::vector<int>{2, 12, 14, 16}));

    // Band slots: 1000 Hz at 0 dB; the music inputs in GEQ mode.
    const auto music = MusicRecordOf(g_LiveImage, 2);
    // Band slots are 8 bytes each. Slot 30 of music input 2 holds 1000 Hz with gain word 600, the
    // word a band at 0 dB writes.
    EXPECT_EQ(GetWord(music, 30 * 8 + BandRecord::kFrequency), 1000);
    EXPECT_EQ(GetWord(music, 30 * 8 + BandRecord::kGain), 600);
    EXPECT_EQ(GetWord(music, 30 * 8 + BandRecord::kBandwidth), 0);
    EXPECT_EQ(music[MusicRecord::kEqMode], 1);
    EXPECT_EQ(music[265], 0);
    EXPECT_EQ(GetWord(MicRecordOf(g_LiveImage), 8 * 8), 1000);
    EXPECT_EQ(GetWord(EffectRecordOf(g_LiveImage), 7 * 8), 1000);
    EXPECT_EQ(OutRecordOf(g_LiveImage, 5)[OutRecord::kEqMode], 0);
    EXPECT_EQ(OutRecordOf(g_LiveImage, 5)[OutRecord::kLockMark], 0);
    // Each stored image's name field is fifteen spaces followed by a NUL.
    for (const DeviceImage& stored : g_StoredImage) {
        EXPECT_EQ(std::string(stored.begin(), stored.begin() + 16),
                  std::string("               \0", 16));
    }

    EXPECT_EQ(g_SpkPosDefault.output, g_OutSpkPos);
    for (auto state : g_SpkPosDefault.state) {
        EXPECT_EQ(state, kSpkFree);
    }
    // In the start map position 6 is taken by output 0 and position 1 is blocked, while the
    // default snapshot records every position as free.
    EXPECT_EQ(g_SpkPosState[6], kSpkTaken);
    EXPECT_EQ(g_SpkPosState[1], kSpkBlocked);
    EXPECT_TRUE(std::equal(g_OutSpkPos.begin(), g_OutSpkPos.end(), g_OutputAssign.begin()));

    EXPECT_EQ(g_InputBlock[0], 1);
    EXPECT_EQ(g_OptionBlock[4], 0xFF);
    // Init_Data moves the page from 0 to 1 and clears the three flags set above.
    EXPECT_EQ(g_nCurPage, 1);
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_EQ(g_bLinkActive, 0);
    EXPECT_EQ(g_bShowCurve[3], 0);
}
