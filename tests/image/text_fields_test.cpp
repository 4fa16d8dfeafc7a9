/*
 * Checks the fixed-size text fields of the device image: UTF-8 strings written into byte arrays
 * and read back, with code page 936 used for Chinese. It also covers the preset-name, lock-mark
 * and link-reset helpers that work on the global images. A write that cannot be stored leaves the
 * field unchanged and raises exactly one OK box, which a ScriptedAsk records. Tests that touch
 * g_StoredImage, g_LiveImage or g_bChinese reset them at the end so later tests start from empty
 * images.
 */
#include "image/TextFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "image/DataDefine.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"

namespace {

// Builds the expected field: size zero bytes with the text copied over the start, cut to size.
std::vector<std::uint8_t> Field(std::string_view bytes, std::size_t size) {
    std::vector<std::uint8_t> f(size, 0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), size), f.begin());
    return f;
}

}  // namespace

// StringToChars keeps one byte free for the terminator and zeroes every byte after the text,
// overwriting the 0xEE fill.
TEST(TextFields, StringToCharsFillsWithZerosUpToTheLastByte) {
    std::vector<std::uint8_t> f(16, 0xEE);
    EXPECT_TRUE(StringToChars(f, "ABCDEFGHIJKLMNO"));  // 15 characters fit
    EXPECT_EQ(f, Field("ABCDEFGHIJKLMNO", 16));
    EXPECT_TRUE(StringToChars(f, "Live"));
    EXPECT_EQ(f, Field("Live", 16));
    EXPECT_TRUE(StringToChars(f, ""));
    EXPECT_EQ(f, std::vector<std::uint8_t>(16, 0));
}

TEST(TextFields, ChineseNameTravelsAsCp936AndComesBack) {
    ScriptedAsk ask;
    // Each character takes two bytes in code page 936. In this 8-byte field the text fills bytes
    // 0..5, and byte 6 is the terminator. Reading back converts to UTF-8 again with no box.
    std::vector<std::uint8_t> f(8, 0);
    EXPECT_TRUE(StringToChars(f, "前置左"));  // three characters, six bytes
    EXPECT_EQ(f[0], 0xC7);
    EXPECT_EQ(f[6], 0);
    EXPECT_EQ(CharsToString(f), "前置左");
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST(TextFields, TextTooLongOrNotEncodableLeavesTheFieldAndSaysSo) {
    struct Case {
        std::string text;
        std::size_t size;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOP", 16},  // 16 characters in a 16-byte field
        {"前置左高", 8},           // eight bytes in an 8-byte field
        {"\xE4\xBD", 8},           // broken UTF-8
        {"\xF0\x9F\x8E\xB5", 8},   // no code page 936 form
        {"", 0},                   // no room even for the terminator
    };
    // Each failure is checked in both languages, because the box text and its code depend on
    // g_bChinese. That flag is global, so it is set back to 0 after the loop.
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        for (const Case& c : cases) {
            ScriptedAsk ask;
            std::vector<std::uint8_t> f = Field("old", c.size);
            EXPECT_FALSE(StringToChars(f, c.text)) << c.text;
            EXPECT_EQ(f, Field("old", c.size));
            ASSERT_EQ(ask.Boxes().size(), 1u);
            EXPECT_EQ(ask.Boxes()[0].text, chinese ? "字符长度错误!" : "Char len error!");
            EXPECT_EQ(ask.Boxes()[0].type, MB_OK);
            EXPECT_EQ(ask.Boxes()[0].code, chinese ? -2 : -3);
        }
    }
    g_bChinese = 0;
}

TEST(TextFields, CharsToStringReadsUpToTheTerminatorAndTrims) {
    // CharsToString stops at the first zero and never reads the last byte, so a full 16-byte field
    // yields 15 characters. CharsToStringAll reads every byte. Leading and trailing spaces are
    // trimmed.
    EXPECT_EQ(CharsToString(Field("ABCDEFGHIJKLMNOP", 16)), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(CharsToStringAll(Field("ABCDEFGHIJKLMNOP", 16)), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(CharsToString(Field("  Live  ", 16)), "Live");
    EXPECT_EQ(CharsToString(Field("       ", 8)), "");  // the stored-preset blank name
    EXPECT_EQ(CharsToString(Field("ab\0cd", 8)), "ab");
    EXPECT_EQ(CharsToString(std::vector<std::uint8_t>{}), "");
    // A damaged name still shows and never crashes.
    EXPECT_EQ(CharsToString(Field("a\xFF"
                                  "b",
                                  8)),
              "a\xEF\xBF\xBD"
              "b");
    // A lead byte followed only by the terminator is also replaced by U+FFFD.
    EXPECT_EQ(CharsToString(Field("ab\xC4", 4)), "ab\xEF\xBF\xBD");
}

TEST(TextFields, IsBlank) {
    EXPECT_EQ(IsBlank(""), 1);
    EXPECT_EQ(IsBlank("   "), 1);
    EXPECT_EQ(IsBlank(" a "), 0);
}

TEST(TextFields, IsNameUsedComparesWithTheOtherStoredPresets) {
    // IsNameUsed reads g_StoredImage, so every stored preset is emptied here and again at the end.
    for (auto& image : g_StoredImage) {
        image = {};
    }
    std::vector<std::uint8_t> name = Field("Club", 16);
    StringToChars(PresetNameOf(g_StoredImage[2]), "Club");
    EXPECT_EQ(IsNameUsed(2, name, 13), 0);  // never itself
    EXPECT_EQ(IsNameUsed(0, name, 13), 1);
    // Only the first length bytes count.
    StringToChars(PresetNameOf(g_StoredImage[2]), "Clubbing");
    EXPECT_EQ(IsNameUsed(0, name, 4), 1);
    // With 13 bytes, the zero after "Club" in the name differs from the second 'b' of "Clubbing".
    EXPECT_EQ(IsNameUsed(0, name, 13), 0);
    for (auto& image : g_StoredImage) {
        image = {};
    }
}

TEST(TextFields, IsDataLockedByAnyOutputsMark) {
    g_LiveImage = {};
    EXPECT_EQ(IsDataLocked(), 0);
    // IsDataLocked looks at the lock-mark byte of all 12 output records in g_LiveImage. One locked
    // output, 7 here, is enough.
    for (int j = 0; j < 12; ++j) {
        SetByte(OutRecordOf(g_LiveImage, j), OutRecord::kLockMark, OutRecord::kUnlocked);
    }
    EXPECT_EQ(IsDataLocked(), 0);
    SetByte(OutRecordOf(g_LiveImage, 7), OutRecord::kLockMark, OutRecord::kLocked);
    EXPECT_EQ(IsDataLocked(), 1);
    g_LiveImage = {};
}

TEST(TextFields, LockMarksOfEveryOutputAtOnce) {
    g_LiveImage = {};
    // SetDataLockMarks writes kLocked into every output's mark for 1 and kUnlocked for 0.
    SetDataLockMarks(1);
    EXPECT_EQ(IsDataLocked(), 1);
    for (int j = 0; j < 12; ++j) {
        EXPECT_EQ(GetByte(OutRecordOf(g_LiveImage, j), OutRecord::kLockMark), OutRecord::kLocked);
    }
    SetDataLockMarks(0);
    EXPECT_EQ(IsDataLocked(), 0);
    EXPECT_EQ(GetByte(OutRecordOf(g_LiveImage, 11), OutRecord::kLockMark), OutRecord::kUnlocked);
    g_LiveImage = {};
}

TEST(TextFields, StringToCharsFullUsesEveryByteAndPadsAsAsked) {
    struct Case {
        std::string text;
        bool spaces;
        std::string field;  // 8 bytes expected; empty: refused, unchanged
    };
    // No terminator is needed, so 8 characters fill the 8-byte field and 9 are refused with one
    // box. Shorter text is padded with spaces or zeros as the flag asks.
    const Case cases[] = {
        {"ABCDEFGH", false, "ABCDEFGH"},  // no terminator needed
        {"Mic", true, "Mic     "},
        {"Mic", false, std::string("Mic\0\0\0\0\0", 8)},
        {"ABCDEFGHI", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedAsk ask;
        std::vector<std::uint8_t> f = Field("old", 8);
        const bool written = StringToCharsFull(f, c.text, c.spaces);
        EXPECT_EQ(written, !c.field.empty());
        EXPECT_EQ(f, c.field.empty() ? Field("old", 8) : Field(c.field, 8));
        EXPECT_EQ(ask.Boxes().size(), written ? 0u : 1u);
    }
}

TEST(TextFields, LinkResetsClearTheirOwnWords) {
    // Each reset clears only its own link's state. The USB reset leaves g_bNetOpen as it was, the
    // network reset leaves g_nUsbLinkWords, and ResetLinkState clears both.
    g_bNetOpen = 1;
    g_nUsbLinkWords[0] = 1;
    ResetUsbLinkState();
    EXPECT_EQ(g_bNetOpen, 1);
    EXPECT_EQ(g_nUsbLinkWords[0], 0);
    g_nUsbLinkWords[2] = 1;
    ResetNetLinkState();
    EXPECT_EQ(g_bNetOpen, 0);
    EXPECT_EQ(g_nUsbLinkWords[2], 1);
    g_bNetOpen = 1;
    ResetLinkState();
    EXPECT_EQ(g_bNetOpen, 0);
    EXPECT_EQ(g_nUsbLinkWords[2], 0);
}
