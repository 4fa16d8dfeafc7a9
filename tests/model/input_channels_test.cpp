/*
 * Tests the three input channel models (music inputs, the microphone and the effect block) on the
 * PresetTest fixture. They cover default values and their texts, and group change marks driven by
 * g_bDeviceSynced. They also cover the group writers that fill the live image and return packets,
 * record loading, copying, and bypass of all bands. Packets are decoded into DeviceFrame and
 * checked through Describe, whose text reads type/index/group. LockProbeAsk takes the place of the
 * message box to see whether the model mutex is free while the box is up.
 */
#include <gtest/gtest.h>

#include <thread>

#include "model/TextFormat.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "preset_fixture.h"

namespace {

class InputChannelsTest : public PresetTest {
protected:
    // Restores English texts before the base fixture tears down.
    void TearDown() override {
        g_bChinese = 0;
        PresetTest::TearDown();
    }

    // The decoded frame of a packet a writer returned.
    static DeviceFrame Frame(const std::unique_ptr<CSendData>& packet) {
        EXPECT_NE(packet, nullptr);
        auto frame = packet ? DeviceFrame::Decode(packet->GetData()) : std::nullopt;
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(DeviceFrame{});
    }
};

// An Ask that notes whether another thread could take the model mutex while
// the box was up.
class LockProbeAsk final : public Ask {
public:
    // Registers itself through Install on construction and clears it with nullptr on destruction.
    LockProbeAsk() { Install(this); }
    ~LockProbeAsk() override { Install(nullptr); }
    int MessageBox(std::string_view, unsigned type, int) override {
        // The probe runs on its own thread because calling try_lock on a std::mutex from the
        // thread that holds it is undefined. Joining before counting makes the result ready when
        // the box returns.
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

// Threshold codes read as dBu offset by 120: 40 is -80.0 dBu, 120 is 0.0 dBu, and 0 means OFF.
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
    // With false, the writer updates the live record but returns no packet.
    EXPECT_EQ(music.WriteLevelGroup(false), nullptr);
    const auto rec = MusicRecordOf(g_LiveImage, 1);
    EXPECT_EQ(rec[MusicRecord::kOn], 0);
    EXPECT_EQ(rec[MusicRecord::kEqMode], 1);
    EXPECT_EQ(GetWord(rec, MusicRecord::kGain), 321);
    EXPECT_NE(music.WriteBand(3, 3), nullptr);
}

// EQ mode reaches the 31 bands but not the high-pass crossover, and the all-bands bypass leaves
// the crossover's channel bypass alone. Turning the bypass off restores each band's own state:
// band 4 has gain and comes back, while band 5 is at 0 dB and stays bypassed.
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
    // The name is refused, but the gain and dynamics fields are still written. The probe expects
    // the model mutex to be free while the box is up.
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

    // Codes 0..99 read as R_ with 100 minus the code, 100 is OFF, 101..195 read as L_ with the
    // code minus 100, and 196 has no text.
    const std::vector<std::pair<int, std::string>> balances = {
        {0, "R_100%"}, {100, "OFF"}, {101, "L_1%"}, {195, "L_95%"}, {196, ""}};
    std::array<std::uint8_t, EffectRecord::kSize> rec{};
    // Leading and trailing spaces are trimmed from the loaded name.
    const std::string name = "  Room ";
    std::copy(name.begin(), name.end(), rec.begin() + EffectRecord::kName);
    for (const auto& [value, text] : balances) {
        rec[128] = static_cast<std::uint8_t>(value);
        effect.LoadRecord(rec);
        EXPECT_EQ(effect.FormatBalance(), text);
    }
    EXPECT_EQ(effect.GetName(), "Room");
}

// The dynamics level is a word of tenths above -30: the default 500 reads 20.0, and 0x1234 (4660)
// reads 436.0. Each setter stores without marking while unsynced. Repeating the same value while
// synced marks the dynamics group alone, so the mark does not wait for a change of value.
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
        // Clears the mark so that the explicit group write below is what the test checks.
        music.SetAllChanged(0);
        EXPECT_EQ(music.GetDynamicsChanged(), 0);

        const DeviceFrame frame = Frame(music.WriteDynamicsGroup(true));
        EXPECT_EQ(Describe(frame), "3/2/34");
        EXPECT_EQ(c.word ? GetWord(rec, c.at) : rec[c.at], c.value);
        // The frame payload starts at the dynamics word, so the payload index is the record offset
        // minus kParamWord; only the low byte is compared.
        EXPECT_EQ(frame.payload.at(c.at - MusicRecord::kParamWord), c.value & 0xFF);
    }
    EXPECT_EQ(music.FormatDynamicsLevel(), FormatText("%0.1f", 0x1234 * 0.1 - 30.0));
    music.SetDynamicsLevel(0);
    EXPECT_EQ(music.FormatDynamicsLevel(), "-30.0");
}

TEST_F(InputChannelsTest, MusicNameGroupRecordPacketCopyAndTexts) {
    CMusic_InData& music = *model->GetMusicData(3);
    const auto rec = MusicRecordOf(g_LiveImage, 3);
    g_bDeviceSynced = 1;
    music.SetName("Bass");
    music.SetPhase(1);
    EXPECT_EQ(music.GetNameChanged(), 1);
    EXPECT_EQ(music.GetLevelChanged(), 1);
    EXPECT_EQ(music.FormatPhase(), "Pol-");
    g_bChinese = 1;
    EXPECT_EQ(music.FormatPhase(), "反相");
    // Delay codes up to 100 count tenths of a ms, and each code above 100 adds 1 ms, so 150 is 10
    // + 50 = 60.0 ms.
    const std::vector<std::pair<int, std::string>> delays = {
        {99, "9.9ms"}, {100, "10.0ms"}, {150, "60.0ms"}};
    for (const auto& [code, text] : delays) {
        music.SetDelay(code);
        EXPECT_EQ(music.FormatDelay(), text);
    }

    // The name stays at bytes 280..287 whatever group the write carries.
    for (int group : {35, 3}) {
        // The group code changes only the group number in the frame.
        music.SetNameGroupCode(group);
        EXPECT_EQ(Describe(Frame(music.WriteNameGroup(true))), "3/3/" + std::to_string(group));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&rec[MusicRecord::kName])), "Bass");
    }
    const DeviceFrame whole = Frame(music.BuildRecordPacket(0));
    EXPECT_EQ(whole.type, kDataTypeMusic);
    EXPECT_EQ(whole.index, 3);
    EXPECT_EQ(GetWord(whole.payload, MusicRecord::kDelay), 150);

    // A copy takes name, gain, dynamics, on, phase, delay and bands; the EQ
    // mode and the gate stay.
    CMusic_InData& copy = *model->GetMusicData(0);
    music.SetThreshold(7);
    music.SetEqMode(0);
    music.SetDynamicsByte2(9);
    music.GetBand(2)->SetGainCode(260);
    copy.CopyFrom(music);
    EXPECT_EQ(copy.GetName(), "Bass");
    EXPECT_EQ(copy.GetPhase(), 1);
    EXPECT_EQ(copy.GetDelay(), 150);
    EXPECT_EQ(copy.GetDynamicsByte2(), 9);
    EXPECT_EQ(copy.GetEffectiveGain(), 600);
    EXPECT_EQ(copy.GetBand(2)->GetGainCode(), 260);
    EXPECT_EQ(copy.GetEqMode(), 1);
    EXPECT_EQ(copy.GetThreshold(), 40);

    // One band's curve alone, laid out with every other channel's.
    model->LayoutAllCurves({kPlotLeft, kPlotTop, kPlotLeft + 720, kPlotTop + 240});
    music.UpdateBandCurve(2);
    EXPECT_EQ(music.Curve()[136].y, DbToY(music.GetBand(2)->GetResponse()[136], 240) + kPlotTop);
    EXPECT_EQ(model->GetOutData(0)->Curve()[0].x, music.Curve()[0].x);

    // A marked crossover is taken once, one step on.
    music.GetHPF()->SetFrequency(200, 1);
    EXPECT_EQ(music.TakeCrossoverChanged(), 1);
    EXPECT_EQ(music.TakeCrossoverChanged(), 0);
}

// Level, phase, mode, on, delay and gain belong to the level group (frame group 9), the gate to
// group 11 and the dynamics fields to group 12. The crossover writer uses group 10 and the name
// writer group 13. Each setter while synced must mark its own group alone, and its writer must put
// the value's low byte at the listed record offset.
TEST_F(InputChannelsTest, MicrophoneSettersMarkTheirGroupAndWritersCarryTheirCodes) {
    CMIC_InData& mic = *model->GetMicData(0);
    enum Group { kLevel, kThreshold, kDynamics };
    struct Case {
        const char* name;
        void (CMIC_InData::*set)(int);
        int (CMIC_InData::*get)() const;
        int value;
        Group group;
        std::size_t at;  // the record byte the group writer fills
    };
    const Case cases[] = {
        {"level", &CMIC_InData::SetLevel, &CMIC_InData::GetLevel, 4, kLevel, MicRecord::kLevel},
        {"phase", &CMIC_InData::SetPhase, &CMIC_InData::GetPhase, 1, kLevel, MicRecord::kPolarity},
        {"mode", &CMIC_InData::SetMode, &CMIC_InData::GetMode, 2, kLevel, MicRecord::kMode},
        {"on", &CMIC_InData::SetOn, &CMIC_InData::GetOn, 0, kLevel, MicRecord::kOn},
        {"delay", &CMIC_InData::SetDelay, &CMIC_InData::GetDelay, 77, kLevel, MicRecord::kDelay},
        {"gain", &CMIC_InData::SetGain, &CMIC_InData::GetEffectiveGain, 250, kLevel,
         MicRecord::kGain},
        {"gate", &CMIC_InData::SetThreshold, &CMIC_InData::GetThreshold, 60, kThreshold,
         MicRecord::kThreshold},
        {"dynamics word", &CMIC_InData::SetDynamicsLevel, &CMIC_InData::GetDynamicsLevel, 88,
         kDynamics, MicRecord::kParamWord},
        {"dynamics byte 1", &CMIC_InData::SetDynamicsByte1, &CMIC_InData::GetDynamicsByte1, 5,
         kDynamics, MicRecord::kParamByte},
        {"dynamics byte 2", &CMIC_InData::SetDynamicsByte2, &CMIC_InData::GetDynamicsByte2, 6,
         kDynamics, MicRecord::kParamByte + 1},
    };
    const auto rec = MicRecordOf(g_LiveImage);
    g_bDeviceSynced = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so the flags compared below come from this setter alone.
        mic.SetAllChanged(0);
        (mic.*c.set)(c.value);
        EXPECT_EQ((mic.*c.get)(), c.value);
        const std::array<int, 3> flags = {mic.GetLevelChanged(), mic.GetThresholdChanged(),
                                          mic.GetDynamicsChanged()};
        std::array<int, 3> expected{};
        expected[c.group] = 1;
        EXPECT_EQ(flags, expected);
        const std::array<std::unique_ptr<CSendData> (CMIC_InData::*)(bool), 3> writers = {
            &CMIC_InData::WriteLevelGroup, &CMIC_InData::WriteThresholdGroup,
            &CMIC_InData::WriteDynamicsGroup};
        const std::array<const char*, 3> groups = {"1/0/9", "1/0/11", "1/0/12"};
        EXPECT_EQ(Describe(Frame((mic.*writers[c.group])(true))), groups[c.group]);
        EXPECT_EQ(rec[c.at], c.value & 0xFF);
    }
    // Delay 77 reads 7.7 ms, and dynamics level 88 reads 88 * 0.1 - 30 = -21.2.
    EXPECT_EQ(mic.FormatDelay(), "7.7ms");
    EXPECT_EQ(mic.FormatPhase(), "Pol-");
    EXPECT_EQ(mic.FormatDynamicsLevel(), "-21.2");

    // The gain mutes at 0; the mute alone silences the record's gain.
    mic.SetGain(0);
    EXPECT_EQ(mic.GetMute(), 1);
    mic.SetGain(300);
    EXPECT_EQ(mic.GetMute(), 0);
    mic.SetMute(1);
    EXPECT_EQ(mic.GetEffectiveGain(), 0);
    EXPECT_EQ(mic.WriteLevelGroup(false), nullptr);
    EXPECT_EQ(GetWord(rec, MicRecord::kGain), 0);

    // Codes keep their low 8 bits; the crossover's group is fixed.
    mic.SetLevelGroupCode(0x10D);
    EXPECT_EQ(mic.GetLevelGroupCode(), 13);
    EXPECT_EQ(Describe(Frame(mic.WriteCrossoverGroup(true))), "1/0/10");
    mic.SetName("Vox");
    EXPECT_EQ(mic.GetNameChanged(), 1);
    EXPECT_EQ(Describe(Frame(mic.WriteNameGroup(true))), "1/0/13");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&rec[MicRecord::kName])), "Vox");
    EXPECT_EQ(Frame(mic.BuildRecordPacket(0)).type, kDataTypeMic);

    // Bypass of all eleven filters, the crossovers included.
    mic.SetAllBandsBypass(1);
    EXPECT_EQ(mic.UpdateAllBypassed(), 1);
    EXPECT_EQ(mic.GetHPF()->IsChannelBypassed(), 1);
    EXPECT_EQ(mic.GetBandCount(), 11);

    CMIC_InData other;
    other.CopyFrom(mic);
    EXPECT_EQ(other.GetName(), "Vox");
    EXPECT_EQ(other.GetDelay(), 77);
    EXPECT_EQ(other.GetLevel(), 0);  // not copied

    // Single-group loaders read what the record holds.
    std::array<std::uint8_t, kGroupSize> level{};
    level[0] = 2;
    SetWord(level, MicRecord::kGain - MicRecord::kLevel, 0);
    mic.LoadLevelGroup(level);
    EXPECT_EQ(mic.GetLevel(), 2);
    EXPECT_EQ(mic.GetMute(), 1);
    std::array<std::uint8_t, kGroupSize> dynamics{};
    SetWord(dynamics, 0, 1234);
    dynamics[3] = 8;
    mic.LoadDynamicsGroup(dynamics);
    EXPECT_EQ(mic.GetDynamicsLevel(), 1234);
    EXPECT_EQ(mic.GetDynamicsByte2(), 8);
}

// Group A covers record bytes 128..134 and writes as frame group 9, and group B covers bytes
// 136..143 as group 10. Values count up from 12, so level E gets 21 and reads 21%. The bytes no
// setter owns must stay 0.
TEST_F(InputChannelsTest, EffectSettersMarkTheirGroupAndWritersFillTheirBytes) {
    CEffect_Data& effect = *model->GetEffectData();
    struct Case {
        const char* name;
        void (CEffect_Data::*set)(int);
        int (CEffect_Data::*get)() const;
        bool groupA;
        std::size_t at;
    };
    const Case cases[] = {
        {"balance", &CEffect_Data::SetBalance, &CEffect_Data::GetBalance, true, 128},
        {"delay", &CEffect_Data::SetDelay, &CEffect_Data::GetDelay, true, 129},
        {"level C", &CEffect_Data::SetLevelC, &CEffect_Data::GetLevelC, true, 130},
        {"level A", &CEffect_Data::SetLevelA, &CEffect_Data::GetLevelA, true, 131},
        {"value A", &CEffect_Data::SetValueA, &CEffect_Data::GetValueA, true, 134},
        {"time", &CEffect_Data::SetTime, &CEffect_Data::GetTime, false, 136},
        {"level D", &CEffect_Data::SetLevelD, &CEffect_Data::GetLevelD, false, 137},
        {"value B", &CEffect_Data::SetValueB, &CEffect_Data::GetValueB, false, 138},
        {"level B", &CEffect_Data::SetLevelB, &CEffect_Data::GetLevelB, false, 139},
        {"level E", &CEffect_Data::SetLevelE, &CEffect_Data::GetLevelE, false, 140},
        {"pre-delay", &CEffect_Data::SetPreDelay, &CEffect_Data::GetPreDelay, false, 143},
    };
    const auto rec = EffectRecordOf(g_LiveImage);
    g_bDeviceSynced = 1;
    int value = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effect.SetAllChanged(0);
        (effect.*c.set)(++value);
        EXPECT_EQ((effect.*c.get)(), value);
        EXPECT_EQ(effect.GetChangedA(), c.groupA ? 1 : 0);
        EXPECT_EQ(effect.GetChangedB(), c.groupA ? 0 : 1);
        const DeviceFrame frame =
            Frame(c.groupA ? effect.WriteParamsA(true) : effect.WriteParamsB(true));
        EXPECT_EQ(Describe(frame), c.groupA ? "2/0/9" : "2/0/10");
        EXPECT_EQ(rec[c.at], value);
    }
    EXPECT_EQ(effect.FormatLevelE(), "21%");
    for (std::size_t unused : {132, 133, 135, 141, 142}) {
        EXPECT_EQ(rec[unused], 0);
    }

    effect.SetName("Hall");
    EXPECT_EQ(effect.GetNameChanged(), 1);
    EXPECT_EQ(Describe(Frame(effect.WriteNameGroup(true))), "2/0/11");
    EXPECT_EQ(Describe(Frame(effect.WriteCrossoverGroup(true))), "2/0/8");
    EXPECT_EQ(Describe(Frame(effect.WriteBand(1, 1))), "2/0/1");
    EXPECT_EQ(Frame(effect.BuildRecordPacket(0)).type, kDataTypeEffect);
    // The index keeps its low 8 bits, so 0x100 reads as 0; the flag starts at 1.
    effect.SetIndex(0x100);
    EXPECT_EQ(effect.GetIndex(), 0);
    EXPECT_EQ(effect.GetFlag(), 1);
    effect.SetFlag(0);
    EXPECT_EQ(effect.GetFlag(), 0);
    effect.SetAllBandsBypass(1);
    EXPECT_EQ(effect.UpdateAllBypassed(), 1);
}
