/*
 * Checks the program's text table and two formatting helpers: each registered pair has both
 * English and Chinese text and is found by name, g_bChinese picks which text Text returns, HexText
 * gives digits in radix 2 to 36 and "" outside that range, and FormatElapsedSeconds prints seconds
 * with six decimals.
 */
#include <gtest/gtest.h>

#include "res/ProgramTexts.h"
#include "res/TextFormat.h"

TEST(ProgramTexts, EveryPairHasBothLanguagesAndIsFoundByName) {
    RegisterProgramTexts();
    for (const TextTable::Entry& e : ProgramTextEntries()) {
        EXPECT_FALSE(e.text.en.empty()) << e.name;
        EXPECT_FALSE(e.text.zh.empty()) << e.name;
        const TextTable::Entry* found = TextTable::Instance().Find(e.name);
        ASSERT_NE(found, nullptr) << e.name;
        EXPECT_EQ(found->text.zh, e.text.zh);
    }
    EXPECT_EQ(g_strUsbConnectFailed.en, "Connection failure!");
    // The network and USB failure pairs share their English text but not their Chinese text.
    EXPECT_EQ(g_strNetConnectFailed.en, g_strUsbConnectFailed.en);
    EXPECT_NE(g_strNetConnectFailed.zh, g_strUsbConnectFailed.zh);
}

TEST(ProgramTexts, TrPicksTheLanguage) {
    RegisterProgramTexts();
    g_bChinese = 1;
    EXPECT_EQ(TextTable::Instance().Text("g_strPrompting"), "提示");
    g_bChinese = 0;
    EXPECT_EQ(TextTable::Instance().Text("g_strPrompting"), "Prompting");
}

TEST(TextFormat, HexText) {
    struct Case {
        int value;
        int radix;
        const char* text;
    };
    const Case cases[] = {
        {10, 16, "000A"}, {0, 16, "0000"},  {0xABC, 16, "0ABC"},  {0x12345, 16, "12345"},
        {5, 2, "101"},    {-12, 10, "-12"}, {-1, 16, "FFFFFFFF"}, {35, 36, "Z"},
        {7, 1, ""},       {7, 37, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexText(c.value, c.radix), c.text) << c.value << " radix " << c.radix;
    }
}

TEST(TextFormat, ElapsedSeconds) {
    EXPECT_EQ(FormatElapsedSeconds(std::chrono::milliseconds(1500)), "延时(秒)=1.500000 ");
}
