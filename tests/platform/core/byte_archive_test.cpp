/*
 * Checks ByteArchive, which writes little-endian values and length-prefixed strings when built
 * empty and reads them back when built over a byte vector. Reads return false rather than pass the
 * end, leave their output untouched and set a failure flag that stays set.
 */
#include "platform/core/ByteArchive.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ByteArchive, StoresLittleEndianValuesAndShortStrings) {
    ByteArchive out;
    out.WriteString("zqas");
    out.WriteByte(0x12);
    out.WriteWord(0x3456);
    out.WriteDword(0x789ABCDE);
    // The string's one-byte length 4 comes first; the word 0x3456 is stored low byte first as 56
    // 34.
    const std::vector<std::uint8_t> expected = {0x04, 'z', 'q', 'a', 's', 0x12, 0x56, 0x34,
                                                0xDE, 0xBC, 0x9A, 0x78};
    EXPECT_EQ(out.Data(), expected);
}

TEST(ByteArchive, LongStringsUseTheWideLengthForms) {
    struct Case {
        std::size_t length;
        std::vector<std::uint8_t> prefix;
    };
    // 0xFF cannot be a one-byte length, so it escapes to a 16-bit length, and 0xFFFF escapes again
    // to 32 bits: 255 becomes FF then FF 00, 0xFFFD becomes FF FD FF, and 0xFFFE becomes FF FF FF
    // then FE FF 00 00.
    const Case cases[] = {
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        ByteArchive out;
        out.WriteString(std::string(c.length, 'x'));
        ASSERT_EQ(out.Data().size(), c.prefix.size() + c.length) << c.length;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), out.Data().begin())) << c.length;

        ByteArchive in(out.Data());
        std::string text;
        ASSERT_TRUE(in.ReadString(text, 1 << 20)) << c.length;
        EXPECT_EQ(text.size(), c.length);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(ByteArchive, RoundTripReadsBackEveryValue) {
    ByteArchive out;
    out.WriteString("Veltron_File_2.0");
    out.WriteWord(0xBEEF);
    const std::uint8_t block[3] = {1, 2, 3};
    out.WriteBytes(block);

    ByteArchive in(out.Data());
    std::string magic;
    std::uint16_t word = 0;
    std::uint8_t back[3] = {};
    ASSERT_TRUE(in.ReadString(magic, 64));
    ASSERT_TRUE(in.ReadWord(word));
    ASSERT_TRUE(in.ReadBytes(back));
    EXPECT_EQ(magic, "Veltron_File_2.0");
    EXPECT_EQ(word, 0xBEEF);
    EXPECT_EQ(back[2], 3);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.Failed());
}

TEST(ByteArchive, ReadsNeverPassTheEndAndLeaveTheOutputAlone) {
    const std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x03};
    ByteArchive in(bytes);
    std::uint32_t dword = 0xCAFEF00D;
    EXPECT_FALSE(in.ReadDword(dword));
    EXPECT_EQ(dword, 0xCAFEF00Du);
    EXPECT_TRUE(in.Failed());
    // Failure is sticky: even a read that would fit now fails.
    std::uint8_t byte = 0;
    EXPECT_FALSE(in.ReadByte(byte));
}

TEST(ByteArchive, RefusesHostileStringLengths) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t maxLength;
    };
    // Each case fails on its length prefix: longer than maxLength, longer than the bytes left, a
    // 16- or 32-bit length cut off or beyond the data, or the refused FF FE FF marker.
    const Case cases[] = {
        {"longer than allowed", {0x05, 'a', 'b', 'c', 'd', 'e'}, 4},
        {"longer than the data", {0x10, 'a', 'b'}, 64},
        {"word length past the end", {0xFF, 0x00, 0x01, 'a'}, 1 << 20},
        {"huge double word", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, 1 << 20},
        {"wide-character marker", {0xFF, 0xFE, 0xFF, 0x01, 'a', 0}, 64},
        {"truncated word", {0xFF, 0x01}, 64},
    };
    for (const Case& c : cases) {
        ByteArchive in(c.bytes);
        std::string text = "unchanged";
        EXPECT_FALSE(in.ReadString(text, c.maxLength)) << c.what;
        EXPECT_EQ(text, "unchanged") << c.what;
        EXPECT_TRUE(in.Failed()) << c.what;
    }
}

// An archive built empty is a storing one, and any read from it fails.
TEST(ByteArchive, StoringArchiveCannotRead) {
    ByteArchive out;
    std::uint8_t byte = 0;
    EXPECT_FALSE(out.ReadByte(byte));
    EXPECT_TRUE(out.IsStoring());
}
