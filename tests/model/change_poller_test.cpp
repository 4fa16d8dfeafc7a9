/*
 * Drives the model's change poller through the fixture's Poll and Drain and checks which device
 * writes pending edits produce, and in what order. A frame is described as "class/channel/group",
 * with 3 for music inputs and 4 for outputs. Group 31 holds the channel settings and lower numbers
 * are single EQ bands. For outputs, 32 is the crossover, 33 and 34 the two mix halves, 35 the
 * limiter and 36 the name; for music inputs, 33 holds the gate threshold. "sys n" frames carry
 * requests and the preset name. Edits mark groups only while g_bDeviceSynced is set, and each poll
 * sends one pending item: requests first, then music inputs, then outputs by index.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "image/TextFields.h"
#include "model/ModelMessages.h"
#include "platform/core/MessageQueue.h"
#include "preset_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class ChangePollerTest : public PresetTest {
protected:
    // The band's frequency word of every write of that band until idle.
    std::vector<int> SentFrequencies(int channel, int group, std::size_t at) {
        std::vector<int> hz;
        // Polls at most 16 times, so a poller that never goes idle still ends the loop. Every
        // write must target the given channel and group, and the word at offset at is the
        // frequency sent.
        for (int i = 0; i < 16; ++i) {
            const DeviceFrame f = Poll();
            if (Describe(f) == "idle") {
                break;
            }
            EXPECT_EQ(f.index, channel);
            EXPECT_EQ(f.group, group);
            hz.push_back(GetWord(f.payload, at));
        }
        return hz;
    }
};

// One edit made in step, plus the descriptions of the frames it must produce, in order.
struct OrderCase {
    const char* name;
    std::function<void(CKTV_Data&)> edit;
    Strings sent;
};

}  // namespace

TEST_F(ChangePollerTest, PendingGroupsGoOutOneByOneInTheFixedOrder) {
    const std::vector<OrderCase> cases = {
        {"outputs in index order, groups in poll order",
         [](CKTV_Data& m) {
             m.GetOutData(3)->SetLimitThreshold(300);
             m.GetOutData(3)->GetBand(5)->SetGainCode(230);
             m.GetOutData(1)->SetGain(300);
         },
         {"4/1/31", "4/3/35", "4/3/5"}},
        {"every group of one output",
         [](CKTV_Data& m) {
             // The edits are made in mixed order but leave in the poller's order for one output:
             // name 36, then 31, 32, 34, 35, 33, then the bands from 0 up.
             CKTV_OutData& o = *m.GetOutData(2);
             o.GetBand(30)->SetGainCode(100);
             o.GetBand(0)->SetGainCode(100);
             o.SetMixIn1(55);
             o.SetAttack(7);
             o.SetMixIn16(55);
             o.GetLPF()->SetFrequency(5000, 1);
             o.SetOn(0);
             o.SetName("x");
         },
         {"4/2/36", "4/2/31", "4/2/32", "4/2/34", "4/2/35", "4/2/33", "4/2/0", "4/2/30"}},
        {"music inputs before outputs",
         [](CKTV_Data& m) {
             m.GetOutData(0)->SetDelay(5);
             m.GetMusicData(2)->GetBand(4)->SetGainCode(250);
             m.GetMusicData(2)->SetThreshold(60);
             m.GetMusicData(1)->SetEqMode(0);
         },
         {"3/1/31", "3/2/33", "3/2/4", "4/0/31"}},
        {"requests first, in their order",
         [](CKTV_Data& m) {
             // With all four requests set, they go out before the output's group: master (sys 5),
             // input (sys 2), preset name (sys 0), then option block (sys 8).
             m.GetOutData(0)->SetPhase(1);
             g_bSendSystem8 = 1;
             g_bSendPresetName = 1;
             g_nFlags[kFlagInputRequest] = 1;
             g_nFlags[kFlagMasterRequest] = 1;
         },
         {"sys 5", "sys 2", "sys 0", "sys 8", "4/0/31"}},
        {"a gain change alone is one write",
         [](CKTV_Data& m) { m.GetOutData(4)->GetBand(7)->SetGainCode(260); },
         {"4/4/7"}},
        {"a mix level set to its value marks nothing, polarity always marks",
         [](CKTV_Data& m) {
             m.GetOutData(0)->SetMixIn12(m.GetOutData(0)->GetMixIn12());
             m.GetOutData(0)->SetPhase(m.GetOutData(0)->GetPhase());
         },
         {"4/0/31"}},
        {"the mic, the effect block and music crossovers are never polled",
         [](CKTV_Data& m) {
             m.GetMicData(0)->GetBand(3)->SetGainCode(300);
             m.GetEffectData()->GetBand(1)->SetGainCode(300);
             m.GetMusicData(0)->GetHPF()->SetFrequency(200, 1);
         },
         {}},
    };
    // Each case calls SetUp and TearDown itself, so it starts from the fixture's state rather than
    // the last case's marks. It is put in step before the edit so the edit marks its groups.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_bDeviceSynced = 1;
        {
            // The edit is made while holding g_ModelMutex. The inner scope releases the lock
            // before Drain polls.
            std::lock_guard lock(g_ModelMutex);
            c.edit(*model);
        }
        EXPECT_EQ(Drain(), c.sent);
        TearDown();
    }
}

TEST_F(ChangePollerTest, AnEqBandJumpReachesTheDeviceInOctaveSteps) {
    struct Case {
        int from, to;
        std::vector<int> sent;
    };
    // A jump of more than an octave goes out one octave per write and ends with the target sent
    // twice. A change within an octave is one write.
    const std::vector<Case> cases = {
        {1000, 8000, {2000, 4000, 8000, 8000}},
        {8000, 1000, {4000, 2000, 1000, 1000}},
        {1000, 1500, {1500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        CFilter& band = *Out(6).GetBand(12);
        band.SetFrequency(c.from, 1);  // not in step: the device frequency follows
        g_bDeviceSynced = 1;
        band.SetFrequency(c.to, 1);
        EXPECT_EQ(SentFrequencies(6, 12, BandRecord::kFrequency), c.sent);
        // Set back out of step so the next case's starting frequency is taken without marking
        // anything.
        g_bDeviceSynced = 0;
    }
}

TEST_F(ChangePollerTest, ACrossoverJumpIsOneWrite) {
    g_bDeviceSynced = 1;
    // A crossover jumps straight to its target in one write, and the live image's crossover word
    // takes the value.
    Out(9).GetHPF()->SetFrequency(20000, 1);
    EXPECT_EQ(SentFrequencies(9, OutRecord::kXoverGroup, XoverRecord::kHighPassFreq),
              std::vector<int>{20000});
    EXPECT_EQ(GetWord(OutRecordOf(g_LiveImage, 9), OutRecord::kXover), 20000);
}

TEST_F(ChangePollerTest, NothingIsMarkedBeforeTheDeviceIsInStep) {
    Out(0).SetGain(100);
    Out(0).SetMixIn3(50);
    Out(0).GetBand(2)->SetGainCode(300);
    model->GetMusicData(0)->SetThreshold(0);
    EXPECT_EQ(Describe(Poll()), "idle");

    // Marking assigns the synced state, so an edit made out of step also
    // drops a pending mark of its own group.
    g_bDeviceSynced = 1;
    Out(0).SetDelay(10);
    g_bDeviceSynced = 0;
    Out(0).SetDelay(20);
    EXPECT_EQ(Describe(Poll()), "idle");
}

TEST_F(ChangePollerTest, AParameterWriteCarriesTheValueAndStoresItInTheLiveImage) {
    g_bDeviceSynced = 1;
    // The threshold 123 is the payload's first word. The write also stores it in the live image
    // and sets g_bPresetModified.
    Out(5).SetLimitThreshold(123);
    const DeviceFrame f = Poll();
    EXPECT_EQ(Describe(f), "4/5/35");
    EXPECT_EQ(GetWord(f.payload, 0), 123);
    EXPECT_EQ(GetWord(OutRecordOf(g_LiveImage, 5), OutRecord::kThreshold), 123);
    EXPECT_EQ(g_bPresetModified, 1);
}

TEST_F(ChangePollerTest, TheLivePresetIsRenamedCustomOncePerState) {
    MessageQueue view;
    model->SetNotifyTarget(&view);
    // The live preset is named Jazz under current preset 2, and switching off three outputs in
    // step leaves three pending groups.
    NameLivePreset("Jazz");
    g_nCurPreset = 2;
    g_bDeviceSynced = 1;
    Out(0).SetOn(0);
    Out(1).SetOn(0);
    Out(2).SetOn(0);

    EXPECT_EQ(Describe(Poll()), "4/0/31");  // the first write marks the preset modified
    // The rename goes out before the remaining groups. Its payload starts with "Custom" and a
    // terminator, the live image takes that name, the model keeps Jazz, and the view gets one
    // WM_PRESET_NAME_CUSTOM.
    const DeviceFrame name = Poll();
    EXPECT_EQ(Describe(name), "sys 0");
    EXPECT_EQ(std::string(name.payload.begin(), name.payload.begin() + 7),
              std::string("Custom\0", 7));
    EXPECT_EQ(CharsToString(PresetNameOf(g_LiveImage)), "Custom");
    EXPECT_EQ(model->GetName(), "Jazz");
    EXPECT_EQ(view.Count(WM_PRESET_NAME_CUSTOM), 1u);

    // The view has not reacted yet: parameter groups are not held back.
    EXPECT_EQ(Describe(Poll()), "4/1/31");
    // Its reaction sends the name once more as the live preset's.
    g_bSendPresetName = 1;
    // Sending the name on request also sets g_nCurPreset to 0.
    EXPECT_EQ(Describe(Poll()), "sys 0");
    EXPECT_EQ(g_nCurPreset, 0);
    // A new current preset under the same name: one more name write.
    g_nCurPreset = 4;
    // A different current preset after the rename counts as a new state, so the name goes out
    // again and the view is told a second time.
    EXPECT_EQ(Describe(Poll()), "sys 0");
    EXPECT_EQ(Describe(Poll()), "4/2/31");
    EXPECT_EQ(view.Count(WM_PRESET_NAME_CUSTOM), 2u);

    // The file commands' last name is brought to "Custom" once.
    g_strLastPresetName = "Rock";
    EXPECT_EQ(Describe(Poll()), "sys 0");
    EXPECT_EQ(g_strLastPresetName, "Custom");
    EXPECT_EQ(Describe(Poll()), "idle");
    // The view is a local of this test, so the model is detached from it before the view is
    // destroyed.
    model->SetNotifyTarget(nullptr);
}

TEST_F(ChangePollerTest, ClearPendingDropsEveryMarkButAnUnfinishedOctaveStep) {
    g_bDeviceSynced = 1;
    Out(1).SetGain(10);
    Out(1).SetMixIn2(10);
    Out(1).SetMixIn10(10);
    Out(1).SetRelease(3);
    Out(1).GetHPF()->SetFrequency(500, 1);
    model->GetMusicData(3)->SetOn(0);
    model->GetMusicData(3)->SetThreshold(1);
    CFilter& band = *Out(2).GetBand(17);
    ASSERT_EQ(band.GetFrequency(), 1000);
    // The band starts at 1000 Hz, so this is a three-octave jump. Setting it already moves the
    // device frequency to the first step, 2000.
    band.SetFrequency(8000, 1);

    // ClearPending(1) keeps the master request. The octave walk resumes from 2000 with three
    // writes (4000, 8000 and 8000 again), and every other mark is gone, including music input 3's.
    model->ClearPending(1);
    EXPECT_EQ(g_nFlags[kFlagMasterRequest], 1);
    EXPECT_EQ(band.GetDeviceFrequency(), 2000);
    EXPECT_EQ(Drain(), (Strings{"sys 5", "4/2/17", "4/2/17", "4/2/17"}));
}

// Whatever was asked for while no device was in step waits for the device's
// own state to be read, and whatever a link leaves behind dies with it: a
// write before the state read would carry the program's values over the
// device's.
TEST_F(ChangePollerTest, PendingSendsWaitForTheDeviceAndEndWithTheLink) {
    NameLivePreset("Jazz");
    g_bPresetModified = 1;
    g_bSendSystem8 = 1;
    g_nFlags[kFlagMasterRequest] = 1;
    EXPECT_EQ(Describe(Poll()), "idle");
    EXPECT_EQ(Describe(Poll()), "idle");
    EXPECT_EQ(CharsToString(PresetNameOf(g_LiveImage)), "Jazz") << "not renamed yet";
    g_bDeviceSynced = 1;
    // Once in step, the pending sends go out as master request, option block, then the Custom
    // rename.
    EXPECT_EQ(Drain(), (Strings{"sys 5", "sys 8", "sys 0"}));
    EXPECT_EQ(CharsToString(PresetNameOf(g_LiveImage)), "Custom");

    g_bSendSystem8 = 1;
    g_bSendPresetName = 1;
    g_nFlags[kFlagInputRequest] = 1;
    // ClearPending(0) drops the option block, name and input requests set just above, so the drain
    // is empty.
    model->ClearPending(0);
    EXPECT_EQ(Drain(), Strings{});
}

namespace {

struct MarkCase {
    const char* name;
    // Done out of step, so it changes values without marking anything.
    std::function<void(CKTV_Data&)> prepare;
    // The one edit, made in step.
    std::function<void(CKTV_Data&)> mark;
    // Descriptions of the frames the mark must produce.
    Strings sent;
};

using Frames = std::vector<std::vector<std::uint8_t>>;

// Every frame the poller sends until it has nothing left.
Frames DrainFrames(CKTV_Data& model) {
    // Makes up to 64 polls and keeps the raw frame bytes, so the two runs of a case can be
    // compared byte for byte.
    Frames sent;
    for (int i = 0; i < 64; ++i) {
        const auto packet = model.PollNextChange();
        const auto frame = DeviceFrame::Decode(packet->GetData());
        // An undecodable frame or a status request is what an idle poll returns, and either one
        // ends the drain.
        if (!frame || (frame->frameClass == kClassRequest && frame->index == kSysStatus)) {
            return sent;
        }
        sent.push_back(packet->GetData());
    }
    ADD_FAILURE() << "the poller never went idle";
    return sent;
}

// The sends of an output marked whole: level, crossover, mixes, limiter,
// then every band.
Strings WholeOutput(int j) {
    const std::string at = "4/" + std::to_string(j) + "/";
    // The name group, 36, is not part of a whole-output mark.
    Strings sent = {at + "31", at + "32", at + "34", at + "35", at + "33"};
    for (int k = 0; k < CKTV_OutData::kBands; ++k) {
        sent.push_back(at + std::to_string(k));
    }
    return sent;
}

// The prepare step for cases that need none.
void None(CKTV_Data&) {}

}  // namespace

// A poll that finds nothing lets the next ones skip the channels until a mark
// is made: every way of marking must still reach the next poll, and send
// exactly what a model that never polled sends for it.
TEST_F(ChangePollerTest, EveryKindOfMarkAfterAnIdlePollIsSentAsWithoutIt) {
    const auto out = [](CKTV_Data& m) -> CKTV_OutData& { return *m.GetOutData(3); };
    const auto band = [out](CKTV_Data& m) -> CFilter& { return *out(m).GetBand(5); };
    const auto music = [](CKTV_Data& m) -> CMusic_InData& { return *m.GetMusicData(1); };
    // A 720 by 240 plot gives the drag case a marker position to work from. It is set in prepare,
    // out of step.
    const GraphRect plot{kPlotLeft, kPlotTop, kPlotLeft + 720, kPlotTop + 240};
    const std::vector<MarkCase> cases = {
        {"gain", None, [out](CKTV_Data& m) { out(m).SetGain(300); }, {"4/3/31"}},
        {"EQ mode", None, [out](CKTV_Data& m) { out(m).SetEqMode(1); }, {"4/3/31"}},
        {"delay", None, [out](CKTV_Data& m) { out(m).SetDelay(7); }, {"4/3/31"}},
        {"on", None, [out](CKTV_Data& m) { out(m).SetOn(0); }, {"4/3/31"}},
        {"polarity", None, [out](CKTV_Data& m) { out(m).SetPhase(1); }, {"4/3/31"}},
        {"level from a linked output", None,
         [out](CKTV_Data& m) { out(m).SetLinkedLevel(1, 0, 250, 0, 1, 0); }, {"4/3/31"}},
        {"a gain copied through the link group", None,
         [out](CKTV_Data& m) {
             // With g_nLinkGroup[8] set to 3, a gain set on output 3 is also written to output 8.
             g_nLinkGroup[8] = 3;
             out(m).SetGain(120);
         },
         {"4/3/31", "4/8/31"}},
        {"name", None, [out](CKTV_Data& m) { out(m).SetName("Sub"); }, {"4/3/36"}},
        {"name group marked by the settings lock", None,
         [out](CKTV_Data& m) { out(m).SetNameChanged(1); }, {"4/3/36"}},
        {"limiter threshold", None, [out](CKTV_Data& m) { out(m).SetLimitThreshold(300); },
         {"4/3/35"}},
        {"attack", None, [out](CKTV_Data& m) { out(m).SetAttack(7); }, {"4/3/35"}},
        {"release", None, [out](CKTV_Data& m) { out(m).SetRelease(9); }, {"4/3/35"}},
        {"limiter group marked for a joiner's id", None,
         [out](CKTV_Data& m) { out(m).SetLimiterChanged(1); }, {"4/3/35"}},
        {"mix of sources 1..8", None, [out](CKTV_Data& m) { out(m).SetMixIn(2, 40); },
         {"4/3/33"}},
        {"mix of sources 9..16", None, [out](CKTV_Data& m) { out(m).SetMixIn(12, 40); },
         {"4/3/34"}},
        {"high-pass frequency", None,
         [out](CKTV_Data& m) { out(m).GetHPF()->SetFrequency(300, 1); }, {"4/3/32"}},
        {"low-pass family", None, [out](CKTV_Data& m) { out(m).GetLPF()->SetFamily(1, 1); },
         {"4/3/32"}},
        {"high-pass slope", None, [out](CKTV_Data& m) { out(m).GetHPF()->SetSlope(3, 1); },
         {"4/3/32"}},
        {"speaker position with its crossover", None,
         [out](CKTV_Data& m) {
             XoverBytes x{};
             SetWord(x, XoverRecord::kHighPassFreq, 80);
             SetWord(x, XoverRecord::kLowPassFreq, 5000);
             out(m).SetSpeakerPosXover(2, x);
         },
         {"4/3/32"}},
        {"band gain", None, [band](CKTV_Data& m) { band(m).SetGainCode(250); }, {"4/3/5"}},
        {"band frequency within an octave", None,
         [band](CKTV_Data& m) {
             CFilter& b = band(m);
             // A fifth up stays within an octave, so it is one write. The eightfold jump below
             // gives four writes, like 1000 to 8000 Hz.
             b.SetFrequency(b.GetFrequency() + b.GetFrequency() / 5, 1);
         },
         {"4/3/5"}},
        {"band frequency three octaves up", None,
         [band](CKTV_Data& m) { band(m).SetFrequency(band(m).GetFrequency() * 8, 1); },
         {"4/3/5", "4/3/5", "4/3/5", "4/3/5"}},
        {"band width", None, [band](CKTV_Data& m) { band(m).SetBandwidthCode(100); }, {"4/3/5"}},
        {"band kind", None, [band](CKTV_Data& m) { band(m).SetKind(kKindLowShelf); }, {"4/3/5"}},
        {"band slope", None, [band](CKTV_Data& m) { band(m).SetSlope(3, 1); }, {"4/3/5"}},
        {"band family", None, [band](CKTV_Data& m) { band(m).SetFamily(1, 1); }, {"4/3/5"}},
        {"band bypass", [band](CKTV_Data& m) { band(m).SetGainCode(260); },
         [band](CKTV_Data& m) { band(m).SetBypass(1); }, {"4/3/5"}},
        {"band gain dragged", [band, plot](CKTV_Data& m) { band(m).SetPlotRect(plot); },
         [band](CKTV_Data& m) {
             CFilter& b = band(m);
             const GraphPoint c = b.MarkerRect().Center();
             b.BeginMarkerDrag(c);
             // Dragging the marker 30 pixels up changes the gain; the drag reports 1 and produces
             // one band write.
             EXPECT_EQ(b.DragMarker({c.x, c.y - 30}), 1);
         },
         {"4/3/5"}},
        {"band marked directly", None, [band](CKTV_Data& m) { band(m).StepDeviceFrequency(1); },
         {"4/3/5"}},
        {"an octave step left pending by a cleared link", None,
         [band](CKTV_Data& m) {
             band(m).SetFrequency(band(m).GetFrequency() * 8, 1);
             // Clearing after the jump removes the first octave write's mark, so three of the four
             // writes remain.
             m.ClearPending(0);
         },
         {"4/3/5", "4/3/5", "4/3/5"}},
        {"a whole output marked", None, [out](CKTV_Data& m) { out(m).SetAllChanged(1); },
         WholeOutput(3)},
        {"music on", None, [music](CKTV_Data& m) { music(m).SetOn(0); }, {"3/1/31"}},
        {"music gain", None, [music](CKTV_Data& m) { music(m).SetGain(300); }, {"3/1/31"}},
        {"music EQ mode", None, [music](CKTV_Data& m) { music(m).SetEqMode(0); }, {"3/1/31"}},
        {"music gate threshold", None, [music](CKTV_Data& m) { music(m).SetThreshold(60); },
         {"3/1/33"}},
        {"music band gain", None,
         [music](CKTV_Data& m) { music(m).GetBand(4)->SetGainCode(250); }, {"3/1/4"}},
        {"the mic's band: never polled", None,
         [](CKTV_Data& m) { m.GetMicData(0)->GetBand(3)->SetGainCode(300); }, {}},
        {"option block request", None, [](CKTV_Data&) { g_bSendSystem8 = 1; }, {"sys 8"}},
        {"the Custom name under a new current preset", None,
         [](CKTV_Data&) {
             // A modified preset under a new current preset sends the Custom name once.
             g_bPresetModified = 1;
             g_nCurPreset = 3;
         },
         {"sys 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Frames> runs;
        // The first run marks right after sync. The second first polls twice to idle, and its
        // frames must match the first run's byte for byte.
        for (const bool idleFirst : {false, true}) {
            SetUp();
            {
                std::lock_guard lock(g_ModelMutex);
                c.prepare(*model);
            }
            g_bDeviceSynced = 1;
            if (idleFirst) {
                EXPECT_EQ(Describe(Poll()), "idle");
                EXPECT_EQ(Describe(Poll()), "idle");
            }
            {
                std::lock_guard lock(g_ModelMutex);
                c.mark(*model);
            }
            runs.push_back(DrainFrames(*model));
            TearDown();
        }
        Strings sent;
        for (const auto& bytes : runs[0]) {
            // Only the first run is compared with the expected descriptions. An undecodable frame
            // is described as a default frame.
            sent.push_back(Describe(DeviceFrame::Decode(bytes).value_or(DeviceFrame{})));
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_TRUE(runs[1] == runs[0]);
    }
}
