// The send functions' batches as they land in the pending queue: order,
// progress numbers, batch marks, and what is queued without a link.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "hub_fixture.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"

namespace {

class SendHubTest : public HubTest {
protected:
    // Matches a queued frame on class, slot, type and index only; group and payload are left for
    // the callers to check where they matter.
    static bool Is(const Queued& q, std::uint8_t cls, int slot, int type, int index) {
        return q.frame.frameClass == cls && q.frame.slot == slot && q.frame.type == type &&
               q.frame.index == index;
    }
    // The records of a preset in transfer order: four music inputs, twelve
    // outputs.
    static void ExpectRecords(const std::vector<Queued>& q, std::size_t from, std::uint8_t cls,
                              int slot) {
        // Index k runs 0 to 15: the first four records are music inputs 0 to 3, the rest outputs k
        // - 4, so k = 5 expects output 1 at q[from + 5].
        for (int k = 0; k < 16; ++k) {
            const int type = k < 4 ? kDataTypeMusic : kDataTypeOutput;
            EXPECT_TRUE(Is(q[from + k], cls, slot, type, k < 4 ? k : k - 4)) << from + k;
        }
    }
    // Checks that count packets from position from are in batch 1 and carry consecutive progress
    // numbers starting at first.
    static void ExpectNumbered(const std::vector<Queued>& q, std::size_t from, std::size_t count,
                               int first) {
        for (std::size_t k = 0; k < count; ++k) {
            EXPECT_EQ(q[from + k].batch, 1) << from + k;
            EXPECT_EQ(q[from + k].number, first + static_cast<int>(k)) << from + k;
        }
    }
    // Byte 6 of a master write's payload is the on flag; at() throws if a packet given here has a
    // shorter payload.
    static int MasterOn(const Queued& q) { return q.frame.payload.at(6); }
};

TEST_F(SendHubTest, WritingOnePresetHoldsTheMasterOffAroundNumberedRecords) {
    hub.WritePresetToDevice(3, 0);
    const auto q = Drain();
    // 19 packets: master off, the slot's name, 16 records and master on.
    ASSERT_EQ(q.size(), 19u);
    EXPECT_TRUE(Is(q[0], kClassWrite, 0, kDataTypeSystem, kSysMaster));
    EXPECT_EQ(MasterOn(q[0]), 0);
    EXPECT_EQ(q[0].batch, 0);
    EXPECT_TRUE(Is(q[1], kClassWrite, 3, kDataTypeSystem, kSysPresetName));
    ExpectRecords(q, 2, kClassWrite, 3);
    // The name and 16 records are numbered 0 to 16, the master writes stay outside the batch, and
    // q[17], the last record, carries the last-write mark.
    ExpectNumbered(q, 1, 17, 0);
    EXPECT_EQ(q[17].lastWrite, 1);
    EXPECT_TRUE(Is(q[18], kClassWrite, 0, kDataTypeSystem, kSysMaster));
    EXPECT_EQ(MasterOn(q[18]), 1);
    // The bar's upper bound equals the last progress number, 16.
    EXPECT_EQ(bar.GetUpper(), 16);
    EXPECT_EQ(g_bTransferBusy, 1);
    EXPECT_EQ(g_nCurPreset, 3);
    EXPECT_EQ(window.calls, std::vector<std::string>{"show 1"});

    // Packed: the live name and the current preset follow the slot's name,
    // and the master stays on.
    hub.WritePresetToDevice(3, 1);
    // Packed mode drops both master writes and adds the live name and current preset, so the count
    // stays 19 and all of them are numbered 0 to 18.
    const auto packed = Drain();
    ASSERT_EQ(packed.size(), 19u);
    EXPECT_TRUE(Is(packed[0], kClassWrite, 3, kDataTypeSystem, kSysPresetName));
    EXPECT_TRUE(Is(packed[1], kClassWrite, 0, kDataTypeSystem, kSysPresetName));
    EXPECT_TRUE(Is(packed[2], kClassWrite, 0, kDataTypeSystem, kSysCurPreset));
    ExpectRecords(packed, 3, kClassWrite, 3);
    ExpectNumbered(packed, 0, 19, 0);
    EXPECT_EQ(g_bPresetModified, 0) << "the records mark nothing once queued";
}

TEST_F(SendHubTest, WritingAllPresetsSendsTheLiveAndSixStoredPresets) {
    hub.WriteAllPresetsToDevice();
    const auto q = Drain();
    // 123 = master off + two assignment words + 16 live records + 6 slots × 17 (name and records)
    // + input + master on.
    ASSERT_EQ(q.size(), 123u);
    EXPECT_TRUE(Is(q[0], kClassWrite, 0, kDataTypeSystem, kSysMaster));
    EXPECT_EQ(MasterOn(q[0]), 0);
    EXPECT_TRUE(Is(q[1], kClassWrite, 0, kDataTypeSystem, kSysAssignLow));
    EXPECT_TRUE(Is(q[2], kClassWrite, 0, kDataTypeSystem, kSysAssignHigh));
    ExpectRecords(q, 3, kClassWrite, 0);
    for (int slot = 1; slot <= 6; ++slot) {
        // Each stored slot takes 17 packets after the 19 in front, so slot 6 starts at 104 and
        // ends at 120, the packet marked as the last write.
        const std::size_t at = 19 + static_cast<std::size_t>(slot - 1) * 17;
        EXPECT_TRUE(Is(q[at], kClassWrite, slot, kDataTypeSystem, kSysPresetName));
        ExpectRecords(q, at + 1, kClassWrite, slot);
    }
    // Numbering starts at the live records: 118 packets from q[3] to q[120] take numbers 0 to 117.
    ExpectNumbered(q, 3, 118, 0);
    EXPECT_EQ(q[120].lastWrite, 1);
    EXPECT_TRUE(Is(q[121], kClassWrite, 0, kDataTypeSystem, kSysInput));
    EXPECT_TRUE(Is(q[122], kClassWrite, 0, kDataTypeSystem, kSysMaster));
    EXPECT_EQ(MasterOn(q[122]), 1);
    EXPECT_EQ(bar.GetUpper(), 118) << "the last number stays one below the range";
}

TEST_F(SendHubTest, ReadingPresetsNumbersTheRequestsAndMarksTheLastRecord) {
    hub.ReadPresetFromDevice(2, 0);
    auto q = Drain();
    // Master, 16 requests, the live preset name and master again.
    ASSERT_EQ(q.size(), 19u);
    EXPECT_TRUE(Is(q[0], kClassWrite, 0, kDataTypeSystem, kSysMaster));
    ExpectRecords(q, 1, kClassRequest, 2);
    EXPECT_EQ(q[1].frame.group, 0) << "into the live image";
    // The requests are numbered 0 to 15 and the bar's upper bound is 15, equal to the last number
    // rather than one above it as in the writes.
    ExpectNumbered(q, 1, 16, 0);
    EXPECT_EQ(q[16].lastRead, 1);
    EXPECT_TRUE(Is(q[17], kClassWrite, 0, kDataTypeSystem, kSysPresetName));
    EXPECT_TRUE(Is(q[18], kClassWrite, 0, kDataTypeSystem, kSysMaster));
    EXPECT_EQ(bar.GetUpper(), 15);
    EXPECT_EQ(g_bDeviceSynced, 0);

    hub.ReadAllPresetsFromDevice();
    q = Drain();
    // Reading all presets queues only the 6 × 16 record requests, with no master or name writes
    // around them.
    ASSERT_EQ(q.size(), 96u);
    for (int slot = 1; slot <= 6; ++slot) {
        ExpectRecords(q, static_cast<std::size_t>(slot - 1) * 16, kClassRequest, slot);
    }
    EXPECT_EQ(q[0].frame.group, kGroupWholeStored);
    EXPECT_EQ(q[95].lastRead, 1);
    EXPECT_EQ(q[95].number, 95);
    // One last-read mark for the whole read, not one per slot.
    EXPECT_EQ(std::ranges::count_if(q, [](const Queued& p) { return p.lastRead != 0; }), 1);

    view.chooseFile = 0;
    hub.ReadAllPresetsFromDevice();
    // chooseFile = 0 means the view declined the file choice, and the read stops before queuing.
    EXPECT_EQ(cmd.GetCount(), 0) << "no file chosen, nothing read";
}

TEST_F(SendHubTest, TheDeviceStateReadFollowsTheHandshake) {
    hub.RequestDeviceState(0);
    auto q = Drain();
    // Mode 0 asks for the handshake and the version and sets the flag that waits for the handshake
    // reply.
    ASSERT_EQ(q.size(), 2u);
    EXPECT_TRUE(Is(q[0], kClassRequest, 0, kDataTypeSystem, kSysHandshake));
    EXPECT_TRUE(Is(q[1], kClassRequest, 0, kDataTypeSystem, kSysVersion));
    EXPECT_EQ(g_nFlags[kFlagHandshakeWait], 1);

    hub.RequestDeviceState(1);
    q = Drain();
    // Mode 1: device info outside the batch, the six stored names, then seven live system requests
    // at 7 to 13.
    ASSERT_EQ(q.size(), 14u);
    EXPECT_TRUE(Is(q[0], kClassRequest, 0, kDataTypeSystem, kSysDeviceInfo));
    EXPECT_EQ(q[0].batch, 0);
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_TRUE(Is(q[slot], kClassRequest, slot, kDataTypeSystem, kSysPresetName));
    }
    const int rest[] = {kSysPresetName, kSysCurPreset,  kSysInput, kSysMaster,
                        kSysAssignLow,  kSysAssignHigh, kSysOption};
    for (std::size_t k = 0; k < std::size(rest); ++k) {
        EXPECT_TRUE(Is(q[7 + k], kClassRequest, 0, kDataTypeSystem, rest[k])) << k;
    }
    // The 13 packets after device info are numbered 0 to 12.
    ExpectNumbered(q, 1, 13, 0);
}

// Without a link nothing is queued, and only the preset transfers say so
// (a write to slot 0 and the write of all presets stay silent). While a
// firmware update holds the link nothing is queued either, silently.
TEST_F(SendHubTest, NothingIsQueuedWithoutALinkOrDuringAnUpdate) {
    struct Sender {
        const char* name;
        std::function<void()> send;
        bool toldWithoutLink;
    };
    const std::vector<Sender> senders = {
        {"command", [&] { hub.SendCommand(kSysOption, 0); }, false},
        {"write slot 3", [&] { hub.WritePresetToDevice(3, 1); }, true},
        {"write slot 0", [&] { hub.WritePresetToDevice(0, 0); }, false},
        {"write all", [&] { hub.WriteAllPresetsToDevice(); }, false},
        {"read slot 0", [&] { hub.ReadPresetFromDevice(0, 0); }, true},
        {"read all", [&] { hub.ReadAllPresetsFromDevice(); }, true},
        {"whole output", [&] { hub.SendWholeOutputChannel(2); }, false},
        {"whole input", [&] { hub.SendWholeInputChannel(1); }, false},
        {"assignment", [&] { hub.SendSpeakerAssignment(0, 1); }, false},
        {"eq reset", [&] { hub.ResetLinkedEq(); }, false},
        {"state read", [&] { hub.RequestDeviceState(1); }, false},
    };
    // The first pass drops the link; the second keeps it but sets the firmware-mode flag, where no
    // box is expected for any sender.
    for (const bool updating : {false, true}) {
        worker.SetLinked(updating ? 1 : 0);
        g_nFlags[kFlagFirmwareMode] = updating ? 1 : 0;
        for (const Sender& s : senders) {
            // Clearing before each sender makes the box count belong to that sender alone.
            ask.Clear();
            s.send();
            EXPECT_EQ(cmd.GetCount(), 0) << s.name << (updating ? " updating" : " unlinked");
            // Exactly one box is expected only when unlinked and the sender is one of those that
            // tell.
            const std::size_t told = !updating && s.toldWithoutLink ? 1 : 0;
            ASSERT_EQ(ask.Boxes().size(), told) << s.name;
            if (told) {
                EXPECT_EQ(ask.LastText(), "Connection failure!");
            }
        }
    }
}

TEST_F(SendHubTest, AWholeOutputGoesOutBetweenOffAndOn) {
    CKTV_OutData& out = *model->GetOutData(2);
    hub.SendWholeOutputChannel(2);
    auto q = Drain();
    // Level group off, the whole record, level group on.
    ASSERT_EQ(q.size(), 3u);
    EXPECT_TRUE(Is(q[0], kClassWrite, 0, kDataTypeOutput, 2));
    EXPECT_EQ(q[0].frame.group, OutRecord::kLevelGroup);
    EXPECT_EQ(q[0].frame.payload[0], 0) << "off";
    EXPECT_EQ(q[1].frame.payload.size(), OutRecord::kSize);
    EXPECT_EQ(q[1].frame.payload[OutRecord::kOn], 0) << "the record goes while muted";
    EXPECT_EQ(q[2].frame.payload[0], 1) << "on again";
    // Sending the level here clears its change mark, so nothing resends it later.
    EXPECT_EQ(out.IsLevelChanged(), 0) << "the poller does not send the level again";

    // Output off: the device's output stays off, the model keeps it on.
    hub.SendOutputOff(2);
    q = Drain();
    // Output off queues only the level-group write with 0 and does not touch the model's on flag.
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].frame.payload[0], 0);
    EXPECT_EQ(out.GetOn(), 1);
    EXPECT_EQ(out.IsLevelChanged(), 0);
}

// Packets made by a caller go out in their order as one batch; inside an
// outer batch they wait for its end, after what it queued before them.
// Without a link nothing is queued.
TEST_F(SendHubTest, GivenPacketsGoInTheirOrderAsOneBatch) {
    // Builds three entries with a null in the middle; the null is skipped, so two packets reach
    // the queue.
    const auto levels = [&] {
        std::vector<std::unique_ptr<CSendData>> packets;
        packets.push_back(model->GetOutData(5)->WriteLevelGroup(true));
        packets.push_back(nullptr);  // nothing to send for that one
        packets.push_back(model->GetOutData(2)->WriteLevelGroup(true));
        return packets;
    };
    {
        // While outer lives, the command and the given packets are held, and they are queued in
        // call order when it goes out of scope.
        CSendHub::Batch outer(hub);
        hub.SendCommand(kSysOption, 0);
        hub.SendPackets(levels());
        EXPECT_EQ(cmd.GetCount(), 0) << "held until the outer batch ends";
    }
    auto q = Drain();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_TRUE(Is(q[0], kClassWrite, 0, kDataTypeSystem, kSysOption));
    EXPECT_TRUE(Is(q[1], kClassWrite, 0, kDataTypeOutput, 5));
    EXPECT_TRUE(Is(q[2], kClassWrite, 0, kDataTypeOutput, 2));
    EXPECT_EQ(q[1].frame.group, OutRecord::kLevelGroup);

    hub.SendPackets(levels());
    // Without an outer batch the two packets are queued at once.
    EXPECT_EQ(Drain().size(), 2u);

    worker.SetLinked(0);
    hub.SendPackets(levels());
    EXPECT_EQ(cmd.GetCount(), 0);
}

// A copy onto a tweeter never leaves it without its high-pass.
TEST_F(SendHubTest, ACopyOntoATweeterGuardsItsCrossover) {
    XoverBytes low{};
    SetWord(low, XoverRecord::kHighPassFreq, 15);
    SetWord(low, XoverRecord::kLowPassFreq, 12);
    low[XoverRecord::kHighPassSlope] = XoverRecord::kSlopeOff;
    model->GetOutData(0)->SetCrossover(low);
    // Output 0 has a 15 high-pass with its slope off and a low-pass of 12; copying it onto a
    // tweeter position must raise these.
    g_OutSpkPos[1] = 7;   // front right tweeter
    g_OutSpkPos[2] = 15;  // rear left full range

    hub.CopyOutputForPosition(0, 1);
    const XoverBytes guarded = model->GetOutData(1)->GetCrossover();
    // The copy onto output 1 comes out with a high-pass of 20, a low-pass of 20000 and a slope of
    // 1 instead.
    EXPECT_EQ(GetWord(guarded, XoverRecord::kHighPassFreq), 20);
    EXPECT_EQ(GetWord(guarded, XoverRecord::kLowPassFreq), 20000);
    EXPECT_EQ(guarded[XoverRecord::kHighPassSlope], 1);
    const auto q = Drain();
    // The copied record goes out between master off and master on.
    ASSERT_EQ(q.size(), 3u);
    EXPECT_TRUE(Is(q[1], kClassWrite, 0, kDataTypeOutput, 1));
    EXPECT_EQ(MasterOn(q[0]), 0);
    EXPECT_EQ(MasterOn(q[2]), 1);

    hub.CopyOutputForPosition(0, 2);
    // Position 15 is not guarded, so the copy keeps output 0's high-pass of 15.
    EXPECT_EQ(GetWord(model->GetOutData(2)->GetCrossover(), XoverRecord::kHighPassFreq), 15);
}

TEST_F(SendHubTest, TheWifiResetIsALongCommandWithTheResetWindow) {
    hub.SendCommand(kSysWifiReset, 0);
    const auto q = Drain();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].longCommand, 1);
    EXPECT_EQ(g_bTransferBusy, 1);
    // The reset window opens before the transfer window is shown.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"reset", "show 1"}));
}

}  // namespace
