#include <gtest/gtest.h>

#include <thread>

#include "model/TextFormat.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "preset_fixture.h"

namespace {

class InputChannelsTest : public PresetTest {
protected:
    void TearDown() override {
        g_bChinese = 0;
        PresetTest::TearDown();
    }
};

// An Ask that notes whether another thread could take the model mutex while
// the box was up.
class LockProbeAsk final : public Ask {
public:
    LockProbeAsk() { Install(this); }
    ~LockProbeAsk() override { Install(nullptr); }
    int MessageBox(std::string_view, unsigned type, int) override {
        std::thread([this] {
            if (g_ModelMutex.try_lock()) {
                g_ModelMutex.unlock();
                ++freeBoxes;
            }
        }).join();
        ++boxes;
        return DefaultAnswer(type);
    }
    int boxes = 0;
    int freeBoxes = 0;
};

}  // namespace

TEST_F(InputChannelsTest, MusicInputDefaultsTextsAndLevelGroup) {
    CMusic_InData& music = *model->GetMusicData(1);
    EXPECT_EQ(music.GetOn(), 1);
    EXPECT_EQ(music.GetEqMode(), 1);
    EXPECT_EQ(music.GetThreshold(), 40);
    EXPECT_EQ(music.GetBandCount(), 31);
    EXPECT_EQ(music.FormatGain(), "0.0dB");
    EXPECT_EQ(model->GetMusicData(0)->FormatGain(), "-15.0dB");
    EXPECT_EQ(music.FormatThreshold(), "-80.0dBu");
    music.SetThreshold(0);
    EXPECT_EQ(music.FormatThreshold(), "OFF");
    music.SetThreshold(120);
    EXPECT_EQ(music.FormatThreshold(), "0.0dBu");

    music.SetOn(0);
    music.SetGain(321);
    EXPECT_EQ(music.WriteLevelGroup(false), nullptr);
    const auto rec = MusicRecordOf(g_LiveImage, 1);
    EXPECT_EQ(rec[MusicRecord::kOn], 0);
    EXPECT_EQ(rec[MusicRecord::kEqMode], 1);
    EXPECT_EQ(GetWord(rec, MusicRecord::kGain), 321);
    EXPECT_NE(music.WriteBand(3, 3), nullptr);
}

TEST_F(InputChannelsTest, MusicEqModeAndBypassLeaveTheCrossoversAlone) {
    CMusic_InData& music = *model->GetMusicData(0);
    music.GetBand(4)->SetGainCode(260);  // one band no longer bypassed
    music.SetEqMode(1);
    EXPECT_EQ(music.GetBand(30)->GetGeqMode(), 1);
    EXPECT_EQ(music.GetHPF()->GetGeqMode(), 0);
    music.SetEqMode(0);
    EXPECT_EQ(music.GetBand(0)->GetGeqMode(), 0);

    EXPECT_EQ(music.UpdateAllBypassed(), 0);
    music.SetAllBandsBypass(1);
    EXPECT_EQ(music.UpdateAllBypassed(), 1);
    EXPECT_EQ(music.GetHPF()->IsChannelBypassed(), 0);
    music.SetAllBandsBypass(0);
    EXPECT_EQ(music.UpdateAllBypassed(), 0);
    EXPECT_EQ(music.GetBand(4)->IsBypassed(), 0);
    EXPECT_EQ(music.GetBand(5)->IsBypassed(), 1);
}

TEST_F(InputChannelsTest, MicrophoneRecordAndTexts) {
    CMIC_InData& mic = *model->GetMicData(0);
    EXPECT_EQ(mic.FormatLevel(), " OFF ");
    EXPECT_EQ(mic.FormatGain(), "-20.0dB");
    EXPECT_EQ(mic.FormatOn(), "On");

    std::array<std::uint8_t, MicRecord::kSize> rec{};
    rec[MicRecord::kLevel] = 3;
    SetWord(rec, MicRecord::kGain, 0);
    SetWord(rec, MicRecord::kParamWord, 777);
    rec[MicRecord::kParamByte] = 5;
    rec[MicRecord::kParamByte + 1] = 6;
    const std::string full = "ABCDEFGH";  // fills the field: no terminator
    std::copy(full.begin(), full.end(), rec.begin() + MicRecord::kName);
    mic.LoadRecord(rec);
    EXPECT_EQ(mic.GetName(), full);
    EXPECT_EQ(mic.GetEffectiveGain(), 0);
    EXPECT_EQ(mic.FormatLevel(), " 3Level");
    g_bChinese = 1;
    EXPECT_EQ(mic.FormatLevel(), " 3级");

    // The 8-character name does not fit the record: the old bytes stay, and
    // the box is shown without the model mutex held.
    const auto live = MicRecordOf(g_LiveImage);
    live[MicRecord::kName] = 'Z';
    LockProbeAsk ask;
    mic.WriteDeviceImage();
    EXPECT_EQ(ask.boxes, 1);
    EXPECT_EQ(ask.freeBoxes, 1);
    EXPECT_EQ(live[MicRecord::kName], 'Z');
    EXPECT_EQ(GetWord(live, MicRecord::kGain), 0);
    EXPECT_EQ(GetWord(live, MicRecord::kParamWord), 777);
    EXPECT_EQ(live[MicRecord::kParamByte], 5);
    EXPECT_EQ(live[MicRecord::kParamByte + 1], 6);
}

TEST_F(InputChannelsTest, EffectBlockTexts) {
    CEffect_Data& effect = *model->GetEffectData();
    const std::vector<std::string> texts = {effect.FormatBalance(), effect.FormatDelay(),
                                            effect.FormatLevelA(),  effect.FormatValueA(),
                                            effect.FormatLevelC(),  effect.FormatTime(),
                                            effect.FormatLevelD(),  effect.FormatValueB(),
                                            effect.FormatLevelB(),  effect.FormatPreDelay()};
    EXPECT_EQ(texts, (std::vector<std::string>{"R_80%", "168ms", "68%", "0", "50%", "1.8s", "50%",
                                               "0", "40%", "0ms"}));

    const std::vector<std::pair<int, std::string>> balances = {
        {0, "R_100%"}, {100, "OFF"}, {101, "L_1%"}, {195, "L_95%"}, {196, ""}};
    std::array<std::uint8_t, EffectRecord::kSize> rec{};
    const std::string name = "  Room ";
    std::copy(name.begin(), name.end(), rec.begin() + EffectRecord::kName);
    for (const auto& [value, text] : balances) {
        rec[128] = static_cast<std::uint8_t>(value);
        effect.LoadRecord(rec);
        EXPECT_EQ(effect.FormatBalance(), text);
    }
    EXPECT_EQ(effect.GetName(), "Room");
}

TEST_F(InputChannelsTest, MusicDynamicsSettersMarkTheirGroupAndReachTheRecord) {
    struct Case {
        const char* name;
        void (CMusic_InData::*set)(int);
        int (CMusic_InData::*get)() const;
        int initial;
        int value;
        std::size_t at;
        bool word;
    };
    const Case cases[] = {
        {"word", &CMusic_InData::SetDynamicsLevel, &CMusic_InData::GetDynamicsLevel, 500, 0x1234,
         MusicRecord::kParamWord, true},
        {"byte 1", &CMusic_InData::SetDynamicsByte1, &CMusic_InData::GetDynamicsByte1, 0, 0xAB,
         MusicRecord::kParamByte1, false},
        {"byte 2", &CMusic_InData::SetDynamicsByte2, &CMusic_InData::GetDynamicsByte2, 0, 0x5C,
         MusicRecord::kParamByte2, false},
    };
    CMusic_InData& music = *model->GetMusicData(2);
    const auto rec = MusicRecordOf(g_LiveImage, 2);
    EXPECT_EQ(music.FormatDynamicsLevel(), "20.0");
    EXPECT_EQ(music.GetDynamicsGroupCode(), 34);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((music.*c.get)(), c.initial);
        // Not in step: stored, nothing marked.
        g_bDeviceSynced = 0;
        (music.*c.set)(c.value);
        EXPECT_EQ((music.*c.get)(), c.value);
        EXPECT_EQ(music.GetDynamicsChanged(), 0);
        // In step: the same value marks the dynamics group and no other.
        g_bDeviceSynced = 1;
        (music.*c.set)(c.value);
        EXPECT_EQ(music.GetDynamicsChanged(), 1);
        EXPECT_EQ(music.GetLevelChanged(), 0);
        EXPECT_EQ(music.GetThresholdChanged(), 0);
        EXPECT_EQ(music.GetNameChanged(), 0);
        // The poller leaves it to a whole-record write.
        EXPECT_EQ(Describe(Poll()), "idle");
        music.SetAllChanged(0);
        EXPECT_EQ(music.GetDynamicsChanged(), 0);

        const auto packet = music.WriteDynamicsGroup(true);
        ASSERT_NE(packet, nullptr);
        const auto frame = DeviceFrame::Decode(packet->GetData());
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(Describe(*frame), "3/2/34");
        EXPECT_EQ(c.word ? GetWord(rec, c.at) : rec[c.at], c.value);
        const std::size_t inGroup = c.at - MusicRecord::kParamWord;
        EXPECT_EQ(frame->payload[inGroup], c.value & 0xFF);
    }
    EXPECT_EQ(music.FormatDynamicsLevel(), FormatText("%0.1f", 0x1234 * 0.1 - 30.0));
    music.SetDynamicsLevel(0);
    EXPECT_EQ(music.FormatDynamicsLevel(), "-30.0");
}
