/*
 * Tests for how CKTVCommand's receiver turns incoming bytes into answers for its packet queue,
 * using the ReplyTest fixture's helpers. Each test queues packets with Queue, QueueRequest or
 * AddPacket, feeds frames built by ReplyBytes, Done or StepDone, and then checks several things:
 * Feed's result (1 when a reply answers the packet in flight), the queue count, the bad and stray
 * frame counters, the link flags, the global device blocks, the messages posted to the owner, the
 * progress bars and the status texts. Snapshot copies every global store a reply can write, so
 * comparing a fresh one with an earlier one shows what a Feed stored. Table-driven tests call
 * SetUp, ClearQueue and the owner's TakeAll for each case, so no case sees state left by the one
 * before.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "device/ReplyMessages.h"
#include "image/ModelMutex.h"
#include "model/PacketBuilders.h"
#include "reply_fixture.h"
#include "wire/FirmwareSteps.h"

namespace {

// Appends the parts in order into one buffer, so a single Feed can carry several frames, or a
// frame with extra lead-in bytes in front; an empty list gives an empty buffer.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// Everything a reply may store into, to show that a refused one stored
// nothing.
struct Snapshot {
    // Each member starts as a copy of its global when the Snapshot is built. A Snapshot taken
    // before a Feed and compared with `Snapshot{}` afterwards therefore differs exactly where the
    // reply stored something.
    DeviceImage live = g_LiveImage;
    std::array<DeviceImage, kStoredPresets> stored = g_StoredImage;
    std::array<std::uint8_t, 8> input = g_InputBlock, master = g_MasterBlock,
                                option = g_OptionBlock, cur = g_CurPresetBlock;
    std::array<std::uint8_t, 16> assign = g_OutputAssign;
    std::array<std::uint8_t, 48> info = g_DeviceInfoBlock;
    std::array<std::uint8_t, 12> version = g_VersionBlock;
    std::array<std::uint8_t, 98> modeRows = g_ModeRows;
    std::array<int, kDeviceStatusCount> status = g_nDeviceStatus;
    // The defaulted comparison checks every member, so a stray write to any of these blocks, even
    // one byte, makes the snapshots unequal.
    bool operator==(const Snapshot&) const = default;
};

}  // namespace

TEST_F(ReplyTest, SyncHunting) {
    const Bytes done = Done();
    // Drops Done()'s first four bytes, so each case can supply its own lead-in of 0x82 bytes and
    // 0xEE in front of the same class-to-end-byte body.
    const Bytes body(done.begin() + 4, done.end());  // class .. end byte
    struct Case {
        const char* what;
        std::vector<Bytes> chunks;
        int result;
    };
    // The table fixes the hunting rule. Three 0x82 bytes before 0xEE start a frame, while two or
    // four do not. A sync run split across two reports still counts. A frame cut after its header
    // completes on the next chunk. Noise and a lone 0x82 0xEE before a good start are skipped.
    const Case cases[] = {
        {"two sync bytes", {Cat({{0x82, 0x82, 0xEE}, body})}, 0},
        {"four sync bytes", {Cat({{0x82, 0x82, 0x82, 0x82, 0xEE}, body})}, 0},
        {"three sync bytes", {Cat({{0x82, 0x82, 0x82, 0xEE}, body})}, 1},
        {"sync split over two reports", {{0x82, 0x82}, Cat({{0x82, 0xEE}, body})}, 1},
        {"frame split after its header", {Bytes(done.begin(), done.begin() + 15), {0xAA}}, 1},
        {"noise and a false start before",
         {Cat({{0x00, 0x82, 0xEE, 0x82, 0x82, 0x82, 0xEE}, body})},
         1},
    };
    // Each case gets a fresh queue holding one packet, so an answer leaves the count at 0 and a
    // miss leaves it at 1, which is why the count is checked against 1 - result.
    for (const Case& c : cases) {
        cmd.ClearQueue();
        Queue();
        int result = -1;
        for (const Bytes& chunk : c.chunks) {
            // Only the last chunk's result is kept; in the split cases the earlier chunk has to
            // return without answering for the final one to complete the frame.
            result = Feed(chunk);
        }
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(cmd.GetCount(), 1 - c.result) << c.what;
    }
}

// Flips one bit in the payload, in the checksum (second-to-last byte) or in the end byte (last
// byte). Each bad frame must leave the head queued, raise kLinkFlagFrameBad and add one to the bad
// count. Feeding the untouched frame afterwards must still answer, so a failed check does not
// leave the receiver stuck mid-frame.
TEST_F(ReplyTest, AFrameThatFailsItsCheckLeavesTheHead) {
    const Bytes good = ReplyBytes(kClassDone, 0, kDataTypeSystem, 0, 0, Bytes(8, 0x11));
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t mask;
    };
    const Case cases[] = {{"payload bit", 16, 0x04},
                          {"checksum bit", good.size() - 2, 0x80},
                          {"end byte", good.size() - 1, 0x01}};
    for (const Case& c : cases) {
        cmd.ClearQueue();
        // Cleared for every case, so the frame-bad flag check cannot pass on a flag left set by
        // the previous case.
        ClearLinkFlags();
        Queue();
        Bytes bad = good;
        bad[c.at] ^= c.mask;
        const int before = cmd.GetBadFrameCount();
        EXPECT_EQ(Feed(bad), 0) << c.what;
        EXPECT_EQ(cmd.GetCount(), 1) << c.what;
        EXPECT_EQ(g_LinkFlags[kLinkFlagFrameBad], 1) << c.what;
        EXPECT_EQ(cmd.GetBadFrameCount(), before + 1) << c.what;
        EXPECT_EQ(Feed(good), 1) << c.what << ": the receiver hunts again";
    }
}

// With two packets queued, a done removes only the head. It also clears kLinkFlagFrameSeen and the
// serial-awaited flag that was set before the Feed.
TEST_F(ReplyTest, DoneCompletesTheHeadAndClearsTheExchangeFlags) {
    Queue();
    Queue();
    g_nFlags[kFlagSerialAwaited] = 1;
    EXPECT_EQ(Feed(Done()), 1);
    EXPECT_EQ(cmd.GetCount(), 1);
    EXPECT_EQ(g_LinkFlags[kLinkFlagFrameSeen], 0);
    EXPECT_EQ(g_nFlags[kFlagSerialAwaited], 0);
}

// NextReport moves the packet's send offset past its first report. A refusal must then rewind the
// offset to 0 and set the failed mark, while the packet stays at the head and Feed returns 0.
TEST_F(ReplyTest, RefusalRewindsAndMarksTheHead) {
    auto p = std::make_unique<CSendData>(
        DeviceFrame::Make(kClassWrite, 0, kDataTypeOutput, 1, 0x77, Bytes(84, 1)).Encode());
    HidReport report;
    p->NextReport(report);
    cmd.AddPacket(std::move(p));
    EXPECT_EQ(Feed(ReplyBytes(kClassFailed, 0, kDataTypeOutput, 1, 0x77)), 0);
    ASSERT_EQ(cmd.GetCount(), 1);
    cmd.WithHead([](CSendData& head) {
        EXPECT_EQ(head.GetSendOffset(), 0);
        EXPECT_EQ(head.GetFailedMark(), 1);
    });
}

// Class 0x60 and data type 5 are unknown, so both frames count as bad frames rather than strays,
// and the queued request stays unanswered.
TEST_F(ReplyTest, UnknownClassesAndTypesAreDropped) {
    QueueRequest(5, 0);
    EXPECT_EQ(Feed(ReplyBytes(0x60, 0, kDataTypeSystem, 0, 0)), 0);
    EXPECT_EQ(Feed(ReplyBytes(kClassData, 0, 5, 0, 0, Bytes(8, 1))), 0);
    EXPECT_EQ(cmd.GetCount(), 1);
    EXPECT_EQ(cmd.GetBadFrameCount(), 2);
}

// A reply counts only for the packet in flight: a write is answered by a
// done or a refusal, a request by a refusal or by data of the type and index
// it asked for, stored where it asked for it (the live image, or a stored
// slot by slot and group), a firmware step by a done or refusal naming the
// step. A done or refusal of type 0 names no packet and answers the head;
// one that names another packet by type and index answers nothing. Anything
// else is dropped before it is stored, shown or counted as progress, and the
// head waits on.
TEST_F(ReplyTest, AReplyCountsOnlyForThePacketInFlight) {
    // The kind of packet put at the head before each case's reply; kNone leaves the queue empty.
    enum Head {
        kNone,
        kWrite,
        kOutputWrite,
        kStatusRequest,
        kRecordRequest,
        kLastRecordRequest,
        kStoredRecordRequest,
        kNameRequest,
        kBlockStep
    };
    // kAnswers: Feed returns 1 and the head is removed. kRefuses: the head stays with its failed
    // mark set. kStray: the stray count rises by one and nothing is stored, posted or shown as
    // progress.
    enum Outcome { kAnswers, kRefuses, kStray };
    const Bytes status = ReplyBytes(kClassData, 0, kDataTypeSystem, kSysStatus, 0, Bytes(35, 9));
    const Bytes master = ReplyBytes(kClassData, 0, kDataTypeSystem, kSysMaster, 0, Bytes(8, 0x11));
    // Builds a data reply for one output record of the given slot, index and group, with a payload
    // of exactly OutRecord::kSize bytes, so only the slot, index and group decide each case.
    auto record = [](int slot, int index, int group) {
        return ReplyBytes(kClassData, slot, kDataTypeOutput, index, group,
                          Bytes(OutRecord::kSize, 5));
    };
    const Bytes failed = ReplyBytes(kClassFailed, 0, kDataTypeSystem, 0, 0);
    // Type 0 names no packet; such a done or refusal answers whatever is at the head.
    const Bytes namesNothing = ReplyBytes(kClassDone, 0, 0, 0, 0);
    const Bytes refusesNothing = ReplyBytes(kClassFailed, 0, 0, 0, 0);
    // Names type output, index 3 and group 31, which is the same triple as the write built for
    // kOutputWrite below.
    const Bytes output3Done = ReplyBytes(kClassDone, 0, kDataTypeOutput, 3, 31);
    const Bytes otherDone = ReplyBytes(kClassDone, 0, kDataTypeMic, 0, 0);
    const Bytes otherRefusal = ReplyBytes(kClassFailed, 0, kDataTypeMic, 0, 0);
    const Bytes name = Bytes(16, 'N');
    struct Case {
        const char* what;
        Head head;
        Bytes reply;
        Outcome outcome;
    };
    // In the record cases, a slot-3 reply with group 0 answers a request for live output 6, while
    // the same slot with group 0x77 is a stored record and does not. This matches the storing
    // rules tested in RecordRepliesGoWhereSlotAndGroupSay.
    const Case cases[] = {
        {"data with nothing in flight", kNone, master, kStray},
        {"a done with nothing in flight", kNone, Done(), kStray},
        {"a done for a write", kWrite, Done(), kAnswers},
        {"a refusal of a write", kWrite, failed, kRefuses},
        {"data for a write", kWrite, status, kStray},
        {"its own done for output 3's write", kOutputWrite, output3Done, kAnswers},
        {"a done naming nothing for output 3's write", kOutputWrite, namesNothing, kAnswers},
        {"a refusal naming nothing for output 3's write", kOutputWrite, refusesNothing, kRefuses},
        {"a done naming the mic for output 3's write", kOutputWrite, otherDone, kStray},
        {"a refusal naming the mic for output 3's write", kOutputWrite, otherRefusal, kStray},
        {"the status for the status request", kStatusRequest, status, kAnswers},
        {"an unasked master block for the status request", kStatusRequest, master, kStray},
        {"a done for a request", kStatusRequest, Done(), kStray},
        {"a refusal of the status request", kStatusRequest,
         ReplyBytes(kClassFailed, 0, kDataTypeSystem, kSysStatus, 0), kRefuses},
        {"a refusal naming nothing for a request", kStatusRequest, refusesNothing, kRefuses},
        {"a refusal naming another packet for a request", kStatusRequest, failed, kStray},
        {"live output 6 for live output 6", kRecordRequest, record(0, 6, 0x77), kAnswers},
        {"output 6 of slot 3 loaded live for live output 6", kRecordRequest, record(3, 6, 0),
         kAnswers},
        {"output 7 for output 6", kRecordRequest, record(0, 7, 0x77), kStray},
        {"stored slot 3's output 6 for live output 6", kRecordRequest, record(3, 6, 0x77), kStray},
        {"a status reply for output 6", kRecordRequest, status, kStray},
        {"stored slot 6's output 11 for live output 11", kLastRecordRequest, record(6, 11, 0x77),
         kStray},
        {"stored slot 3's output 6 for it", kStoredRecordRequest, record(3, 6, 0x77), kAnswers},
        {"stored slot 4's output 6 for slot 3's", kStoredRecordRequest, record(4, 6, 0x77),
         kStray},
        {"live output 6 for slot 3's", kStoredRecordRequest, record(0, 6, 0x77), kStray},
        {"the live name for it", kNameRequest, ReplyBytes(kClassData, 0, kDataTypeSystem, 0, 0, name),
         kAnswers},
        {"stored slot 2's name for the live name", kNameRequest,
         ReplyBytes(kClassData, 2, kDataTypeSystem, 0, 0, name), kStray},
        {"the block's own done", kBlockStep, StepDone(HEXData), kAnswers},
        {"the block's refusal", kBlockStep,
         ReplyBytes(kClassFailed, 0, kDataTypeSystem, HEXData, 0), kRefuses},
        {"another step's done", kBlockStep, StepDone(HEXStart), kStray},
        {"the end's refusal", kBlockStep, ReplyBytes(kClassFailed, 0, kDataTypeSystem, HEXEnd, 0),
         kStray},
        {"a status reply for a block", kBlockStep, status, kStray},
    };
    for (const Case& c : cases) {
        // SetUp runs again on top of the fixture's own setup, so every case starts from the same
        // globals before its Snapshot is taken.
        SetUp();
        cmd.ClearQueue();
        owner.TakeAll();
        transferBar.positions.clear();
        updateBar.positions.clear();
        switch (c.head) {
            case kNone:
                break;
            case kWrite:
                Queue(3);
                break;
            case kStatusRequest:
                QueueRequest(kDataTypeSystem, kSysStatus, 3);
                break;
            case kOutputWrite:
                Add(DeviceFrame::Make(kClassWrite, 0, kDataTypeOutput, 3, 31, Bytes(8, 1)), 3, 0);
                break;
            case kRecordRequest:
                QueueRequest(kDataTypeOutput, 6, 3, 0, 0x77);
                break;
            case kLastRecordRequest:
                QueueRequest(kDataTypeOutput, 11, 3, 0, 0x77);
                break;
            case kStoredRecordRequest:
                QueueRequest(kDataTypeOutput, 6, 3, 3, 0x77);
                break;
            case kNameRequest:
                QueueRequest(kDataTypeSystem, kSysPresetName, 3);
                break;
            case kBlockStep:
                Queue(3, HEXData);
                break;
        }
        // Count and stray totals are read after the head is queued, so the expectations below are
        // relative to this case alone.
        const int count = cmd.GetCount();
        const int strays = cmd.GetStrayFrameCount();
        // Taken after queueing and before the Feed, so only the reply itself can make a later
        // Snapshot differ.
        const Snapshot before;
        EXPECT_EQ(Feed(c.reply), c.outcome == kAnswers ? 1 : 0) << c.what;
        EXPECT_EQ(cmd.GetCount(), c.outcome == kAnswers ? count - 1 : count) << c.what;
        EXPECT_EQ(cmd.GetStrayFrameCount(), strays + (c.outcome == kStray ? 1 : 0)) << c.what;
        EXPECT_EQ(cmd.GetBadFrameCount(), 0) << c.what;
        bool refused = false;
        // When the reply answered and the queue is now empty, WithHead calls nothing and refused
        // stays false, which is what kAnswers expects.
        cmd.WithHead([&](CSendData& head) { refused = head.GetFailedMark() != 0; });
        EXPECT_EQ(refused, c.outcome == kRefuses) << c.what;
        // A stray must leave no trace at all: no stored bytes, no posted message and no position
        // on either bar.
        if (c.outcome == kStray) {
            EXPECT_TRUE(Snapshot{} == before) << c.what << ": nothing stored";
            EXPECT_TRUE(owner.TakeAll().empty()) << c.what << ": nothing told";
            EXPECT_TRUE(transferBar.positions.empty()) << c.what << ": no progress";
            EXPECT_TRUE(updateBar.positions.empty()) << c.what << ": no progress";
        }
    }
}

// Each stray goes to the diagnostic output with the packet then in flight;
// an answer writes nothing.
TEST_F(ReplyTest, AStrayIsNamedWithThePacketInFlight) {
    // In one chunk, the unasked master block arrives first and is logged as a stray alongside the
    // status request in flight. The status reply behind it answers. The later Done finds an empty
    // queue, so its line says "in flight: none".
    QueueRequest(kDataTypeSystem, kSysStatus);
    const Bytes status = ReplyBytes(kClassData, 0, kDataTypeSystem, kSysStatus, 0, Bytes(35, 9));
    const Bytes master = ReplyBytes(kClassData, 0, kDataTypeSystem, kSysMaster, 0, Bytes(8, 0x11));
    // The master reply comes first in the chunk, yet Feed still returns 1 because the status frame
    // after it answers.
    EXPECT_EQ(Feed(Cat({master, status})), 1);
    EXPECT_EQ(Feed(Done()), 0);
    EXPECT_EQ(strayLines.Lines(),
              (std::vector<std::string>{
                  "veltro: wire: stray reply dropped: class=53 type=9 index=5 group=0 len=8; "
                  "in flight: class=A2 type=9 index=3",
                  "veltro: wire: stray reply dropped: class=51 type=9 index=0 group=0 len=0; "
                  "in flight: none"}));
}

// A stray frame is as if it had not come: the reply behind it in the same
// chunk still answers.
TEST_F(ReplyTest, AReplyBehindAStrayInOneChunkStillAnswers) {
    // The stray master block in front leaves g_MasterBlock unchanged. The status reply behind it
    // is stored: its 35 bytes of 9 show up in g_nDeviceStatus[0]. Only one stray is counted.
    QueueRequest(kDataTypeSystem, kSysStatus);
    const Bytes status = ReplyBytes(kClassData, 0, kDataTypeSystem, kSysStatus, 0, Bytes(35, 9));
    const Bytes master = ReplyBytes(kClassData, 0, kDataTypeSystem, kSysMaster, 0, Bytes(8, 0x11));
    const auto masterBefore = g_MasterBlock;
    EXPECT_EQ(Feed(Cat({master, status})), 1);
    EXPECT_EQ(cmd.GetCount(), 0);
    EXPECT_EQ(g_MasterBlock, masterBefore);
    EXPECT_EQ(g_nDeviceStatus[0], 9);
    EXPECT_EQ(cmd.GetStrayFrameCount(), 1);
}

// Runs once for a done and once for a refusal. Either one removes the long-command packet and
// posts WM_WIFI_RESET_DONE, with lParam 1 for a done and 0 for a refusal. The packet queued after
// it must not pick up a failed mark.
TEST_F(ReplyTest, TheLongCommandIsAnnouncedEitherWay) {
    for (const std::uint8_t cls : {kClassDone, kClassFailed}) {
        cmd.ClearQueue();
        // Marked as a long command before queueing; the second packet queued behind it shows that
        // the reply only consumed the first.
        auto reset = Make_System_Packet(kSysWifiReset, 0);
        reset->SetLongCommand(1);
        cmd.AddPacket(std::move(reset));
        Queue();
        Feed(ReplyBytes(cls, 0, kDataTypeSystem, kSysWifiReset, 0));
        auto m = owner.Take();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->msg, WM_WIFI_RESET_DONE);
        EXPECT_EQ(m->lParam, cls == kClassDone ? 1 : 0);
        ASSERT_EQ(cmd.GetCount(), 1) << "the long command is gone";
        cmd.WithHead([](CSendData& next) { EXPECT_EQ(next.GetFailedMark(), 0); });
    }
}

// Two done frames in one report: Feed returns 1 and the count drops from 2 to 1, so only the first
// frame answers.
TEST_F(ReplyTest, TwoFramesInOneReportAnswerOnlyTheFirst) {
    Queue();
    Queue();
    EXPECT_EQ(Feed(Cat({Done(), Done()})), 1);
    EXPECT_EQ(cmd.GetCount(), 1);
}

// Checks each transport entry point separately. Serial bytes fed one at a time return 0 until the
// last one. In a HID report, byte 0 is the report id and is not read as frame data. An empty
// report answers nothing.
TEST_F(ReplyTest, EveryTransportEntryAssembles) {
    const Bytes done = Done();
    Queue();
    for (std::size_t i = 0; i + 1 < done.size(); ++i) {
        // Each byte before the last must leave the frame incomplete; ASSERT stops early if any
        // byte answers.
        ASSERT_EQ(cmd.ReceiveSerialByte(done[i]), 0);
    }
    EXPECT_EQ(cmd.ReceiveSerialByte(done.back()), 1);

    Queue();
    HidReport report{};
    report[0] = 0x82;  // the report id is not a frame byte
    // Copying from done[1] to report offset 2 leaves report byte 1 as zero, so the frame after the
    // report id lacks one leading byte and must not answer.
    std::copy(done.begin() + 1, done.end(), report.begin() + 2);  // two sync bytes only
    EXPECT_EQ(cmd.ReceiveHidReport(report), 0);
    // The whole frame placed straight after the report id answers, even though the previous report
    // left a partial match behind.
    std::copy(done.begin(), done.end(), report.begin() + 1);
    EXPECT_EQ(cmd.ReceiveHidReport(report), 1);
    EXPECT_EQ(cmd.ReceiveHidReport({}), 0);
}

// Ten bytes of a done are collected, then ClearQueue is called. The remaining bytes alone must
// answer nothing, which shows the half-collected frame was discarded with the queue. A whole done
// then answers the new head.
TEST_F(ReplyTest, ClearingTheQueueDropsAHalfCollectedFrame) {
    const Bytes done = Done();
    Queue();
    Feed(Bytes(done.begin(), done.begin() + 10));
    cmd.ClearQueue();
    Queue();
    EXPECT_EQ(Feed(Bytes(done.begin() + 10, done.end())), 0);
    EXPECT_EQ(Feed(done), 1);
}

TEST_F(ReplyTest, RecordRepliesGoWhereSlotAndGroupSay) {
    struct Case {
        int type, slot, index, group;
        // For example, image 3 means stored[2], as the target selection below shows.
        int image;  // 0 live, s stored slot s
        std::optional<Message> note;
    };
    // Group 0x77 stores into stored slot s (or into live for slot 0). Group 0 with a nonzero slot
    // stores into the live image. Only output index 11 posts a message: WM_DEVICE_PRESET_READ with
    // wParam equal to the slot when loaded live, and WM_DEVICE_ALL_PRESETS_READ for slot 6. Music
    // records post nothing.
    const Case cases[] = {
        {kDataTypeOutput, 0, 11, 0x77, 0, Message{WM_DEVICE_PRESET_READ, 0, 0}},
        {kDataTypeOutput, 6, 11, 0x77, 6, Message{WM_DEVICE_ALL_PRESETS_READ, 6, 0}},
        {kDataTypeOutput, 3, 11, 0x77, 3, std::nullopt},
        {kDataTypeOutput, 2, 11, 0, 0, Message{WM_DEVICE_PRESET_READ, 2, 0}},
        {kDataTypeOutput, 2, 5, 0, 0, std::nullopt},
        {kDataTypeMusic, 4, 1, 0x77, 4, std::nullopt},
        {kDataTypeMusic, 5, 3, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SetUp();
        cmd.ClearQueue();
        owner.TakeAll();
        const std::size_t size = c.type == kDataTypeOutput ? OutRecord::kSize : MusicRecord::kSize;
        // The fill is seeded with index * 3 + slot, for example 11 * 3 + 6 = 39 for the slot-6
        // case, so bytes landing in the wrong record would not match.
        const Bytes payload = Pattern(size, static_cast<std::uint8_t>(c.index * 3 + c.slot));
        Snapshot expected;
        // Picks the live image for 0, otherwise stored[image - 1], and writes the expected payload
        // into that record's bytes.
        DeviceImage& target = c.image == 0 ? expected.live : expected.stored[c.image - 1];
        std::ranges::copy(payload, RecordOf(target, c.type, c.index).begin());
        QueueRequest(c.type, c.index, 0, c.slot, c.group);
        EXPECT_EQ(Feed(ReplyBytes(kClassData, c.slot, c.type, c.index, c.group, payload)), 1);
        EXPECT_TRUE(Snapshot{} == expected) << "type " << c.type << " slot " << c.slot;
        EXPECT_EQ(cmd.GetCount(), 0);
        const auto messages = owner.TakeAll();
        ASSERT_EQ(messages.size(), c.note ? 1u : 0u) << "slot " << c.slot;
        if (c.note) {
            EXPECT_EQ(messages[0].msg, c.note->msg);
            EXPECT_EQ(messages[0].wParam, c.note->wParam);
        }
    }
}

// Mic and effect data answer the request and empty the queue, but every Snapshot member stays as
// it was.
TEST_F(ReplyTest, MicAndEffectRepliesOnlyAnswer) {
    for (const int type : {kDataTypeMic, kDataTypeEffect}) {
        QueueRequest(type, 0);
        const Snapshot before;
        EXPECT_EQ(Feed(ReplyBytes(kClassData, 0, type, 0, 0x77, Bytes(96, 9))), 1);
        EXPECT_EQ(cmd.GetCount(), 0);
        EXPECT_TRUE(Snapshot{} == before);
    }
}

TEST_F(ReplyTest, SystemRepliesFillTheirBlocks) {
    struct Case {
        const char* what;
        int index, slot;
        Bytes payload;
        std::function<void(Snapshot&)> expect;
        std::optional<Message> note;
    };
    // Sixteen bytes with a 0x01 in them, used to test how a live name is trimmed and cleaned.
    Bytes name = {'S', 't', 'a', 'g', 0x01, 'e', ' ', 'O', 'n', 'e', '!', '!', '!', 'X', 'Y', 'Z'};
    const Case cases[] = {
        {"live name", 0, 0, name,
         [&](Snapshot& s) {
             // Only the first 13 name bytes are kept. The 0x01 becomes 0, and two zero bytes
             // follow, filling 15 bytes at the start of the live image.
             const Bytes stored = {'S', 't', 'a', 'g', 0,   'e', ' ', 'O',
                                   'n', 'e', '!', '!', '!', 0,   0};
             std::ranges::copy(stored, s.live.begin());
         },
         std::nullopt},
        {"stored name", 0, 3, Bytes(13, 'A'),
         [](Snapshot& s) {
             // Slot 3 lands in stored[2]; a 13-byte payload is accepted and gets the same two
             // trailing zeros.
             std::fill_n(s.stored[2].begin(), 13, 'A');
             s.stored[2][13] = s.stored[2][14] = 0;
         },
         std::nullopt},
        {"input", kSysInput, 0, Pattern(8, 1),
         [](Snapshot& s) { s.input = {1, 2, 3, 4, 5, 6, 7, 8}; }, std::nullopt},
        {"status of 20 bytes", kSysStatus, 0, Pattern(20, 100),
         [](Snapshot& s) {
             for (int k = 0; k < 20; ++k) {
                 // A 20-byte status fills the first 20 entries, 100 to 119, and the posted
                 // WM_DEVICE_STATUS carries 20 as its lParam.
                 s.status[k] = 100 + k;
             }
         },
         Message{WM_DEVICE_STATUS, 0, 20}},
        {"version", kSysVersion, 0, Bytes{'D', 'O', 'V', 'O', '-', 'D', 'I', '2', '.', '0', '0'},
         [](Snapshot& s) { std::ranges::copy(std::string_view("DOVO-DI2.00"), s.version.begin()); },
         Message{WM_DEVICE_VERSION, 0, 0}},
        {"master", kSysMaster, 0, Pattern(8, 9),
         [](Snapshot& s) { s.master = {9, 10, 11, 12, 13, 14, 15, 16}; }, std::nullopt},
        {"assign low", kSysAssignLow, 0, Pattern(8, 1),
         [](Snapshot& s) { std::ranges::copy(Pattern(8, 1), s.assign.begin()); }, std::nullopt},
        {"assign high", kSysAssignHigh, 0, Pattern(8, 1),
         [](Snapshot& s) { std::ranges::copy(Pattern(8, 1), s.assign.begin() + 8); }, std::nullopt},
        {"options", kSysOption, 0, Pattern(8, 1),
         [](Snapshot& s) { s.option = {1, 2, 3, 4, 5, 6, 7, 8}; },
         Message{WM_DEVICE_SYSTEM_READ, 0, 0}},
        {"device info", kSysDeviceInfo, 0, Pattern(48, 1),
         [](Snapshot& s) { std::ranges::copy(Pattern(48, 1), s.info.begin()); },
         Message{WM_DEVICE_SYSTEM_READ, 0, 0}},
        {"current preset 3", kSysCurPreset, 0, Bytes{3},
         [](Snapshot& s) {
             // Choosing preset 3 copies the first 15 bytes of stored[2] into the live image.
             // Choosing preset 0 only updates cur[0].
             s.cur[0] = 3;
             std::copy_n(s.stored[2].begin(), 15, s.live.begin());
         },
         std::nullopt},
        {"current preset 0", kSysCurPreset, 0, Bytes{0}, [](Snapshot& s) { s.cur[0] = 0; },
         std::nullopt},
        {"mode rows", kSysModeRows, 0, Pattern(98, 1),
         [](Snapshot& s) { std::ranges::copy(Pattern(98, 1), s.modeRows.begin()); },
         Message{WM_DEVICE_SYSTEM_READ, 0, 0}},
        {"an index nothing stores", 77, 0, Bytes(8, 1), [](Snapshot&) {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SetUp();
        // Set before the expected Snapshot is built, so both current-preset cases show a visible
        // change away from 5.
        g_CurPresetBlock[0] = 5;
        cmd.ClearQueue();
        owner.TakeAll();
        Snapshot expected;
        // Each case's lambda edits the copy of the globals into the state the reply should leave
        // behind.
        c.expect(expected);
        QueueRequest(kDataTypeSystem, c.index, 0, c.slot);
        EXPECT_EQ(Feed(ReplyBytes(kClassData, c.slot, kDataTypeSystem, c.index, 0, c.payload)), 1)
            << c.what;
        EXPECT_TRUE(Snapshot{} == expected) << c.what;
        EXPECT_EQ(cmd.GetCount(), 0) << c.what;
        const auto messages = owner.TakeAll();
        ASSERT_EQ(messages.size(), c.note ? 1u : 0u) << c.what;
        if (c.note) {
            EXPECT_EQ(messages[0].msg, c.note->msg) << c.what;
            EXPECT_EQ(messages[0].lParam, c.note->lParam) << c.what;
        }
    }
}

// Replies before the handshake's answer, a done reply among them, answer
// packets sent before the link opened; a handshake answer after the wait is
// a late one too.
TEST_F(ReplyTest, OnlyTheHandshakeAnswersWhileItIsAwaited) {
    // With the handshake wait flag set, the table shows which replies answer. Handshake data with
    // payload {1} or {0, 0} does not. Neither does a status reply (which also stores nothing) or a
    // done. Only handshake data with the single byte 0 answers, and it clears the wait flag.
    g_nFlags[kFlagHandshakeWait] = 1;
    QueueRequest(kDataTypeSystem, kSysHandshake, 1);
    EXPECT_EQ(Feed(ReplyBytes(kClassData, 0, kDataTypeSystem, kSysHandshake, 0, {1})), 0);
    EXPECT_EQ(Feed(ReplyBytes(kClassData, 0, kDataTypeSystem, kSysStatus, 0, Bytes(35, 1))), 0);
    EXPECT_EQ(Feed(ReplyBytes(kClassData, 0, kDataTypeSystem, kSysHandshake, 0, {0, 0})), 0);
    EXPECT_EQ(Feed(ReplyBytes(kClassDone, 0, kDataTypeSystem, kSysMaster, 0)), 0);
    EXPECT_EQ(cmd.GetCount(), 1);
    EXPECT_EQ(g_nFlags[kFlagHandshakeWait], 1);
    EXPECT_EQ(g_nDeviceStatus[0], 0);
    EXPECT_TRUE(transferBar.positions.empty());
    EXPECT_EQ(Feed(ReplyBytes(kClassData, 0, kDataTypeSystem, kSysHandshake, 0, {0})), 1);
    EXPECT_EQ(cmd.GetCount(), 0);
    EXPECT_EQ(g_nFlags[kFlagHandshakeWait], 0);

    Queue();
    // Once the wait is over, the same handshake answer no longer counts for an ordinary packet;
    // that packet waits until a done arrives.
    EXPECT_EQ(Feed(ReplyBytes(kClassData, 0, kDataTypeSystem, kSysHandshake, 0, {0})), 0);
    EXPECT_EQ(cmd.GetCount(), 1) << "the next packet waits for its own answer";
    EXPECT_EQ(Feed(Done()), 1);
    EXPECT_EQ(cmd.GetCount(), 0);
}

TEST_F(ReplyTest, AnEmptyDataReplyAsksForFirmware) {
    // A data reply with no payload returns 1, sets g_bEmptyReply and posts WM_DEVICE_EMPTY_REPLY
    // once. One packet is still queued afterwards.
    QueueRequest(kDataTypeSystem, kSysStatus);
    EXPECT_EQ(Feed(ReplyBytes(kClassData, 0, kDataTypeSystem, kSysStatus, 0)), 1);
    EXPECT_EQ(g_bEmptyReply, 1);
    EXPECT_EQ(owner.Count(WM_DEVICE_EMPTY_REPLY), 1u);
    EXPECT_EQ(cmd.GetCount(), 1);
}

TEST_F(ReplyTest, RepliesBeyondTheirStoreAreDropped) {
    struct Case {
        const char* what;
        int slot, type, index, group;
        std::size_t length;
        std::uint8_t fill = 1;
    };
    // Each case goes past a limit: output index 12, music index 4, slot 7, records one byte too
    // long, names shorter than 13 or longer than 16 bytes, status longer than kDeviceStatusCount,
    // short version, input or device info blocks, 99 mode-row bytes, or a current preset of 7 or
    // 255.
    const Case cases[] = {
        {"output 12", 0, kDataTypeOutput, 12, 0x77, 8},
        {"music input 4", 0, kDataTypeMusic, 4, 0x77, 8},
        {"output record too long", 0, kDataTypeOutput, 11, 0x77, OutRecord::kSize + 1},
        {"music record too long", 0, kDataTypeMusic, 3, 0x77, MusicRecord::kSize + 1},
        {"record of slot 7", 7, kDataTypeOutput, 0, 0x77, 8},
        {"record of slot 7, live load", 7, kDataTypeOutput, 0, 0, 8},
        {"name of slot 7", 7, kDataTypeSystem, kSysPresetName, 0, 16},
        {"name too short", 0, kDataTypeSystem, kSysPresetName, 0, 12},
        {"name too long", 0, kDataTypeSystem, kSysPresetName, 0, 17},
        {"status too long", 0, kDataTypeSystem, kSysStatus, 0, kDeviceStatusCount + 1},
        {"version too short", 0, kDataTypeSystem, kSysVersion, 0, 10},
        {"input too short", 0, kDataTypeSystem, kSysInput, 0, 7},
        {"input too long", 0, kDataTypeSystem, kSysInput, 0, 9},
        {"device info too short", 0, kDataTypeSystem, kSysDeviceInfo, 0, 47},
        {"mode rows too long", 0, kDataTypeSystem, kSysModeRows, 0, 99},
        {"current preset 7", 0, kDataTypeSystem, kSysCurPreset, 0, 1, 7},
        {"current preset 255", 0, kDataTypeSystem, kSysCurPreset, 0, 1, 255},
    };
    for (const Case& c : cases) {
        cmd.ClearQueue();
        // Queued with number 4, so any progress a wrongly accepted reply made would show on the
        // transfer bar.
        QueueRequest(c.type, c.index, 4, c.slot, c.group);
        const Snapshot before;
        const int bad = cmd.GetBadFrameCount();
        EXPECT_EQ(
            Feed(ReplyBytes(kClassData, c.slot, c.type, c.index, c.group, Bytes(c.length, c.fill))),
            0)
            << c.what;
        EXPECT_TRUE(Snapshot{} == before) << c.what;
        EXPECT_EQ(cmd.GetCount(), 1) << c.what;
        // Each rejected reply counts as a bad frame, not a stray, and leaves the request at the
        // head.
        EXPECT_EQ(cmd.GetBadFrameCount(), bad + 1) << c.what;
        EXPECT_TRUE(transferBar.positions.empty()) << c.what << ": no progress";
    }
    // Checked once after every case: none of the rejected replies posted anything.
    EXPECT_TRUE(owner.TakeAll().empty());
}

TEST_F(ReplyTest, AnOversizedLengthIsRefusedAtTheHeader) {
    // A header declaring 388 payload bytes, then at once a good frame: the
    // collector must not swallow it as payload.
    Bytes header = ReplyBytes(kClassData, 0, kDataTypeSystem, kSysStatus, 0);
    header.resize(DeviceFrame::kHeaderSize);
    // Bytes 12 and 13 hold the declared length, low byte first: 388 is written as 0x84 and then
    // 0x01.
    header[12] = 388 & 0xFF;
    header[13] = 388 >> 8;
    Queue();
    // A Done follows right after the header. Feed returning 1 shows the header was refused on the
    // spot and the Done was hunted for afresh, not swallowed as payload; the refused header is
    // counted as one bad frame.
    EXPECT_EQ(Feed(Cat({header, Done()})), 1);
    EXPECT_EQ(cmd.GetBadFrameCount(), 1);

    // The largest declared length is still collected.
    Queue();
    // A payload of exactly kMaxReplyPayload bytes is still collected and answers.
    Bytes big =
        ReplyBytes(kClassDone, 0, kDataTypeSystem, 0, 0, Bytes(DeviceFrame::kMaxReplyPayload, 0));
    EXPECT_EQ(Feed(big), 1);
}

TEST_F(ReplyTest, TransferProgressFollowsAcceptedReplies) {
    // Run with the network link state; the state is put back to kLinkNone at the end of the test.
    g_nLinkState = kLinkNet;
    Queue(0);
    Feed(Done());
    // A packet numbered 0 moves nothing on the transfer bar.
    EXPECT_TRUE(transferBar.positions.empty()) << "number 0 moves nothing";

    // A refusal leaves the head queued, so the done that follows answers the same packet. That
    // done sets the bar to its number, 7, and posts WM_TRANSFER_DONE with lParam 1 because the
    // packet ends a write batch.
    Queue(7).SetLastOfWriteBatch(1);
    Feed(ReplyBytes(kClassFailed, 0, kDataTypeSystem, 0, 0));
    EXPECT_TRUE(transferBar.positions.empty()) << "a refusal is no progress";
    EXPECT_EQ(owner.Count(WM_TRANSFER_DONE), 0u);
    Feed(Done());
    EXPECT_EQ(transferBar.positions, std::vector<int>{7});
    auto m = owner.WaitFor(WM_TRANSFER_DONE, std::chrono::milliseconds(0));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->lParam, 1);

    // The last packet of a read batch posts WM_TRANSFER_DONE with lParam 0. Because it is output
    // 11 of the live image, it also posts WM_DEVICE_PRESET_READ.
    QueueRequest(kDataTypeOutput, 11, 9).SetLastOfReadBatch(1);
    Feed(ReplyBytes(kClassData, 0, kDataTypeOutput, 11, 0x77, Bytes(8, 1)));
    m = owner.WaitFor(WM_TRANSFER_DONE, std::chrono::milliseconds(0));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->lParam, 0);
    EXPECT_EQ(owner.Count(WM_DEVICE_PRESET_READ), 1u);
    g_nLinkState = kLinkNone;
}

TEST_F(ReplyTest, FirmwareProgressByStep) {
    struct Case {
        int step;
        int pos;  // bar position before the reply; upper bound 100
        bool programmingShown;
        const char* text;  // nullptr: none
        int newPos;
        bool done;
    };
    // Each row fixes the bar position before and after one step's done, which text if any is
    // shown, and whether WM_UPDATE_DONE is posted. For example, HEXData at 99 shows its text and
    // stays at 99 the first time, and moves to 100 once the text has been shown.
    const Case cases[] = {
        {HEXApply, 3, true, "Firmware update begins Do not interrupt", 4, false},
        {HEXStart, 4, true, nullptr, 5, false},
        {HEXData, 99, false, "Programming Do not interrupt", 99, false},
        {HEXData, 99, true, nullptr, 100, false},
        {IAP_DSP_REQUEST_INFO, 1, false, "Programming Do not interrupt", 2, false},
        {IAP_DSP_DATA, 100, true, "Programming Do not interrupt", 99, false},
        {HEXEnd, 50, true, "Update successfully", 100, true},
        // No builder sends the signal processor's end information: its
        // answer confirms nothing.
        {IAP_DSP_END_INF, 50, true, nullptr, 51, false},
    };
    for (const Case& c : cases) {
        SetUp();
        cmd.ClearQueue();
        owner.TakeAll();
        // A HEXData done from position 0 shows the programming text first and marks it shown, so
        // the row can check what happens after that.
        if (c.programmingShown) {
            // The first data step shows the text and marks it shown.
            updateBar.SetPos(0);
            Queue(1, HEXData);
            Feed(StepDone(HEXData));
        }
        // Cleared after the prelude, so only text from the step under test is compared.
        status.texts.clear();
        updateBar.SetPos(c.pos);
        Queue(1, c.step);
        EXPECT_EQ(Feed(StepDone(c.step)), 1);
        EXPECT_EQ(status.texts,
                  c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{})
            << std::hex << c.step;
        EXPECT_EQ(updateBar.GetPos(), c.newPos) << std::hex << c.step;
        EXPECT_EQ(owner.Count(WM_UPDATE_DONE), c.done ? 1u : 0u) << std::hex << c.step;
    }
    // Checked after the loop, where the last case was IAP_DSP_END_INF, which ran after a fresh
    // SetUp.
    EXPECT_EQ(g_bUpdateFinished, 0) << "the signal-processor end step sets no finished flag";
}

// The device's done for the factory reset tells the owner, which reads the
// device again; its refusal, and a done for another write, tell nothing.
TEST_F(ReplyTest, TheFactoryResetsDoneIsTold) {
    // Both frames name kSysFactoryReset; they differ only in class.
    const Bytes resetDone = ReplyBytes(kClassDone, 0, kDataTypeSystem, kSysFactoryReset, 0);
    const Bytes resetRefused = ReplyBytes(kClassFailed, 0, kDataTypeSystem, kSysFactoryReset, 0);
    cmd.AddPacket(Make_System_Packet(kSysFactoryReset, 0));
    // The refusal posts no WM_DEVICE_RESET_DONE and leaves the reset packet queued, so the done
    // that follows still answers it.
    EXPECT_EQ(Feed(resetRefused), 0);
    EXPECT_EQ(owner.Count(WM_DEVICE_RESET_DONE), 0u);
    EXPECT_EQ(Feed(resetDone), 1);
    EXPECT_EQ(owner.Count(WM_DEVICE_RESET_DONE), 1u);
    // A done for an ordinary write must not post the reset message a second time.
    Queue();
    EXPECT_EQ(Feed(Done()), 1);
    EXPECT_EQ(owner.Count(WM_DEVICE_RESET_DONE), 1u) << "no more";
}

// A refused HEXEnd shows no text, leaves g_bUpdateFinished at 0 and posts nothing. The done on the
// same head then shows "Update successfully", sets the flag and posts WM_UPDATE_DONE carrying
// kUpdateDoneCode.
TEST_F(ReplyTest, TheEndStepFinishesOnlyWhenAccepted) {
    Queue(1, HEXEnd);
    Feed(ReplyBytes(kClassFailed, 0, kDataTypeSystem, HEXEnd, 0));
    EXPECT_TRUE(status.texts.empty());
    EXPECT_EQ(g_bUpdateFinished, 0);
    EXPECT_EQ(owner.Count(WM_UPDATE_DONE), 0u);

    Feed(ReplyBytes(kClassDone, 0, kDataTypeSystem, HEXEnd, 0));
    EXPECT_EQ(status.texts, std::vector<std::string>{"Update successfully"});
    EXPECT_EQ(g_bUpdateFinished, 1);
    auto m = owner.WaitFor(WM_UPDATE_DONE, std::chrono::milliseconds(0));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->lParam, kUpdateDoneCode);
}

// With g_bUpdateCancel and g_bChinese set, a HEXEnd done still posts WM_UPDATE_DONE but shows no
// text and sets no bar position.
TEST_F(ReplyTest, ACancelLeavesBarAndTextAlone) {
    g_bUpdateCancel = 1;
    g_bChinese = 1;
    Queue(1, HEXEnd);
    Feed(StepDone(HEXEnd));
    EXPECT_TRUE(status.texts.empty());
    EXPECT_TRUE(updateBar.positions.empty());
    EXPECT_EQ(owner.Count(WM_UPDATE_DONE), 1u);
}

// An end step nobody answered ends the update without claiming success.
TEST_F(ReplyTest, AnUnansweredEndStepIsNotASuccess) {
    // UpdateUnconfirmed with HEXEnd at the head shows a text containing "did not confirm" and
    // keeps the bar at 40. It sets g_bUpdateFinished, posts WM_UPDATE_DONE carrying
    // kUpdateUnconfirmedCode, and empties the queue.
    updateBar.SetPos(40);
    Queue(1, HEXEnd);
    cmd.UpdateUnconfirmed();
    ASSERT_EQ(status.texts.size(), 1u);
    EXPECT_NE(status.texts[0].find("did not confirm"), std::string::npos);
    EXPECT_EQ(updateBar.GetPos(), 40) << "the bar is not filled";
    EXPECT_EQ(g_bUpdateFinished, 1);
    const auto done = owner.Take();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->msg, WM_UPDATE_DONE);
    EXPECT_EQ(done->lParam, kUpdateUnconfirmedCode);
    EXPECT_EQ(cmd.GetCount(), 0);
}

TEST_F(ReplyTest, QueueOperations) {
    std::vector<CKTVCommand::Packet> batch;
    batch.push_back(Make_System_Request_Packet(kSysHandshake, 0));
    batch.push_back(Make_System_Request_Packet(kSysVersion, 0));
    // AddPackets keeps the batch's order, so the handshake request is at the head; byte 8 of a
    // packet's data holds its index.
    cmd.AddPackets(std::move(batch));
    EXPECT_EQ(cmd.GetCount(), 2);
    int index = -1;
    cmd.WithHead([&](CSendData& head) { index = head.GetData()[8]; });
    EXPECT_EQ(index, kSysHandshake);
    cmd.ClearQueue();
    // WithHead returns false when the queue is empty.
    EXPECT_FALSE(cmd.WithHead([](CSendData&) {}));
    g_LinkFlags[kLinkFlagFrameSeen] = 1;
    // CompleteHead on an empty queue leaves kLinkFlagFrameSeen set, unlike the done that answers a
    // real head.
    cmd.CompleteHead();
    EXPECT_EQ(g_LinkFlags[kLinkFlagFrameSeen], 1) << "an empty queue leaves the flags";
}
