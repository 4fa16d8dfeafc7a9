/*
 * Checks the device image layer from four sides. The factory output records in g_DefaultOutRecord
 * are compared with a record rebuilt field by field. The tests also cover the offsets and sizes
 * the record accessors give for a DeviceImage, and the bounds of the little-endian word and byte
 * helpers. Last, ProtectTweeters is checked against g_LiveImage. The tweeter test writes
 * g_OutSpkPos and the live image before each case and zeroes both at the end, so later tests start
 * from cleared globals.
 */
#include "image/DataDefine.h"

#include <gtest/gtest.h>

#include <vector>

#include "image/SpeakerPos.h"

namespace {

// Stores v low byte first at at and at + 1, the order SetWord is tested for below; the caller
// keeps at + 1 inside r.
void PutWord(std::vector<std::uint8_t>& r, std::size_t at, int v) {
    r[at] = static_cast<std::uint8_t>(v & 0xFF);
    r[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The factory record of output j (0-based), written out from the settings
// table field by field.
std::vector<std::uint8_t> ExpectedFactoryRecord(int j) {
    static const int iso[31] = {20,   25,   32,   40,   50,   63,    80,    100,   125,  160,  200,
                                250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                                3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    static const int position[12] = {1, 5, 7, 11, 15, 18, 21, 24, 1, 5, 7, 11};
    // 296 bytes is the size OutRecordOf reports for an output record.
    std::vector<std::uint8_t> r(296, 0);
    // Each of the 31 bands takes 8 bytes, filling offsets 0 to 247: frequency word, word 600, word
    // 52, and two zero bytes.
    for (int k = 0; k < 31; ++k) {
        PutWord(r, 8 * k, iso[k]);
        PutWord(r, 8 * k + 2, 600);
        PutWord(r, 8 * k + 4, 52);
    }
    r[248] = 1;
    PutWord(r, 250, 600);
    // The position list repeats its first four codes for outputs 8 to 11, so output 8 gets code 1
    // like output 0.
    r[255] = static_cast<std::uint8_t>(position[j]);
    int hp = 20, lp = 20000, slope = 6;
    // Outputs 0 to 3 get high-pass 70 with slope 1, outputs 10 and 11 get 30 and 50 with slope 1,
    // and the rest keep 20 and 20000 with slope 6.
    if (j < 4) {
        hp = 70, slope = 1;
    } else if (j >= 10) {
        hp = 30, lp = 50, slope = 1;
    }
    PutWord(r, 256, hp);
    r[258] = 1;
    r[259] = static_cast<std::uint8_t>(slope);
    PutWord(r, 260, lp);
    r[262] = 1;
    r[263] = static_cast<std::uint8_t>(slope);
    // Each listed source sets byte 264 + s - 1, so j = 2 sets bytes 266, 274, 276 and 278 to 100;
    // outputs 4 to 9 list none and keep 264 to 279 at zero.
    std::vector<int> sources;
    if (j == 0 || j == 10)
        sources = {1, 11, 13, 15};
    if (j == 1 || j == 11)
        sources = {2, 12, 14, 16};
    if (j == 2)
        sources = {3, 11, 13, 15};
    if (j == 3)
        sources = {4, 12, 14, 16};
    for (int s : sources) {
        r[264 + s - 1] = 100;
    }
    PutWord(r, 280, 420);
    r[282] = 20;
    PutWord(r, 284, 20);
    // Bytes 288 to 294 are spaces and byte 295 stays zero; offset 288 is where group 36 starts, as
    // the layout test shows.
    for (int i = 288; i < 295; ++i) {
        r[i] = ' ';
    }
    return r;
}

}  // namespace

TEST(DataDefine, FactoryOutputRecordsMatchTheSettingsTableByteForByte) {
    for (int j = 0; j < 12; ++j) {
        const auto& rec = g_DefaultOutRecord[static_cast<std::size_t>(j)];
        const std::vector<std::uint8_t> expected = ExpectedFactoryRecord(j);
        EXPECT_EQ(std::vector<std::uint8_t>(rec.begin(), rec.end()), expected)
            << "output " << j + 1;
    }
}

TEST(DataDefine, RecordsLieWhereTheImageLayoutPutsThem) {
    DeviceImage image{};
    // The offsets chain: mic at 32 + 152, music at 184 + 112 = 296 with 288 bytes each, outputs at
    // 296 + 4 * 288 = 1448 with 296 bytes each.
    EXPECT_EQ(EffectRecordOf(image).data() - image.data(), 32);
    EXPECT_EQ(MicRecordOf(image).data() - image.data(), 184);
    EXPECT_EQ(MusicRecordOf(image, 3).data() - image.data(), 296 + 3 * 288);
    EXPECT_EQ(OutRecordOf(image, 11).data() - image.data(), 1448 + 11 * 296);
    EXPECT_EQ(OutRecordOf(image, 11).size(), 296u);
    EXPECT_EQ(RecordOf(image, kDataTypeMic, 0).size(), 112u);
    EXPECT_EQ(RecordOf(image, kDataTypeEffect, 0).size(), 152u);
    EXPECT_EQ(OutRecord::kNameGroup, 36);
    EXPECT_EQ(OutRecord::kLimiterGroup, 35);
    // Indexes from a frame or a file that name no record give nothing to write.
    EXPECT_TRUE(OutRecordOf(image, 12).empty());
    EXPECT_TRUE(OutRecordOf(image, -1).empty());
    EXPECT_TRUE(MusicRecordOf(image, 4).empty());
    EXPECT_TRUE(RecordOf(image, 5, 0).empty());
    EXPECT_TRUE(RecordOf(image, kDataTypeMic, 1).empty());
    EXPECT_TRUE(GroupOfRecord(OutRecordOf(image, 0), 37).empty());
    EXPECT_EQ(GroupOfRecord(OutRecordOf(image, 0), 36).data(), OutRecordOf(image, 0).data() + 288);
    // Slot 0 is the live image, slots 1 to 6 are g_StoredImage[0] to [5], and slot 7 gives null.
    EXPECT_EQ(ImageOfSlot(0), &g_LiveImage);
    EXPECT_EQ(ImageOfSlot(6), &g_StoredImage[5]);
    EXPECT_EQ(ImageOfSlot(7), nullptr);
}

TEST(DataDefine, WordsAreLittleEndianAndNeverReachPastTheSpan) {
    std::array<std::uint8_t, 4> bytes{};
    SetWord(bytes, 1, 0x1234);
    EXPECT_EQ(bytes[1], 0x34);
    EXPECT_EQ(bytes[2], 0x12);
    EXPECT_EQ(GetWord(bytes, 1), 0x1234);
    // Offset 3 would need byte 4, so the write is dropped, and reads that reach past the end give
    // 0.
    SetWord(bytes, 3, 0xFFFF);  // would cross the end
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(GetWord(bytes, 3), 0);
    EXPECT_EQ(GetByte(bytes, 4), 0);
    SetByte(std::span<std::uint8_t>(), 0, 1);  // an empty record ignores writes
}

namespace {

// code goes into g_OutSpkPos[4]; the crossover fields are written into output 4's record, and the
// want fields hold what ProtectTweeters should leave.
struct TweeterCase {
    std::uint8_t code;
    int highPass, lowPass, highSlope;
    int wantHighPass, wantLowPass, wantHighSlope;
};

}  // namespace

TEST(DataDefine, ProtectTweetersRepairsOnlyTweeterHighPasses) {
    const TweeterCase cases[] = {
        {1, 15, 10, 1, 20, 20000, 1},          // high-pass raised above the low-pass
        {7, 15, 5000, 1, 20, 5000, 1},         // low-pass still above: kept
        {13, 3400, 20000, 8, 3400, 20000, 1},  // off slope switched on
        {16, 0, 0, 8, 20, 20000, 1},           // empty crossover
        {19, 20, 10, 1, 20, 10, 1},            // 20 Hz is not below 20
        {3, 15, 10, 8, 15, 10, 8},             // woofer: untouched
        {31, 15, 10, 8, 15, 10, 8},            // no such code
    };
    for (const TweeterCase& c : cases) {
        g_LiveImage = {};
        g_OutSpkPos.fill(0);
        g_OutSpkPos[4] = c.code;
        auto rec = OutRecordOf(g_LiveImage, 4);
        SetWord(rec, 256, static_cast<std::uint16_t>(c.highPass));
        SetWord(rec, 260, static_cast<std::uint16_t>(c.lowPass));
        SetByte(rec, 259, static_cast<std::uint8_t>(c.highSlope));
        // Byte 258 is set to 2 only to prove ProtectTweeters leaves it as it is.
        SetByte(rec, 258, 2);
        const DeviceImage before = g_LiveImage;

        ProtectTweeters();

        EXPECT_EQ(GetWord(rec, 256), c.wantHighPass) << int(c.code);
        EXPECT_EQ(GetWord(rec, 260), c.wantLowPass) << int(c.code);
        EXPECT_EQ(GetByte(rec, 259), c.wantHighSlope) << int(c.code);
        EXPECT_EQ(GetByte(rec, 258), 2);
        // Nothing outside the crossover word and slope byte moves.
        DeviceImage masked = g_LiveImage;
        // The bytes allowed to change are copied back from before, so a change to any other byte
        // of the image fails the comparison; 1448 + 4 * 296 is output 4's record start.
        for (std::size_t at : {256u, 257u, 259u, 260u, 261u}) {
            masked[1448 + 4 * 296 + at] = before[1448 + 4 * 296 + at];
        }
        EXPECT_EQ(masked, before);
    }
    // The globals are zeroed so no case's map or image leaks into later tests.
    g_LiveImage = {};
    g_OutSpkPos.fill(0);
}
