#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/ByteArchive.h"
#include "preset_fixture.h"

// The archive forms of the filters, band sets, channels and the preset model.

namespace {

class ArchiveTest : public PresetTest {};

template <typename Object>
std::vector<std::uint8_t> Stored(Object& object) {
    ByteArchive ar;
    EXPECT_TRUE(object.Serialize(ar));
    return ar.Data();
}

template <typename Object>
bool Load(Object& object, const std::vector<std::uint8_t>& bytes) {
    ByteArchive ar(bytes);
    return object.Serialize(ar) && ar.AtEnd();
}

constexpr std::size_t kFilter = 48;
// A name of n characters: its length byte and the characters.
constexpr std::size_t Name(std::size_t n) {
    return 1 + n;
}

}  // namespace

TEST_F(ArchiveTest, EachPartHasItsSize) {
    struct Case {
        const char* name;
        std::size_t size;
        std::size_t expected;
    };
    CFilter filter;
    const Case cases[] = {
        {"filter", Stored(filter).size(), kFilter},
        {"band set", Stored(model->GetMusicData(0)->GetEQ()).size(), 33 * kFilter},
        // Name, 8 values of 32 bits, 31 bands and 2 crossovers.
        {"music input", Stored(*model->GetMusicData(0)).size(), Name(7) + 8 * 4 + 33 * kFilter},
        // Name, 7 values of 32 bits, a word, 3 values of 32 bits, 9 bands + 2.
        {"microphone", Stored(*model->GetMicData(0)).size(),
         Name(5) + 7 * 4 + 2 + 3 * 4 + 11 * kFilter},
        // Name, 11 values of 32 bits, 3 bands + 2.
        {"effect", Stored(*model->GetEffectData()).size(), Name(6) + 11 * 4 + 5 * kFilter},
        // Name, 2 bytes, 2 words, 6 bytes, 2 words, 32 bits, 31 bands + 2.
        {"output", Stored(Out(4)).size(), Name(6) + 2 + 4 + 6 + 4 + 4 + 33 * kFilter},
        // Effect, microphone, four music inputs, twelve outputs named
        // FL, FR, SL, SR, Center, ULF and six without a name.
        {"preset", Stored(*model).size(),
         Name(6) + 11 * 4 + 5 * kFilter + Name(5) + 7 * 4 + 2 + 3 * 4 + 11 * kFilter +
             4 * (Name(7) + 8 * 4 + 33 * kFilter) + 12 * Name(0) + 17 + 12 * (20 + 33 * kFilter)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.size, c.expected);
    }
}

TEST_F(ArchiveTest, APresetLoadsBackWhatItStored) {
    CMusic_InData& music = *model->GetMusicData(1);
    music.SetGain(0);
    music.SetDynamicsLevel(321);
    music.SetDelay(150);
    music.GetBand(5)->SetGainCode(260);
    model->GetMicData(0)->SetLevel(3);
    model->GetEffectData()->SetLevelE(77);  // not archived
    model->GetEffectData()->SetBalance(120);
    Out(2).SetGain(0);
    Out(3).SetInLLevel(0);  // a legacy level of 0 loads switched off
    Out(3).GetBand(31)->SetFrequency(80, 0);
    const std::vector<std::uint8_t> bytes = Stored(*model);

    auto copy = std::make_unique<CKTV_Data>();
    ASSERT_TRUE(Load(*copy, bytes));
    EXPECT_EQ(Stored(*copy), bytes);
    const CMusic_InData& loaded = *copy->GetMusicData(1);
    EXPECT_EQ(loaded.GetEffectiveGain(), 0);  // a gain of 0 loads muted
    EXPECT_EQ(loaded.GetDynamicsLevel(), 321);
    EXPECT_EQ(loaded.GetDelay(), 150);
    EXPECT_EQ(copy->GetMusicData(1)->GetBand(5)->GetGainCode(), 260);
    EXPECT_EQ(copy->GetMicData(0)->GetLevel(), 3);
    EXPECT_EQ(copy->GetEffectData()->GetBalance(), 120);
    EXPECT_EQ(copy->GetEffectData()->GetLevelE(), 50);
    EXPECT_EQ(copy->GetOutData(2)->IsMuted(), 1);
    EXPECT_EQ(copy->GetOutData(3)->GetInLOff(), 1);
    EXPECT_EQ(copy->GetOutData(3)->GetBand(31)->GetFrequency(), 80);
}

TEST_F(ArchiveTest, ALoadThatDoesNotFitOrIsUnsoundChangesNothing) {
    CFilter source;
    source.SetGainCode(260);
    std::vector<std::uint8_t> bytes = Stored(source);

    CFilter target;
    EXPECT_FALSE(Load(target, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)));
    EXPECT_EQ(target.GetGainCode(), 200);

    // The gain is the double at byte 12.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(bytes.data() + 12, &nan, sizeof nan);
    EXPECT_FALSE(Load(target, bytes));
    EXPECT_EQ(target.IsBandBypassed(), 1);
    const double loud = 40.0;
    std::memcpy(bytes.data() + 12, &loud, sizeof loud);
    EXPECT_FALSE(Load(target, bytes));
    EXPECT_EQ(target.GetGainCode(), 200);

    // A channel cut short keeps its own values.
    CMusic_InData& music = *model->GetMusicData(0);
    music.SetDelay(42);
    std::vector<std::uint8_t> channel = Stored(music);
    channel.resize(10);
    CMusic_InData other;
    EXPECT_FALSE(Load(other, channel));
    EXPECT_EQ(other.GetDelay(), 0);
}
