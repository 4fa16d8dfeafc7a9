/*
 * Builds frames with the encoders and decodes them back through DeviceFrame::Decode, so each check
 * is made on decoded fields rather than raw offsets. The tests show that an encoder's payload
 * comes only from its arguments: global lock, password and link-group state leave it unchanged.
 * They also show that payloads of the wrong size are refused with a null packet, and that
 * IsIdlePoll recognises only the idle poll's bytes.
 */
#include <gtest/gtest.h>

#include "image/SystemBlocks.h"
#include "tests/wire/wire_fixture.h"
#include "wire/DeviceFrame.h"
#include "wire/FrameEncoders.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reports a null packet or an undecodable frame through EXPECT rather than ASSERT, so the calling
// test keeps running; it then returns a default DeviceFrame, whose fields fail the test's own
// comparisons.
DeviceFrame Decoded(const std::unique_ptr<CSendData>& packet) {
    EXPECT_TRUE(packet);
    auto frame = packet ? DeviceFrame::Decode(packet->GetData()) : std::nullopt;
    EXPECT_TRUE(frame);
    return frame.value_or(DeviceFrame{});
}

}  // namespace

// The fixture fills the images, links and lock with values of its own; an
// encoder's frame holds only what it was handed, and nothing global moves.
TEST_F(WireTest, EncodersTakeOnlyTheBytesAndFieldsTheyAreGiven) {
    // These globals are set to values an encoder would show if it read them; the checks below
    // prove none of them reach a frame.
    g_bDataLocked = 1;
    g_strDataPassword = "secret";
    g_nLinkGroup[3] = 5;
    const DeviceImage live = g_LiveImage;
    const Bytes group = {1, 2, 3, 4, 5, 6, 7, 8};
    Bytes record(OutRecord::kSize);
    for (std::size_t i = 0; i < record.size(); ++i) {
        record[i] = static_cast<std::uint8_t>(200 - i);
    }

    const DeviceFrame write = Decoded(EncodeGroupWrite(kDataTypeOutput, 3, 0, group, false));
    EXPECT_EQ(write.payload, group);
    EXPECT_EQ(write.linkShared, 0) << "the link flag is the caller's, not the link groups'";
    EXPECT_EQ(Decoded(EncodeGroupWrite(kDataTypeOutput, 4, 0, group, true)).linkShared, 1);

    // Even with g_bDataLocked set and a password present, the record comes out byte for byte as
    // handed in.
    const DeviceFrame whole = Decoded(EncodeRecordWrite(0, kDataTypeOutput, 0, record, false));
    EXPECT_EQ(whole.payload, record) << "no lock mark is added";
    EXPECT_EQ(whole.slot, 0);

    const Bytes option = {9, 8, 7};
    const DeviceFrame system = Decoded(EncodeSystemWrite(kSysOption, 2, option));
    // Three bytes are given and the payload is eight: the encoder pads the rest with zeros.
    EXPECT_EQ(system.payload, (Bytes{9, 8, 7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(system.slot, 2);

    // The live image and the modified flag are compared with their values from before the encoders
    // ran.
    EXPECT_EQ(g_LiveImage, live);
    EXPECT_EQ(g_bPresetModified, 0);
}

TEST_F(WireTest, EncodersRefuseBytesThatDoNotFitTheFrame) {
    const Bytes seven(7), eight(8), nine(9);
    // A group write takes exactly eight bytes, so seven and nine are both refused.
    EXPECT_FALSE(EncodeGroupWrite(kDataTypeMusic, 0, 0, seven, false));
    EXPECT_FALSE(EncodeGroupWrite(kDataTypeMusic, 0, 0, nine, false));
    // With eight bytes, group 35 still fits the music record and group 36 does not.
    EXPECT_FALSE(EncodeGroupWrite(kDataTypeMusic, 0, 36, eight, false)) << "past the record";
    EXPECT_TRUE(EncodeGroupWrite(kDataTypeMusic, 0, 35, eight, false));
    EXPECT_FALSE(EncodeRecordWrite(1, kDataTypeMusic, 0, Bytes(MusicRecord::kSize - 1), false));
    // A system write is refused when its payload size does not fit the block: two bytes for the
    // current preset, and no bytes for the status.
    EXPECT_FALSE(EncodeSystemWrite(kSysCurPreset, 0, Bytes(2)));
    EXPECT_FALSE(EncodeSystemWrite(kSysStatus, 0, {}));
}

TEST_F(WireTest, OnlyTheIdlePollIsTakenForIt) {
    // Status and version requests are refused, though they are requests too, and so is an empty
    // byte vector.
    EXPECT_TRUE(IsIdlePoll(EncodeIdlePoll()->GetData()));
    EXPECT_FALSE(IsIdlePoll(EncodeSystemRequest(kSysStatus, 1)->GetData()));
    EXPECT_FALSE(IsIdlePoll(EncodeSystemRequest(kSysVersion, 0)->GetData()));
    EXPECT_FALSE(IsIdlePoll({}));
}
