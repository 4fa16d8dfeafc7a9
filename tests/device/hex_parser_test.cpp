/*
 * Checks HexParser against Intel HEX record lines made by Line, then checks ConfirmFirmwareVersion
 * against the label the parser kept. A single parser takes the first table's lines in order, so
 * the running record count, the image joined from accepted data records, the extended address and
 * the last record all reflect every line taken before. The version check uses a fresh parser for
 * each case with a scripted message-box answer, and expects exactly one box whose text and buttons
 * depend on the label and g_bChinese.
 */
#include "device/HexParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"

namespace {

// A record line with its checksum; count -1 is the data's own size.
std::string Line(int address, int type, std::string_view data, int count = -1) {
    // Fields are byte count, address high and low bytes, then type; an explicit count lets a test
    // claim a size the data does not have.
    std::vector<int> bytes = {count < 0 ? static_cast<int>(data.size()) : count,
                              (address >> 8) & 0xFF, address & 0xFF, type};
    for (char c : data) {
        bytes.push_back(static_cast<unsigned char>(c));
    }
    int sum = 0;
    std::string line = ":";
    char pair[3];
    for (int b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        line += pair;
        sum += b;
    }
    // The checksum is the two's complement of the sum's low byte, e.g. 0x1A4 gives 0x5C; the final
    // mask keeps a zero sum at 00.
    std::snprintf(pair, sizeof pair, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    return line + pair;
}

}  // namespace

TEST(HexParser, TakesOnlyWellFormedRecords) {
    const std::string label = Line(0x50, 0, "ZODE-DE2");
    std::string badSum = label;
    // Toggling the last hex digit between 0 and 1 changes the checksum whatever its value was.
    badSum.back() = badSum.back() == '0' ? '1' : '0';
    struct Case {
        const char* name;
        std::string line;
        int taken;
    };
    // Count 9 over eight data bytes is refused, a one-byte type 4 record is refused, and a
    // two-byte one is taken.
    const Case cases[] = {
        {"data", label, 1},
        {"line end", Line(0x58, 0, "ab") + "\r\n", 1},
        {"bad checksum", badSum, 0},
        {"count", Line(0x50, 0, "ZODE-DE2", 9), 0},
        {"no start code", label.substr(1), 0},
        {"not hexadecimal", ":0G00500000", 0},
        {"unknown type", Line(0, 6, ""), 0},
        {"short address record", Line(0, 4, "\x01"), 0},
        {"linear address", Line(0, 4, std::string("\x00\x01", 2)), 1},
        {"end of file", Line(0, 1, ""), 1},
    };
    HexParser parser;
    int records = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parser.ParseHexLine(c.line), c.taken);
        records += c.taken;
        EXPECT_EQ(parser.RecordCount(), records);
    }
    // Only the two accepted data records contribute, in order, and they are contiguous: 0x50 + 8 =
    // 0x58.
    EXPECT_EQ(std::string(parser.Image().begin(), parser.Image().end()), "ZODE-DE2ab");
    // The linear address record's data 00 01 supplies the upper sixteen bits: 0x0001 << 16 =
    // 0x10000.
    EXPECT_EQ(parser.ExtendedAddress(), 0x10000u);
    EXPECT_EQ(parser.Label(), "ZODE-DE2");
    EXPECT_EQ(parser.CurrentRecord(), (HexParser::RecordHeader{0, 0, 0, 1}));

    parser.Reset();
    EXPECT_TRUE(parser.Image().empty());
    EXPECT_EQ(parser.RecordCount(), 0);
    EXPECT_EQ(parser.ExtendedAddress(), 0u);
    EXPECT_FALSE(parser.LabelRecord().has_value());
}

TEST(HexParser, VersionCheckRefusesOrAsks) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int chinese;
        int answer;
        int result;
        std::string box;
        unsigned type;
    };
    // Only a data record at 0x50 reading ZODE-DE2 leads to a yes/no question. Absent, misplaced,
    // short or different labels give an OK-only error, and a result of 1 needs a yes answer.
    const Case cases[] = {
        {"no label", {}, 0, IDYES, 0, "Update file is error!", MB_OK},
        {"label elsewhere",
         {Line(0x40, 0, "ZODE-DE2")},
         0,
         IDYES,
         0,
         "Update file is error!",
         MB_OK},
        {"short label", {Line(0x50, 0, "ZODE")}, 1, IDYES, 0, "更新文件错误!", MB_OK},
        {"other version", {Line(0x50, 0, "ZODE-DE1")}, 0, IDYES, 0, "Update version error!", MB_OK},
        {"yes", {Line(0x50, 0, "ZODE-DE2")}, 0, IDYES, 1, "Firmware Update toZODE-DE2?", MB_YESNO},
        {"no", {Line(0x50, 0, "ZODE-DE2")}, 0, IDNO, 0, "Firmware Update toZODE-DE2?", MB_YESNO},
        {"chinese",
         {Line(0x50, 0, "ZODE-DE2")},
         1,
         IDYES,
         1,
         "是否将当前固件更新到ZODE-DE2版本?",
         MB_YESNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HexParser parser;
        for (const std::string& line : c.lines) {
            ASSERT_EQ(parser.ParseHexLine(line), 1);
        }
        g_bChinese = c.chinese;
        ScriptedAsk ask;
        ask.Answer(c.answer);
        EXPECT_EQ(ConfirmFirmwareVersion(parser), c.result);
        ASSERT_EQ(ask.Boxes().size(), 1u);
        EXPECT_EQ(ask.Boxes()[0].text, c.box);
        EXPECT_EQ(ask.Boxes()[0].type, c.type);
    }
    // Restores English messages for the tests that follow.
    g_bChinese = 0;
}
