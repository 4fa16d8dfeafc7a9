/*
 * Checks conversion between UTF-8 text and CP936 bytes: ASCII passes through both ways unchanged,
 * and the strict forms report bad input by a result that tests false instead of text.
 */
#include "platform/core/Cp936Codec.h"

#include <gtest/gtest.h>

TEST(Cp936Codec, ChineseNameRoundTrip) {
    const std::string name = "前置左高频";
    auto bytes = Cp936Codec::FromUtf8(name);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 10u);  // two bytes per character
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0xC7);
    EXPECT_EQ(Cp936Codec::ToUtf8(*bytes), name);
}

TEST(Cp936Codec, AsciiPassesUnchanged) {
    EXPECT_EQ(Cp936Codec::FromUtf8("Custom"), "Custom");
    EXPECT_EQ(Cp936Codec::ToUtf8("Live 1"), "Live 1");
    EXPECT_EQ(Cp936Codec::FromUtf8(""), "");
}

TEST(Cp936Codec, InvalidInputIsReportedNotCrashed) {
    EXPECT_FALSE(Cp936Codec::ToUtf8("\xC4"));        // lead byte without trail
    EXPECT_FALSE(Cp936Codec::ToUtf8("a\xFF" "b"));   // never a valid byte
    EXPECT_FALSE(Cp936Codec::FromUtf8("\xE4\xBD"));  // cut UTF-8 sequence
    EXPECT_FALSE(Cp936Codec::FromUtf8("\xF0\x9F\x8E\xB5"));  // no GBK form
}

// The lossy form puts a fixed replacement sequence in place of each byte it cannot decode and goes
// on decoding the bytes after it.
TEST(Cp936Codec, LossyKeepsTheValidPart) {
    EXPECT_EQ(Cp936Codec::ToUtf8Lossy("ab\xFF" "c"), "ab\xEF\xBF\xBD" "c");
    EXPECT_EQ(Cp936Codec::ToUtf8Lossy("\xC4\xE3"), "你");
}
