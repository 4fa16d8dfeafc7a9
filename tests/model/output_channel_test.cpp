/*
 * Exercises CKTV_OutData, the model of one output channel, through the PresetTest fixture's Out(n)
 * and Drain(). Once g_bDeviceSynced is set, setters mark groups, and Drain returns them as
 * "4/output/group" texts. Group 31 is level, 33 and 34 the two mix halves, 35 the limiter, 36 the
 * name and 32 the crossover, and an EQ band appears as its band index. Outputs sharing a
 * g_nLinkGroup value take some changes from each other. The tests pin down which values propagate,
 * which setters mark, what the Format texts read and what copies carry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/TextTable.h"
#include "preset_fixture.h"

namespace {

class OutputChannelTest : public PresetTest {};

}  // namespace

// Outputs 0 and 1 share link group 40, and output 2 is in group 20. Delay, polarity and on land in
// the level group, mix in 1 in group 33, attack in the limiter group and the band gain under its
// band index, all for output 0 alone.
TEST_F(OutputChannelTest, OnlyGainAndEqModeReachTheLinkGroup) {
    g_nLinkGroup[0] = 40;
    g_nLinkGroup[1] = 40;
    g_nLinkGroup[2] = 20;
    const int mix1 = Out(1).GetMixIn1();
    g_bDeviceSynced = 1;
    Out(0).SetDelay(50);
    Out(0).SetPhase(1);
    Out(0).SetOn(0);
    Out(0).SetMixIn1(7);
    Out(0).SetAttack(99);
    Out(0).GetBand(3)->SetGainCode(300);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"4/0/31", "4/0/35", "4/0/33", "4/0/3"}));

    // Only gain and EQ mode copy to output 1, with band 30's GEQ mode following. Output 2 keeps
    // the preset gain 600 and mode 0, and both linked outputs mark their level group.
    Out(0).SetGain(300);
    Out(0).SetEqMode(1);
    EXPECT_EQ(Out(1).GetGain(), 300);
    EXPECT_EQ(Out(1).GetEqMode(), 1);
    EXPECT_EQ(Out(1).GetBand(30)->GetGeqMode(), 1);
    EXPECT_EQ(Out(1).GetDelay(), 0);
    EXPECT_EQ(Out(1).GetPhase(), 0);
    EXPECT_EQ(Out(1).GetOn(), 1);
    EXPECT_EQ(Out(1).GetMixIn1(), mix1);
    EXPECT_EQ(Out(2).GetGain(), 600);
    EXPECT_EQ(Out(2).GetEqMode(), 0);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"4/0/31", "4/1/31"}));
    // The linked output's own level group goes out with its own delay and on.
    EXPECT_EQ(GetWord(OutRecordOf(g_LiveImage, 1), OutRecord::kGain), 300);
    EXPECT_EQ(GetByte(OutRecordOf(g_LiveImage, 1), OutRecord::kOn), 1);
}

// A setter given the value the output holds: the mix and limiter setters
// mark only a change; the level and name setters mark their group all the
// same, so a repeated gain also reaches a link partner that holds another.
TEST_F(OutputChannelTest, ARepeatedValueMarksOnlyWhereTheSetterAlwaysMarks) {
    struct Row {
        const char* name;
        std::function<void(CKTV_OutData&)> repeat;
        std::vector<std::string> sent;
    };
    using O = CKTV_OutData;
    const std::vector<Row> rows = {
        {"mix 1..8", [](O& o) { o.SetMixIn3(o.GetMixIn3()); }, {}},
        {"mix 9..16", [](O& o) { o.SetMixIn14(o.GetMixIn14()); }, {}},
        {"threshold", [](O& o) { o.SetLimitThreshold(o.GetLimitThreshold()); }, {}},
        {"attack", [](O& o) { o.SetAttack(o.GetAttack()); }, {}},
        {"release", [](O& o) { o.SetRelease(o.GetRelease()); }, {}},
        {"name", [](O& o) { o.SetName(o.GetName()); }, {"4/5/36"}},
        {"gain", [](O& o) { o.SetGain(o.GetGain()); }, {"4/5/31"}},
        {"EQ mode", [](O& o) { o.SetEqMode(o.GetEqMode()); }, {"4/5/31"}},
        {"delay", [](O& o) { o.SetDelay(o.GetDelay()); }, {"4/5/31"}},
        {"on", [](O& o) { o.SetOn(o.GetOn()); }, {"4/5/31"}},
        {"polarity", [](O& o) { o.SetPhase(o.GetPhase()); }, {"4/5/31"}},
    };
    // Each row calls a setter with the value the output already holds and checks what gets marked.
    g_bDeviceSynced = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.repeat(Out(5));
        EXPECT_EQ(Drain(), row.sent);
    }

    // Output 6 gets another gain and then joins output 5's group. Repeating output 5's gain still
    // marks, so 5's gain copies to 6 and both level groups are marked.
    Out(6).SetGain(200);
    Drain();
    g_nLinkGroup[6] = g_nLinkGroup[5].load();
    Out(5).SetGain(Out(5).GetGain());
    EXPECT_EQ(Out(6).GetGain(), Out(5).GetGain());
    EXPECT_EQ(Drain(), (std::vector<std::string>{"4/5/31", "4/6/31"}));
}

TEST_F(OutputChannelTest, ASpeakerPositionBringsItsCrossover) {
    struct Case {
        int code, highPass, lowPass, dragMode;
    };
    const std::vector<Case> cases = {
        {0, 20, 20000, 12}, {1, 3400, 20000, 11}, {19, 3400, 20000, 11}, {2, 600, 1900, 12},
        {9, 70, 320, 12},   {26, 600, 20000, 12}, {30, 70, 1900, 12},    {18, 70, 20000, 12},
        {24, 30, 50, 12},   {22, 30, 50, 12},
    };
    // Each position code sets both crossover frequencies, a Bessel family, slope 1 and the
    // high-pass drag mode. In these cases the drag mode is 11 for codes 1 and 19 and 12 otherwise,
    // and codes 22 and 24 give the same pair.
    g_bDeviceSynced = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Out(7).SetSpeakerPos(c.code);
        const CFilter& hp = *Out(7).GetHPF();
        const CFilter& lp = *Out(7).GetLPF();
        EXPECT_EQ(Out(7).GetSpeakerPos(), c.code);
        EXPECT_EQ(hp.GetFrequency(), c.highPass);
        EXPECT_EQ(lp.GetFrequency(), c.lowPass);
        EXPECT_EQ(hp.GetDragMode(), c.dragMode);
        for (const CFilter* f : {&hp, &lp}) {
            EXPECT_EQ(f->GetFamily(), kFamilyBessel);
            EXPECT_EQ(f->GetSlope(), 1);
        }
        // The crossover is marked; the position itself waits for the level group.
        EXPECT_EQ(Drain(), std::vector<std::string>{"4/7/32"});
    }
}

TEST_F(OutputChannelTest, AMutedOutputWritesGainZero) {
    // A gain of 0 counts as muted, and the text shows -60.0dB.
    Out(3).SetGain(0);
    EXPECT_EQ(Out(3).IsMuted(), 1);
    EXPECT_EQ(Out(3).GetEffectiveGain(), 0);
    EXPECT_EQ(Out(3).FormatGain(), "-60.0dB");
    // The live image is set to 600 first so the write of 0 can be seen. WriteLevelGroup(false)
    // returns no packet but still updates the image.
    SetWord(OutRecordOf(g_LiveImage, 3), OutRecord::kGain, 600);
    EXPECT_EQ(Out(3).WriteLevelGroup(false), nullptr);
    EXPECT_EQ(GetWord(OutRecordOf(g_LiveImage, 3), OutRecord::kGain), 0);
    // -14.5 equals (455 − 600) / 10.
    Out(3).SetGain(455);
    EXPECT_EQ(Out(3).FormatGain(), "-14.5dB");
}

TEST_F(OutputChannelTest, ParameterTableTexts) {
    CKTV_OutData& o = Out(0);
    struct Case {
        std::function<void()> set;
        std::function<std::string()> text;
        const char* expected;
    };
    // The cases run in order on output 0 and share its state, so a case without a setter reads
    // what earlier cases left, including the language flag. Delay 100 is 100 / 48 = 2.0833 ms,
    // shown to three places. Attack 6 still reads tenths, while attack 7 reads whole milliseconds.
    // Release 6 lies past the named texts and reads empty.
    const std::vector<Case> cases = {
        // Delay in its 1/48 ms steps.
        {[&] { o.SetDelay(0); }, [&] { return o.FormatDelay(); }, "0.000ms"},
        {[&] { o.SetDelay(48); }, [&] { return o.FormatDelay(); }, "1.000ms"},
        {[&] { o.SetDelay(100); }, [&] { return o.FormatDelay(); }, "2.083ms"},
        {[&] { o.SetDelay(960); }, [&] { return o.FormatDelay(); }, "20.000ms"},
        {[&] { o.SetAttack(0); }, [&] { return o.FormatAttack(); }, "0.3ms"},
        {[&] { o.SetAttack(6); }, [&] { return o.FormatAttack(); }, "0.9ms"},
        {[&] { o.SetAttack(7); }, [&] { return o.FormatAttack(); }, "1ms"},
        {[&] { o.SetRelease(0); }, [&] { return o.FormatRelease(); }, "Atk * 2"},
        {[&] { o.SetRelease(5); }, [&] { return o.FormatRelease(); }, "Atk * 32"},
        {[&] { o.SetRelease(6); }, [&] { return o.FormatRelease(); }, ""},
        {[&] { o.SetLimitThreshold(420); }, [&] { return o.FormatThreshold(); }, "12.0dBu"},
        {[&] { o.SetPhase(1); }, [&] { return o.FormatPhase(); }, "Pol-"},
        {[&] { g_bChinese = 1; }, [&] { return o.FormatPhase(); }, "反相"},
        {[&] { g_bChinese = 0; }, [&] { return o.FormatOn(); }, "On"},
        // Output 1 carries the legacy IN L source switched on.
        {[] {}, [&] { return o.FormatInL(); }, "1%"},
        {[] {}, [&] { return o.FormatInR(); }, "0%"},
        {[&] { o.SetInROff(0); }, [&] { return o.FormatInR(); }, "1%"},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(c.text(), c.expected);
    }
}

TEST_F(OutputChannelTest, WholeChannelWriteLeavesPendingChangesPending) {
    // WriteDeviceImage puts the on switch into the live image, yet the level, mix 9..16 and band 1
    // marks stay queued for Drain.
    g_bDeviceSynced = 1;
    Out(4).SetOn(0);
    Out(4).SetMixIn9(1);
    Out(4).GetBand(1)->SetGainCode(222);
    Out(4).WriteDeviceImage();
    EXPECT_EQ(GetByte(OutRecordOf(g_LiveImage, 4), OutRecord::kOn), 0);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"4/4/31", "4/4/34", "4/4/1"}));
}

TEST_F(OutputChannelTest, SettingsCopiesAndDirectCrossoverSendsMarkNothing) {
    g_bDeviceSynced = 1;
    // The record is built by hand, with a frequency word plus family and slope bytes for each
    // filter.
    std::array<std::uint8_t, XoverRecord::kSize> xover{};
    SetWord(xover, XoverRecord::kHighPassFreq, 150);
    xover[XoverRecord::kHighPassFamily] = 0;
    xover[XoverRecord::kHighPassSlope] = 3;
    SetWord(xover, XoverRecord::kLowPassFreq, 9000);
    xover[XoverRecord::kLowPassFamily] = 1;
    xover[XoverRecord::kLowPassSlope] = 8;
    // SetSpeakerPosXover stores the record as given. SendCrossoverNow returns output 5's crossover
    // packet at once instead of marking it.
    Out(5).SetSpeakerPosXover(21, xover);
    EXPECT_EQ(Out(5).GetCrossover(), xover);
    const auto packet = Out(5).SendCrossoverNow();
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(Describe(*DeviceFrame::Decode(packet->GetData())), "4/5/32");

    // Copying settings brings the crossover along, and neither path leaves anything to drain.
    Out(6).CopySettingsFrom(Out(5));
    EXPECT_EQ(Out(6).GetCrossover(), xover);
    EXPECT_EQ(Drain(), std::vector<std::string>{});
}

TEST_F(OutputChannelTest, MuteAndThePositionThatAlwaysMarks) {
    // Not in step, the position setter still marks the level group.
    Out(4).SetSpeakerPosAndMark(19);
    EXPECT_EQ(Out(4).GetSpeakerPos(), 19);
    EXPECT_EQ(Out(4).IsLevelChanged(), 1);
    EXPECT_EQ(Out(4).GetHPF()->GetFrequency(), 20);  // no crossover applied
    // The mark is cleared so the mute below starts with nothing pending.
    Out(4).SetLevelChanged(0);

    g_bDeviceSynced = 1;
    // Mute keeps the stored gain at 600 but writes 0 to the live image and marks the level group.
    Out(4).SetMute(1);
    EXPECT_EQ(Out(4).GetGain(), 600);
    EXPECT_EQ(Out(4).GetEffectiveGain(), 0);
    EXPECT_EQ(Drain(), std::vector<std::string>{"4/4/31"});
    EXPECT_EQ(GetWord(OutRecordOf(g_LiveImage, 4), OutRecord::kGain), 0);
    Out(4).SetGain(450);  // any gain but 0 unmutes
    EXPECT_EQ(Out(4).IsMuted(), 0);

    // The group-number bytes are the output's own; the writers use the record's.
    const std::vector<std::pair<int (CKTV_OutData::*)() const, int>> codes = {
        {&CKTV_OutData::GetLevelGroupCode, 31},
        {&CKTV_OutData::GetMixLoGroupCode, 33},
        {&CKTV_OutData::GetMixHiGroupCode, 34},
        {&CKTV_OutData::GetLimiterGroupCode, 35},
        {&CKTV_OutData::GetNameGroupCode, 36}};
    for (const auto& [get, code] : codes) {
        EXPECT_EQ((Out(4).*get)(), code);
    }
    // Only the low byte is kept, so 0x105 reads back as 5, while Drain still reports group 31.
    Out(4).SetLevelGroupCode(0x105);
    EXPECT_EQ(Out(4).GetLevelGroupCode(), 5);
    EXPECT_EQ(Drain(), std::vector<std::string>{"4/4/31"});
}

TEST_F(OutputChannelTest, LegacySourceFieldsTheirTextsAndLinkCopies) {
    struct Case {
        const char* name;
        void (CKTV_OutData::*set)(int);
        int (CKTV_OutData::*get)() const;
    };
    const Case cases[] = {
        {"IN L", &CKTV_OutData::SetInLLevel, &CKTV_OutData::GetInLLevel},
        {"IN R", &CKTV_OutData::SetInRLevel, &CKTV_OutData::GetInRLevel},
        {"level 1", &CKTV_OutData::SetLevel1, &CKTV_OutData::GetLevel1},
        {"level 2", &CKTV_OutData::SetLevel2, &CKTV_OutData::GetLevel2},
        {"level 3", &CKTV_OutData::SetLevel3, &CKTV_OutData::GetLevel3},
        {"level 1 off", &CKTV_OutData::SetLevel1Off, &CKTV_OutData::GetLevel1Off},
        {"level 2 off", &CKTV_OutData::SetLevel2Off, &CKTV_OutData::GetLevel2Off},
        {"level 3 off", &CKTV_OutData::SetLevel3Off, &CKTV_OutData::GetLevel3Off},
    };
    // The fields get 21 to 28 in table order, so a crossed getter would show.
    g_bDeviceSynced = 1;
    int value = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (Out(7).*c.set)(++value);
        EXPECT_EQ((Out(7).*c.get)(), value);
    }
    // Never sent.
    EXPECT_EQ(Drain(), std::vector<std::string>{});

    // Output 7 is past the outputs whose index switches a source on.
    EXPECT_EQ(Out(7).FormatInLSwitch(), "OFF");
    EXPECT_EQ(Out(0).FormatInLSwitch(), "ON");
    EXPECT_EQ(Out(1).FormatInRSwitch(), "ON");
    // Level 1 and level 2 hold 23 and 24 from the loop and read as plain percentages.
    EXPECT_EQ(Out(7).FormatLevel1(), "23%");
    EXPECT_EQ(Out(7).FormatLevel2(), "24%");
    EXPECT_EQ(Out(7).FormatBalance(), "L50% R50%");
    // Switch 0 reads OFF and 4 reads On, while 5 has no text and gives an empty string.
    const std::vector<std::string> switches = {Out(7).FormatSwitch(0), Out(7).FormatSwitch(4),
                                               Out(7).FormatSwitch(5)};
    EXPECT_EQ(switches, (std::vector<std::string>{"OFF", "On", ""}));

    // IN L, IN R and level 3 go to the link group; the others stay.
    g_nLinkGroup[7] = 50;
    g_nLinkGroup[8] = 50;
    Out(7).PropagateLegacy();
    EXPECT_EQ(Out(8).GetInLLevel(), 21);
    EXPECT_EQ(Out(8).GetInRLevel(), 22);
    EXPECT_EQ(Out(8).GetLevel3(), 25);
    EXPECT_EQ(Out(8).GetLevel3Off(), 28);
    EXPECT_EQ(Out(8).GetLevel1(), 50);
}

TEST_F(OutputChannelTest, LimiterLinkCopyMixRecordsAndWholeCopy) {
    // Outputs 9 and 10 share a group and output 11 is outside it, so 11 keeps the preset threshold
    // 420.
    g_nLinkGroup[9] = 60;
    g_nLinkGroup[10] = 60;
    g_bDeviceSynced = 1;
    const GroupBytes spare = {1, 2, 3, 4, 5, 6, 7, 8};
    Out(9).SetSpare(spare);
    Out(9).SetLimitThreshold(300);
    Out(9).SetAttack(7);
    Out(9).SetRelease(3);
    // Marks from the setters are cleared so only the copy's marks remain.
    Drain();
    // The copy takes threshold, attack, release and the spare bytes, and marks only the receiving
    // output's limiter group.
    Out(9).CopyLimiterToLinked();
    EXPECT_EQ(Out(10).GetLimitThreshold(), 300);
    EXPECT_EQ(Out(10).GetAttack(), 7);
    EXPECT_EQ(Out(10).GetRelease(), 3);
    EXPECT_EQ(Out(10).GetSpare(), spare);
    EXPECT_EQ(Out(11).GetLimitThreshold(), 420);
    EXPECT_EQ(Drain(), std::vector<std::string>{"4/10/35"});

    // Source s gets 3·s, so the low record holds sources 1..8 and the high record holds 9..16, in
    // order.
    for (int source = 1; source <= 16; ++source) {
        Out(9).SetMixIn(source, source * 3);
    }
    GroupBytes low{}, high{};
    Out(9).GetMixLoRecord(low);
    Out(9).GetMixHiRecord(high);
    EXPECT_EQ(low, (GroupBytes{3, 6, 9, 12, 15, 18, 21, 24}));
    EXPECT_EQ(high, (GroupBytes{27, 30, 33, 36, 39, 42, 45, 48}));

    // A whole copy takes the mix of sources 1..6 only, and marks nothing.
    Drain();
    Out(9).SetName("Door");
    Out(9).SetMute(1);
    Out(9).GetBand(12)->SetGainCode(150);
    Drain();
    // Output 3's mix in 7 is read first to show the whole copy leaves it alone.
    const int mix7 = Out(3).GetMixIn7();
    Out(3).CopyFrom(Out(9));
    EXPECT_EQ(Out(3).GetName(), "Door");
    EXPECT_EQ(Out(3).IsMuted(), 1);
    EXPECT_EQ(Out(3).GetLimitThreshold(), 300);
    EXPECT_EQ(Out(3).GetBand(12)->GetGainCode(), 150);
    EXPECT_EQ(Out(3).GetMixIn6(), 18);
    EXPECT_EQ(Out(3).GetMixIn7(), mix7);
    EXPECT_EQ(Drain(), std::vector<std::string>{});
}
