/*
 * Checks the preset model that PresetTest builds: the names, links, speaker positions, mixes and
 * filters a new model starts with; that loading a valid device image and writing it back through
 * g_LiveImage gives the same bytes; which load slot takes the effect block; and that the crossover
 * map copies each output's crossover. Poll and Describe from the fixture show whether a load left
 * anything for the poller to send.
 */
#include <gtest/gtest.h>

#include "image/TextFields.h"
#include "model/DefaultMix.h"
#include "preset_fixture.h"
#include "tests/support/valid_image.h"

namespace {

class PresetModelTest : public PresetTest {};

}  // namespace

// Each of the twelve outputs starts in its own link group and is its own link target, so no link
// is active.
TEST_F(PresetModelTest, ConstructionNamesTheChannelsAndLinksNothing) {
    EXPECT_EQ(Out(4).GetName(), "Center");
    EXPECT_EQ(Out(4).GetCurveColor(), Rgb(0, 192, 192));
    for (int j = 6; j < 12; ++j) {
        EXPECT_EQ(Out(j).GetName(), "");
    }
    for (int j = 0; j < 12; ++j) {
        EXPECT_EQ(g_nLinkGroup[j], j);
        EXPECT_EQ(g_pLinkOut[j], &Out(j));
        EXPECT_EQ(Out(j).GetSpeakerPos(), g_OutSpkPos[j]);
    }
    EXPECT_EQ(g_bLinkActive, 0);
    EXPECT_EQ(model->GetMusicData(0)->GetEffectiveGain(), 450);
    EXPECT_EQ(model->GetMusicData(1)->GetName(), "Music 2");
    EXPECT_EQ(model->GetMicData(0)->GetName(), "Mic 1");
    // There is one mic channel and there are twelve outputs, so index 1 and index 12 are past the
    // end and give null.
    EXPECT_EQ(model->GetMicData(1), nullptr);
    EXPECT_EQ(model->GetOutData(12), nullptr);
    // Output 1 drives the front-left full range from start-up.
    EXPECT_EQ(Out(0).GetHPF()->GetFrequency(), 70);
    EXPECT_EQ(Out(0).GetLPF()->GetFrequency(), 20000);
}

TEST_F(PresetModelTest, OutputsStartWithTheMixTheLiveImageHolds) {
    const DeviceImage before = g_LiveImage;
    for (int j = 0; j < 12; ++j) {
        // GetMixIn numbers sources 1..16 while the table's columns start at 0, hence s - 1; the
        // row is the output's speaker position.
        for (int s = 1; s <= 16; ++s) {
            EXPECT_EQ(Out(j).GetMixIn(s), g_DefaultMix[g_OutSpkPos[j]][s - 1]) << j << " " << s;
        }
    }
    model->WriteDeviceImage();
    for (int j = 0; j < 12; ++j) {
        const auto a = OutRecordOf(before, j).subspan(OutRecord::kMix, 16);
        const auto b = OutRecordOf(g_LiveImage, j).subspan(OutRecord::kMix, 16);
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << j;
    }
}

TEST_F(PresetModelTest, LoadThenWriteReproducesTheLiveImage) {
    // Bytes that no channel writes: a write over a zeroed image leaves them 0.
    struct Span {
        std::size_t from, count;
    };
    // Offsets are relative to each record's start: for output 2, at is OutRecord::kOffset + 2 *
    // OutRecord::kSize, and bytes at + 283 and at + 286 to at + 295 are expected to stay 0.
    std::vector<Span> unwritten = {{0, 32},
                                   {EffectRecord::kOffset + 24, 96},
                                   {EffectRecord::kOffset + 132, 2},
                                   {EffectRecord::kOffset + 135, 1},
                                   {EffectRecord::kOffset + 141, 2},
                                   {MicRecord::kOffset + 89, 7},
                                   {MicRecord::kOffset + 100, 4}};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = MusicRecord::kOffset + i * MusicRecord::kSize;
        unwritten.insert(unwritten.end(), {{at + 248, 1}, {at + 265, 7}, {at + 276, 4}});
    }
    for (std::size_t j = 0; j < 12; ++j) {
        const std::size_t at = OutRecord::kOffset + j * OutRecord::kSize;
        unwritten.insert(unwritten.end(), {{at + 283, 1}, {at + 286, 10}});
    }
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const DeviceImage image = ValidDeviceImage(seed);
        g_LiveImage = image;
        // With the device in step, a load that marked any change would make the next poll a write
        // rather than the status request.
        g_bDeviceSynced = 1;
        model->LoadDeviceImage(g_LiveImage, 0);
        EXPECT_EQ(Describe(Poll()), "idle");  // a load marks nothing
        g_bDeviceSynced = 0;

        // Writing over the image just loaded must give it back unchanged, including the bytes no
        // channel writes, since nothing cleared them.
        model->WriteDeviceImage();
        EXPECT_TRUE(g_LiveImage == image);

        DeviceImage expected = image;
        for (const Span& s : unwritten) {
            std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(s.from), s.count, 0);
        }
        // A write over a zeroed image shows exactly which bytes the model writes: all except the
        // listed spans. The loop stops at the first wrong byte so that each seed reports one
        // failure.
        g_LiveImage.fill(0);
        model->WriteDeviceImage();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (g_LiveImage[i] != expected[i]) {
                ADD_FAILURE() << "byte " << i << ": " << int(g_LiveImage[i]) << " instead of "
                              << int(expected[i]);
                break;
            }
        }
    }
}

TEST_F(PresetModelTest, TheEffectBlockLoadsOnlyFromTheLiveImageOrSlotSix) {
    const DeviceImage image = ValidDeviceImage(7);
    // Slot -1 leaves the effect and mic names at their defaults while output 0 still takes its
    // crossover word from the image; slot 6 loads the effect block.
    model->LoadDeviceImage(image, -1);
    EXPECT_EQ(model->GetEffectData()->GetName(), "Effect");
    EXPECT_EQ(model->GetMicData(0)->GetName(), "Mic 1");
    EXPECT_EQ(Out(0).GetHPF()->GetFrequency(), GetWord(OutRecordOf(image, 0), OutRecord::kXover));
    model->LoadDeviceImage(image, 6);
    EXPECT_EQ(model->GetEffectData()->GetName(), "Hall");
}

TEST_F(PresetModelTest, CrossoverMapTakesEachOutputsCrossover) {
    // Speaker position 2 gives output 2 a crossover whose low-pass word is 1900.
    Out(2).SetSpeakerPos(2);
    model->StoreCrossoverMap();
    for (int j = 0; j < 12; ++j) {
        EXPECT_EQ(g_XoverMap[j], Out(j).GetCrossover());
    }
    EXPECT_EQ(GetWord(g_XoverMap[2], XoverRecord::kLowPassFreq), 1900);
}
