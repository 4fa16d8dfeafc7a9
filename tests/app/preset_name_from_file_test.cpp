// A file's title as the live preset's name: the device name (its ASCII
// characters, else "Custom") and the name button's display, by characters of
// the title's code page 936 form.
#include <gtest/gtest.h>

#include "app/PresetFileName.h"
#include "tests/app/file_commands_fixture.h"

namespace preset_name_test {

class PresetNameFromFile : public FileCommandsRig {};

struct Case {
    const char* name;
    const char* title;
    const char* device;
    const char* display;
};

// "丂" is 0x81 0x40 in code page 936: its second byte looks like "@".
const Case kCases[] = {
    {"AsciiThenChinese", "Abc中文", "Abc", "Abc中文"},
    {"OnlyChineseIsCustom", "只有中文", "Custom", "只有中文"},
    {"ThirteenAsciiShowTwelve", "ABCDEFGHIJKLM", "ABCDEFGHIJKLM", "ABCDEFGHIJKL"},
    {"LongerTitleCutAtThirteen", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLM", "ABCDEFGHIJKL"},
    {"LastTwoAsciiAfterChinese", "ab中cdefghijk", "abcdefghijk", "ab中cdefghij"},
    {"ChineseEndingAtThirteen", "abcdefghijk中", "abcdefghijk", "abcdefghijk中"},
    {"ChineseCrossingThirteenLeftOut", "abcdefghijkl中", "abcdefghijkl", "abcdefghijkl"},
    {"SevenChineseShowSix", "一二三四五六七", "Custom", "一二三四五六"},
    {"LowSecondByteIsNoAscii", "丂a", "a", "丂a"},
    {"NoCodePageFormDropped", "a😀b", "ab", "ab"},
    {"Empty", "", "Custom", ""},
};

TEST(PresetNameFromFileNames, ByCharacters) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const PresetFileName names = PresetNamesFromTitle(c.title);
        EXPECT_EQ(names.ascii, std::string(c.device) == "Custom" ? "" : c.device);
        EXPECT_EQ(names.display, c.display);
    }
}

// The live image's name field, the shown name, the name kept for the change
// poller and its send flag.
TEST_F(PresetNameFromFile, BecomesTheLivePresetName) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        g_bSendPresetName = 0;
        {
            std::lock_guard guard(g_ModelMutex);
            auto field = PresetNameOf(g_LiveImage);
            std::fill(field.begin(), field.end(), 0xEE);
        }
        commands->SetPresetNameFromFile(c.title);
        EXPECT_EQ(LiveName(), c.device);
        std::array<std::uint8_t, 16> field{};
        {
            std::lock_guard guard(g_ModelMutex);
            const auto name = PresetNameOf(g_LiveImage);
            std::copy(name.begin(), name.end(), field.begin());
            EXPECT_EQ(g_strLastPresetName, c.display);
        }
        EXPECT_TRUE(std::all_of(field.begin() + static_cast<std::ptrdiff_t>(LiveName().size()),
                                field.end(), [](std::uint8_t b) { return b == 0; }));
        EXPECT_EQ(fake.shownName, c.display);
        EXPECT_EQ(g_bSendPresetName, 1);
    }
    g_bSendPresetName = 0;
}

}  // namespace preset_name_test
