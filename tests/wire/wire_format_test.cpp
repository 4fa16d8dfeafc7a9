/*
 * Builds frames with the PacketBuilders functions on WireTest's known images and checks the bytes
 * at fixed offsets. The frame layout shown by these tests is as follows: byte 4 is the class, byte
 * 6 the slot, bytes 7 and 8 the type and index, byte 9 the group, byte 10 the link flag, and the
 * payload starts at byte 14. The tests cover a golden frame, the size of each frame kind, refusals
 * by Decode, link and group rules, the bytes a builder copies, and lock marks. They also check
 * when a builder refuses, and the default system blocks.
 */
#include <gtest/gtest.h>

#include "model/PacketBuilders.h"
#include "tests/wire/wire_fixture.h"
#include "wire/DeviceFrame.h"

using Bytes = std::vector<std::uint8_t>;

TEST_F(WireTest, TheVersionRequestMatchesTheGoldenFrame) {
    // The golden bytes are compared whole, so any shift in field order, padding or check value
    // fails here.
    const Bytes golden = {0x82, 0x82, 0x82, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0x04, 0x00, 0x00, 0x00,
                          0x08, 0x00, 0,    0,    0,    0,    0,    0,    0,    0,    0xA6, 0xAA};
    auto p = Make_System_Request_Packet(4, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetData(), golden);
    auto decoded = DeviceFrame::Decode(golden);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->frameClass, kClassRequest);
    EXPECT_EQ(decoded->index, 4);
}

// An empty frame is 16 bytes, so each size here is 16 plus the payload. For example, 24 carries 8
// bytes, the 112-byte effect record carries 96, and the 312-byte output record carries 296.
TEST_F(WireTest, EveryFrameHasItsSize) {
    struct Case {
        const char* what;
        std::unique_ptr<CSendData> packet;
        int size;
    };
    Case cases[] = {
        {"name write", Make_System_Packet(0, 3), 32},
        {"input block", Make_System_Packet(2, 0), 24},
        {"master block", Make_System_Packet(5, 0), 24},
        {"assign low", Make_System_Packet(6, 0), 24},
        {"assign high", Make_System_Packet(7, 0), 24},
        {"options", Make_System_Packet(8, 0), 24},
        {"device info", Make_System_Packet(18, 0), 64},
        {"current preset", Make_System_Packet(52, 0), 17},
        {"mode rows", Make_System_Packet(64, 0), 114},
        {"Wi-Fi reset", Make_System_Packet(65, 0), 24},
        {"factory reset", Make_System_Packet(96, 0), 24},
        {"mic record", Make_Block_Packet(0, 1, 0, 1, 0), 128},
        {"effect record", Make_Block_Packet(0, 2, 0, 1, 0), 112},
        {"music record", Make_Block_Packet(2, 3, 3, 0, 1), 304},
        {"output record", Make_Block_Packet(6, 4, 11, 1, 0), 312},
        {"group write", Make_Param_Packet(4, 11, 36), 24},
        {"record request", Make_Request_Packet(1, 4, 0, 1, 0), 24},
        {"idle poll", Make_Param_Packet(kDataTypeIdlePoll, 0, 0), 24},
    };
    // Each built frame must also pass Decode, which checks its size against its own header.
    for (Case& c : cases) {
        ASSERT_TRUE(c.packet) << c.what;
        EXPECT_EQ(c.packet->GetLength(), c.size) << c.what;
        EXPECT_TRUE(DeviceFrame::Decode(c.packet->GetData())) << c.what;
    }
}

// With no payload, the frame is the 14-byte header plus a check byte and a closing 0xAA. The check
// byte is compared with the XOR value this test computes.
TEST_F(WireTest, AZeroLengthFrameIsSixteenBytes) {
    DeviceFrame f;
    f.frameClass = kClassDone;
    f.type = 4;
    const Bytes bytes = f.Encode();
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[14], 0x51 ^ 0x01 ^ 0x04);
    EXPECT_EQ(bytes[15], 0xAA);
    EXPECT_TRUE(DeviceFrame::Decode(bytes));
}

// Four corruptions, each refused: a flipped bit in the payload, a wrong end byte, a broken third
// sync byte, and a frame one byte short.
TEST_F(WireTest, DecodeRefusesBrokenFrames) {
    const Bytes good = Make_System_Request_Packet(3, 0)->GetData();
    Bytes bitFlip = good;
    bitFlip[16] ^= 0x01;
    Bytes badEnd = good;
    badEnd[good.size() - 1] = 0xAB;
    Bytes shortSync = good;
    shortSync[2] = 0x00;
    for (const Bytes& b : {bitFlip, badEnd, shortSync, Bytes(good.begin(), good.end() - 1)}) {
        EXPECT_FALSE(DeviceFrame::Decode(b));
    }
}

// The fixture makes each output its own group, so moving output 3 into group 5 makes it shared
// while output 4 stays alone.
TEST_F(WireTest, LinkFlagFollowsTheGroupRules) {
    g_nLinkGroup[3] = 5;  // output 3 shares output 5's group
    EXPECT_EQ(Is_Link_Shared(3), 1);
    EXPECT_EQ(Is_Link_Shared(4), 0);
    for (int group = 0; group <= 36; ++group) {
        // Of groups 0 to 36, only 0 to 30, 32 and 33 carry the flag in byte 10; groups 31 and 34
        // to 36 send 0 even for a shared output.
        const bool carries = group <= 30 || group == 32 || group == 33;
        auto p = Make_Param_Packet(4, 3, group);
        ASSERT_TRUE(p) << group;
        EXPECT_EQ(p->GetData()[10], carries ? 1 : 0) << group;
        EXPECT_EQ(p->GetData()[9], group);
    }
    // A whole-record write for a shared output carries the flag, type 3 never does, and unshared
    // output 4 does not.
    EXPECT_EQ(Make_Block_Packet(0, 4, 3, 1, 0)->GetData()[10], 1);
    EXPECT_EQ(Make_Param_Packet(3, 1, 0)->GetData()[10], 0);  // never on other types
    EXPECT_EQ(Make_Param_Packet(4, 4, 0)->GetData()[10], 0);  // not linked
}

TEST_F(WireTest, GroupWriteCarriesItsLiveBytes) {
    auto p = Make_Param_Packet(4, 2, 31);
    // The group bytes are taken from output 2's live record, so the payload follows the fixture's
    // counting pattern.
    const auto group = GroupOfRecord(OutRecordOf(g_LiveImage, 2), 31);
    EXPECT_TRUE(std::equal(group.begin(), group.end(), p->GetData().begin() + 14));
    EXPECT_EQ(p->GetData()[4], kClassWrite);
    EXPECT_EQ(p->GetData()[8], 2);
}

// The group byte is 0 only when the slot is nonzero and the live-load argument is 1; every other
// case sends 0x77. The link flag stays 0 throughout.
TEST_F(WireTest, RecordRequestGroupRule) {
    struct {
        int slot;
        int liveLoad;
        int group;
    } cases[] = {{2, 1, 0}, {2, 0, 0x77}, {0, 1, 0x77}, {0, 0, 0x77}};
    for (auto c : cases) {
        auto p = Make_Request_Packet(c.slot, 4, 5, c.liveLoad, 0);
        EXPECT_EQ(p->GetData()[6], c.slot);
        EXPECT_EQ(p->GetData()[9], c.group) << c.slot << "/" << c.liveLoad;
        EXPECT_EQ(p->GetData()[10], 0);
    }
}

TEST_F(WireTest, TheIdlePollIsAStatusRequestWithEightZeroBytes) {
    // The index and group arguments, both 9, are ignored: byte 8 is always 3, byte 9 is 0, and the
    // payload is eight zero bytes.
    const Bytes b = Make_Param_Packet(kDataTypeIdlePoll, 9, 9)->GetData();
    EXPECT_EQ(b[4], kClassRequest);
    EXPECT_EQ(b[7], 9);
    EXPECT_EQ(b[8], 3);
    EXPECT_EQ(b[9], 0);
    EXPECT_EQ(Bytes(b.begin() + 14, b.begin() + 22), Bytes(8, 0));
}

TEST_F(WireTest, NameWriteTakesFifteenBytesOfTheSlotAndEndsInZero) {
    // Byte 15 of the slot is set to a nonzero value, yet the frame's byte 29 (payload byte 15) is
    // still 0: only fifteen bytes are copied and the sixteenth is always 0.
    g_LiveImage[15] = 0x55;
    auto live = Make_System_Packet(0, 0)->GetData();
    EXPECT_TRUE(std::equal(g_LiveImage.begin(), g_LiveImage.begin() + 15, live.begin() + 14));
    EXPECT_EQ(live[29], 0);
    auto stored = Make_System_Packet(0, 4)->GetData();
    // The fixture fills each stored image with a single value, so the first payload byte shows
    // which stored image slot 4 was read from.
    EXPECT_EQ(stored[14], 4);
    EXPECT_EQ(stored[29], 0);
}

TEST_F(WireTest, BlockWritesTakeTheirSourceAndMarkTheLivePresetModified) {
    // The builder reads a stored slot's fill value, and only the type-3 block from the live image
    // sets g_bPresetModified.
    auto stored = Make_Block_Packet(3, 4, 1, 0, 1);
    EXPECT_EQ(stored->GetData()[14], 3);
    EXPECT_EQ(g_bPresetModified, 0);
    auto effect = Make_Block_Packet(0, 2, 0, 1, 0);
    // The effect payload is live bytes 32 to 127, the 96 bytes that the 112-byte effect frame
    // carries.
    EXPECT_TRUE(std::equal(g_LiveImage.begin() + 32, g_LiveImage.begin() + 128,
                           effect->GetData().begin() + 14));
    EXPECT_EQ(g_bPresetModified, 0);
    Make_Block_Packet(1, 3, 0, 1, 0);
    EXPECT_EQ(g_bPresetModified, 1);
}

TEST_F(WireTest, LockMarksGoIntoOutputOnesPayloadOnlyNeverTheImage) {
    const DeviceImage before = g_LiveImage;
    g_bDataLocked = 1;
    g_strDataPassword = "123456";
    // When locked, output 0's live record gets 0x21 at payload byte 288 and the password at bytes
    // 290 to 295. Byte 289 keeps the image's own value.
    const Bytes locked = Make_Block_Packet(0, 4, 0, 1, 0)->GetData();
    EXPECT_EQ(locked[14 + 288], 0x21);
    EXPECT_EQ(Bytes(locked.begin() + 14 + 290, locked.begin() + 14 + 296),
              Bytes({'1', '2', '3', '4', '5', '6'}));
    EXPECT_EQ(locked[14 + 289], OutRecordOf(g_LiveImage, 0)[289]);
    // Not on other outputs, not from a stored image.
    EXPECT_EQ(Make_Block_Packet(0, 4, 1, 1, 0)->GetData()[14 + 288],
              OutRecordOf(g_LiveImage, 1)[288]);
    // A record from a stored image carries that image's fill value at byte 288, not a lock mark.
    EXPECT_EQ(Make_Block_Packet(2, 4, 0, 0, 1)->GetData()[14 + 288], 2);

    g_bDataLocked = 0;
    // Just after an unlock, byte 288 becomes 0x20. The live image itself never changed during any
    // of these builds.
    g_bJustUnlocked = 1;
    EXPECT_EQ(Make_Block_Packet(0, 4, 0, 1, 0)->GetData()[14 + 288], 0x20);
    EXPECT_EQ(g_LiveImage, before);
}

TEST_F(WireTest, BuildersRefuseWhatTheProtocolCannotAddress) {
    // Output index 12 and group 37 are out of range, since the fixture's outputs run from 0 to 11
    // and groups from 0 to 36; types 5 and 3 are refused at these arguments.
    EXPECT_FALSE(Make_Param_Packet(4, 12, 0));
    EXPECT_FALSE(Make_Param_Packet(4, 0, 37));
    EXPECT_FALSE(Make_Param_Packet(5, 0, 0));
    EXPECT_FALSE(Make_Param_Packet(3, 4, 0));
    EXPECT_FALSE(Make_Block_Packet(7, 4, 0, 1, 0));
    EXPECT_FALSE(Make_Block_Packet(0, 4, 0, 0, 0));  // slot 0 has no stored image
    EXPECT_FALSE(Make_Request_Packet(0, 9, 0, 0, 0));
    EXPECT_FALSE(Make_Request_Packet(0, 4, 12, 0, 0));
    EXPECT_FALSE(Make_Request_Packet(1, 3, 4, 1, 0));
    EXPECT_FALSE(Make_Request_Packet(0, 1, 1, 0, 0));
    EXPECT_FALSE(Make_System_Packet(3, 0));  // the status has no write
    // A system request for slot 7 is refused.
    EXPECT_FALSE(Make_System_Request_Packet(4, 7));
}

// These values come from ResetSystemBlocks in the fixture. The master level is a little-endian
// 16-bit value in bytes 0 and 1, here 60.
TEST_F(WireTest, SystemBlocksStartWithTheirDefaults) {
    EXPECT_EQ(g_InputBlock, (std::array<std::uint8_t, 8>{1, 0, 60, 60, 60, 60, 60, 60}));
    EXPECT_EQ(g_MasterBlock[0] | (g_MasterBlock[1] << 8), 60);
    EXPECT_EQ(g_MasterBlock[3], 55);
    EXPECT_EQ(g_MasterBlock[6], 1);
    EXPECT_EQ(g_OptionBlock[4], 0xFF);
    EXPECT_EQ(g_OptionBlock[7], 2);
    // Master levels per source: source 2 keeps byte 4, source 3 byte 5.
    const std::pair<int, int> levelBytes[] = {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {5, 7}};
    // Sources 0 to 3 map to bytes 2 to 5 and source 5 to byte 7; sources 4 and 255 have no level
    // byte and return an empty result.
    for (auto [source, byte] : levelBytes) {
        EXPECT_EQ(MasterLevelByteOf(source), static_cast<std::size_t>(byte)) << source;
    }
    EXPECT_FALSE(MasterLevelByteOf(4));
    EXPECT_FALSE(MasterLevelByteOf(255));
}
