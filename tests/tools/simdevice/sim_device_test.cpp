/*
 * Tests the simulated device by handing it request frames directly and decoding what comes back.
 * The fixture builds frames with Frame, sends them through SimDevice::Exchange, and reads live or
 * stored records through Image. The cases cover system blocks, group writes, preset storage and
 * recall, resets, refusals of malformed frames, and firmware reports through a session. They also
 * check the seeded faults and the names those faults leave in the wire log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "image/SystemBlocks.h"
#include "tools/simdevice/SimDevice.h"
#include "tools/simdevice/SimSession.h"
#include "wire/FirmwareSteps.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every frame defaults to an 8-byte zero payload, the size a group write carries in these tests.
DeviceFrame Frame(std::uint8_t frameClass, int slot, int type, int index, int group,
                  Bytes payload = Bytes(8, 0)) {
    return DeviceFrame::Make(frameClass, slot, type, index, group, std::move(payload));
}

class SimDeviceTest : public ::testing::Test {
protected:
    // The decoded reply, or nullopt when none went out.
    std::optional<DeviceFrame> Ask(const DeviceFrame& request) {
        // Exchange returns every frame the device sends for this request, so an empty list means
        // nothing went out.
        const auto replies = device.Exchange(request, "test");
        if (replies.empty()) {
            return std::nullopt;
        }
        // Ask expects exactly one frame; the fault tests that add frames use AskAll instead.
        EXPECT_EQ(replies.size(), 1u) << "one reply to a request";
        auto decoded = DeviceFrame::Decode(replies.back().frame);
        EXPECT_TRUE(decoded) << "replies are well-formed";
        return decoded;
    }
    // Every frame one request brings, in order.
    std::vector<DeviceFrame> AskAll(const DeviceFrame& request) {
        std::vector<DeviceFrame> frames;
        for (const SimReply& reply : device.Exchange(request, "test")) {
            auto decoded = DeviceFrame::Decode(reply.frame);
            EXPECT_TRUE(decoded) << "frames around a reply are well-formed";
            if (decoded) {
                frames.push_back(*decoded);
            }
        }
        return frames;
    }
    // Copies the first size bytes of one record from a slot's image; the tests treat slot 0 as
    // live and the others as stored presets.
    Bytes Record(int slot, int type, int channel, std::size_t size) {
        DeviceImage image = device.Image(slot);
        auto r = RecordOf(image, type, channel);
        return {r.begin(), r.begin() + static_cast<std::ptrdiff_t>(size)};
    }

    // Declared first, so the log is built before the device that writes to it.
    WireLog log;
    SimDevice device{log};
};

}  // namespace

TEST_F(SimDeviceTest, SystemRequestsAreAnsweredFromItsOwnBlocks) {
    struct Case {
        int index;
        Bytes payload;
    };
    Bytes status(kDeviceStatusCount, 0);
    status[0] = 1;                                          // input source
    std::fill(status.begin() + 2, status.begin() + 8, 60);  // levels per source
    status[14] = 1;                                         // master on
    status[17] = 1;                                         // linked
    const std::string_view label = SimDevice::kVersionLabel;
    // Each system index is paired with the exact payload a fresh device answers with.
    const Case cases[] = {
        {kSysHandshake, {0}},
        {kSysVersion, Bytes(label.begin(), label.end())},
        {kSysStatus, status},
        {kSysInput, {1, 0, 60, 60, 60, 60, 60, 60}},
        {kSysMaster, {60, 0, 0, 55, 0, 0, 1, 0}},
        {kSysOption, {0, 0, 0, 0, 0xFF, 0, 0, 2}},
        {kSysCurPreset, {0}},
        {kSysAssignHigh, Bytes(8, 0)},
        {kSysModeRows, Bytes(98, 0)},
    };
    for (const Case& c : cases) {
        auto reply = Ask(Frame(kClassRequest, 0, kDataTypeSystem, c.index, 0));
        ASSERT_TRUE(reply) << c.index;
        EXPECT_EQ(reply->frameClass, kClassData) << c.index;
        EXPECT_EQ(reply->index, c.index);
        EXPECT_EQ(reply->payload, c.payload) << c.index;
    }
    // Device info is checked by size only, and an unknown index such as 99 is answered with a
    // failed frame rather than dropped.
    EXPECT_EQ(Ask(Frame(kClassRequest, 0, kDataTypeSystem, kSysDeviceInfo, 0))->payload.size(),
              48u);
    EXPECT_EQ(Ask(Frame(kClassRequest, 0, kDataTypeSystem, 99, 0))->frameClass, kClassFailed);
}

TEST_F(SimDeviceTest, StatusMirrorsInputAndMasterWrites) {
    const Bytes input = {3, 0, 11, 12, 13, 14, 15, 16};
    const Bytes master = {60, 0, 0, 55, 0, 0, 0, 0};
    // A write to a system block is acknowledged with a done frame.
    EXPECT_EQ(Ask(Frame(kClassWrite, 0, kDataTypeSystem, kSysInput, 0, input))->frameClass,
              kClassDone);
    Ask(Frame(kClassWrite, 0, kDataTypeSystem, kSysMaster, 0, master));
    const Bytes status = Ask(Frame(kClassRequest, 0, kDataTypeSystem, kSysStatus, 0))->payload;
    // Status byte 0 follows the input source and bytes 2 to 7 follow the per-source levels. Byte
    // 14 drops to 0 because this master write has 0 in byte 6, where the default has 1.
    EXPECT_EQ(status[0], 3);
    EXPECT_TRUE(std::equal(input.begin() + 2, input.end(), status.begin() + 2));
    EXPECT_EQ(status[14], 0);
}

TEST_F(SimDeviceTest, GroupWritesLandInTheLiveRecord) {
    const Bytes group = {1, 2, 3, 4, 5, 6, 7, 8};
    // Output 3's level group takes 8 bytes; a whole-record read shows them at offset
    // OutRecord::kOn.
    auto done = Ask(Frame(kClassWrite, 0, kDataTypeOutput, 3, OutRecord::kLevelGroup, group));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->frameClass, kClassDone);
    auto read = Ask(Frame(kClassRequest, 0, kDataTypeOutput, 3, kGroupWholeStored));
    ASSERT_EQ(read->payload.size(), OutRecord::kSize);
    EXPECT_TRUE(std::equal(group.begin(), group.end(), read->payload.begin() + OutRecord::kOn));
    EXPECT_EQ(read->group, kGroupWholeStored);
    // The effect block's group writes address its one record whatever the
    // channel byte says.
    Bytes effect = Record(0, kDataTypeEffect, 0, EffectRecord::kSize);
    // The expected record has group 2's eight bytes at offset 16 of the single effect record, even
    // though the frame names channel 5.
    std::ranges::copy(group, effect.begin() + 16);
    Ask(Frame(kClassWrite, 0, kDataTypeEffect, 5, 2, group));
    EXPECT_EQ(Record(0, kDataTypeEffect, 0, EffectRecord::kSize), effect);
}

TEST_F(SimDeviceTest, PresetsAreStoredRecalledAndReadBack) {
    const Bytes record(MusicRecord::kSize, 0x5A);
    // Slot 3 receives a whole record and a 16-byte name; writes to a stored slot leave the live
    // slot 0 alone.
    Ask(Frame(kClassWrite, 3, kDataTypeMusic, 2, 0, record));
    Bytes name(16, 0);
    std::ranges::copy(std::string_view("Stage"), name.begin());
    Ask(Frame(kClassWrite, 3, kDataTypeSystem, kSysPresetName, 0, name));
    EXPECT_EQ(Record(3, kDataTypeMusic, 2, MusicRecord::kSize), record);
    EXPECT_NE(Record(0, kDataTypeMusic, 2, MusicRecord::kSize), record) << "live untouched";

    // Reading all presets: group 0x77 answers the slot's own record.
    auto all = Ask(Frame(kClassRequest, 3, kDataTypeMusic, 2, kGroupWholeStored));
    EXPECT_EQ(all->payload, record);
    EXPECT_EQ(all->slot, 3);
    EXPECT_EQ(Ask(Frame(kClassRequest, 3, kDataTypeSystem, kSysPresetName, 0))->payload, name);

    // Recall: group 0 of a stored slot makes it live.
    auto recalled = Ask(Frame(kClassRequest, 3, kDataTypeMusic, 2, 0));
    EXPECT_EQ(recalled->payload, record);
    // The recall answer carries group 0, and the live record now equals the stored one.
    EXPECT_EQ(recalled->group, 0);
    EXPECT_EQ(Record(0, kDataTypeMusic, 2, MusicRecord::kSize), record);
}

TEST_F(SimDeviceTest, FactoryResetRestoresTheDefaults) {
    // Output 0 is changed and preset 4 made current first, so the reset has something to undo.
    Ask(Frame(kClassWrite, 0, kDataTypeOutput, 0, 0, Bytes(8, 0xEE)));
    Ask(Frame(kClassWrite, 0, kDataTypeSystem, kSysCurPreset, 0, {4}));
    EXPECT_EQ(Ask(Frame(kClassWrite, 0, kDataTypeSystem, kSysFactoryReset, 0))->frameClass,
              kClassDone);
    EXPECT_EQ(Record(0, kDataTypeOutput, 0, OutRecord::kSize),
              Bytes(g_DefaultOutRecord[0].begin(), g_DefaultOutRecord[0].end()));
    EXPECT_EQ(device.SystemData(kSysCurPreset), Bytes{0});
    EXPECT_EQ(Ask(Frame(kClassWrite, 0, kDataTypeSystem, kSysWifiReset, 0))->frameClass,
              kClassDone);
    // Each reset leaves exactly one line in the wire log.
    EXPECT_EQ(log.Count({"factory reset"}), 1u);
    EXPECT_EQ(log.Count({"wifi module reset"}), 1u);
}

TEST_F(SimDeviceTest, MalformedRequestsAreRefused) {
    // Each frame breaks one rule: an index, slot or group out of range, a payload of the wrong
    // length for a record, group or system block, a preset number too high, an unknown data type,
    // or an unknown frame class.
    const DeviceFrame cases[] = {
        Frame(kClassWrite, 0, kDataTypeOutput, 12, 0),              // no output 12
        Frame(kClassWrite, 7, kDataTypeOutput, 0, 0),               // no slot 7
        Frame(kClassWrite, 0, kDataTypeOutput, 0, 37),              // no group 37
        Frame(kClassWrite, 0, kDataTypeOutput, 0, 0, Bytes(9, 0)),  // neither group nor record
        Frame(kClassWrite, 0, kDataTypeSystem, kSysInput, 0, Bytes(7, 0)),
        Frame(kClassWrite, 0, kDataTypeSystem, kSysCurPreset, 0, {7}),
        Frame(kClassRequest, 0, 5, 0, 0),
        Frame(0x51, 0, kDataTypeSystem, 0, 0),
    };
    for (const DeviceFrame& request : cases) {
        auto reply = Ask(request);
        // Each malformed frame is still answered, with a failed frame.
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->frameClass, kClassFailed)
            << int(request.type) << "/" << int(request.index);
    }
}

TEST_F(SimDeviceTest, ASessionTakesFirmwareReportImagesAndSkipsSyncReports) {
    SimSession session(device, "tcp");
    // The stream opens with one 65-byte report whose bytes after the first alternate 0x43 and
    // 0x11; the session must skip it.
    Bytes stream(65, 0);
    for (std::size_t i = 1; i < 65; i += 2) {
        stream[i] = 0x43;
        stream[i + 1] = 0x11;
    }
    const Bytes step = Frame(kClassWrite, 0, kDataTypeSystem, HEXData, 0, Bytes(48, 0x82)).Encode();
    Bytes image(65, 0);
    // Each report image is a zero first byte followed by the encoded frame, padded with zeros to
    // 65 bytes.
    std::ranges::copy(step, image.begin() + 1);
    stream.insert(stream.end(), image.begin(), image.end());
    stream.insert(stream.end(), image.begin(), image.end());
    // Two report images in one chunk answer twice; the sync report nothing.
    auto replies = session.Feed(stream);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(DeviceFrame::Decode(replies[0].frame)->index, HEXData);
    // Both copies of the data step are recorded, the duplicate included.
    EXPECT_EQ(device.FirmwareSteps().size(), 2u);
}

TEST_F(SimDeviceTest, FaultsFollowTheirSeed) {
    // Setting faults with seed 42 again restarts the random sequence, so two runs of 32 requests
    // must answer identically.
    auto pattern = [&] {
        SimFaults faults;
        faults.drop = 0.5;
        faults.seed = 42;
        device.SetFaults(faults);
        std::string answered;
        for (int i = 0; i < 32; ++i) {
            answered += Ask(Frame(kClassRequest, 0, kDataTypeSystem, kSysStatus, 0)) ? 'y' : 'n';
        }
        return answered;
    };
    const std::string first = pattern();
    EXPECT_EQ(pattern(), first);
    // A drop chance of 0.5 over 32 requests must give at least one answer and at least one
    // silence.
    EXPECT_NE(first.find('y'), std::string::npos);
    EXPECT_NE(first.find('n'), std::string::npos);
}

// Writes and reads alike: a refused recall leaves the live record too.
TEST_F(SimDeviceTest, ARefusalLeavesTheRequestUndone) {
    SimFaults faults;
    faults.refuse = 1;
    device.SetFaults(faults);
    DeviceImage stored = device.Image(2);
    // Slot 2's stored output 1 is made to differ from the live one, so a recall that had gone
    // through would show.
    OutRecordOf(stored, 1)[0] ^= 0xFF;
    device.SetImage(2, stored);
    const Bytes before = Record(0, kDataTypeOutput, 1, OutRecord::kSize);
    auto reply = Ask(Frame(kClassWrite, 0, kDataTypeOutput, 1, 0, Bytes(8, 0x77)));
    EXPECT_EQ(reply->frameClass, kClassFailed);
    // The refused recall from slot 2 still echoes the request's type and index.
    reply = Ask(Frame(kClassRequest, 2, kDataTypeOutput, 1, 0));
    EXPECT_EQ(reply->frameClass, kClassFailed);
    EXPECT_EQ(reply->type, kDataTypeOutput);
    EXPECT_EQ(reply->index, 1);
    EXPECT_EQ(Record(0, kDataTypeOutput, 1, OutRecord::kSize), before);
    // Both refusals, the write and the recall, are logged under the refuse fault name.
    EXPECT_EQ(log.Count({"test out", "fault=refuse"}), 2u);
}

// Another slot's record for a record request: the record the request names,
// as stored slot S holds it and saying so; a request for slot S's own stored
// record, and a system request, are answered as ever.
TEST_F(SimDeviceTest, AnotherSlotsRecordAnswersARecordRequest) {
    DeviceImage stored = device.Image(3);
    auto record = OutRecordOf(stored, 5);
    std::fill(record.begin(), record.end(), std::uint8_t{0x33});
    device.SetImage(3, stored);
    SimFaults faults;
    faults.otherSlot = 3;
    device.SetFaults(faults);
    const Bytes slot3 = Record(3, kDataTypeOutput, 5, OutRecord::kSize);
    // A live whole-record request, a slot 3 recall and a slot 3 whole read all get slot 3's stored
    // record, marked as the whole stored group.
    for (const DeviceFrame& request : {Frame(kClassRequest, 0, kDataTypeOutput, 5, 0x77),
                                       Frame(kClassRequest, 3, kDataTypeOutput, 5, 0),
                                       Frame(kClassRequest, 3, kDataTypeOutput, 5, 0x77)}) {
        const auto reply = Ask(request);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->slot, 3);
        EXPECT_EQ(reply->group, kGroupWholeStored);
        EXPECT_EQ(reply->payload, slot3);
    }
    EXPECT_NE(Record(0, kDataTypeOutput, 5, OutRecord::kSize), slot3) << "nothing recalled";
    EXPECT_EQ(Ask(Frame(kClassRequest, 0, kDataTypeSystem, kSysMaster, 0))->slot, 0);
    // Only two of the three are logged as the fault; the request that already asks for slot 3's
    // own stored record is answered as usual.
    EXPECT_EQ(log.Count({"test out", "fault=other-slot"}), 2u);
}

// The steady strays run from an update's first step until its end step is
// taken: a status reply each, named in the wire log.
TEST_F(SimDeviceTest, SteadyStraysRunWhileAnUpdateDoes) {
    SimFaults faults;
    faults.strayEvery = std::chrono::milliseconds(200);
    device.SetFaults(faults);
    // There is no stray period until an update starts; writing the HEXApply step starts the
    // configured 200 ms.
    EXPECT_EQ(device.StrayPeriod(), std::chrono::milliseconds(0));
    Ask(Frame(kClassWrite, 0, kDataTypeSystem, HEXApply, 0, Bytes(16, 0)));
    EXPECT_EQ(device.StrayPeriod(), std::chrono::milliseconds(200));
    // SteadyStray builds one stray on demand: a status data frame, logged once under the test's
    // name.
    const auto stray = DeviceFrame::Decode(device.SteadyStray("test"));
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->frameClass, kClassData);
    EXPECT_EQ(stray->index, kSysStatus);
    EXPECT_EQ(log.Count({"test out", "fault=stray-every"}), 1u);
    Ask(Frame(kClassWrite, 0, kDataTypeSystem, HEXEnd, 0, Bytes{0x12}));
    EXPECT_EQ(device.StrayPeriod(), std::chrono::milliseconds(0));
}

// The faults that put frames around the reply or answer as if another
// packet had come: what goes out, and the name each leaves in the wire log.
TEST_F(SimDeviceTest, FaultsAroundTheReply) {
    const DeviceFrame status = Frame(kClassRequest, 0, kDataTypeSystem, kSysStatus, 0);
    const DeviceFrame record = Frame(kClassRequest, 0, kDataTypeOutput, 5, 0x77);
    const DeviceFrame master = Frame(kClassWrite, 0, kDataTypeSystem, kSysMaster, 0, Bytes(8, 7));
    // Adds one to each byte; the unasked fault sends a block changed this way, not what the device
    // holds.
    auto plusOne = [](Bytes b) {
        for (std::uint8_t& x : b) {
            ++x;
        }
        return b;
    };
    // Header of each frame: class, type, index.
    using Heads = std::vector<std::array<int, 3>>;
    auto heads = [](const std::vector<DeviceFrame>& frames) {
        Heads out;
        for (const DeviceFrame& f : frames) {
            out.push_back({f.frameClass, f.type, f.index});
        }
        return out;
    };
    const std::array<int, 3> statusData{kClassData, kDataTypeSystem, kSysStatus};

    SimFaults unasked;
    unasked.unasked = 1;
    device.SetFaults(unasked);
    const Bytes input = device.SystemData(kSysInput);
    const Bytes masterBlock = device.SystemData(kSysMaster);
    // With the unasked fault certain, each status reply is preceded by an unasked system block,
    // input the first time and master the second.
    auto frames = AskAll(status);
    ASSERT_EQ(heads(frames), (Heads{{kClassData, kDataTypeSystem, kSysInput}, statusData}));
    EXPECT_EQ(frames[0].payload, plusOne(input)) << "not what the device holds";
    frames = AskAll(status);
    ASSERT_EQ(heads(frames), (Heads{{kClassData, kDataTypeSystem, kSysMaster}, statusData}));
    EXPECT_EQ(frames[0].payload, plusOne(masterBlock));
    EXPECT_EQ(device.SystemData(kSysInput), input) << "the device's own blocks stay";
    EXPECT_EQ(log.Count({"test out", "fault=unasked"}), 2u);

    SimFaults twice;
    twice.duplicate = 1;
    device.SetFaults(twice);
    frames = AskAll(status);
    // The duplicate fault sends the same status reply twice.
    EXPECT_EQ(heads(frames), (Heads{statusData, statusData}));
    EXPECT_EQ(log.Count({"test out", "fault=duplicate"}), 1u);

    SimFaults other;
    other.otherReply = 1;
    device.SetFaults(other);
    // The other-reply fault answers as if another packet had come. A status request gets a done
    // frame, while a record request or a master write gets status data.
    EXPECT_EQ(heads(AskAll(status)), (Heads{{kClassDone, kDataTypeSystem, kSysStatus}}));
    EXPECT_EQ(heads(AskAll(record)), (Heads{statusData}));
    EXPECT_EQ(heads(AskAll(master)), (Heads{statusData}));
    EXPECT_EQ(device.SystemData(kSysMaster), Bytes(8, 7)) << "the write is done all the same";
    EXPECT_EQ(log.Count({"test out", "fault=other"}), 3u);

    SimFaults cut;
    cut.truncate = 2;
    device.SetFaults(cut);
    // With truncate 2, the first two replies are cut to half the whole frame and the third goes
    // out whole; none closes the link.
    const std::size_t whole = DeviceFrame::kOverhead + kDeviceStatusCount;
    for (const std::size_t size : {whole / 2, whole / 2, whole}) {
        const auto replies = device.Exchange(status, "test");
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].frame.size(), size);
        EXPECT_FALSE(replies[0].closeAfter);
    }
    // Only the two cut replies are logged.
    EXPECT_EQ(log.Count({"test out", "fault=truncate"}), 2u);
}
