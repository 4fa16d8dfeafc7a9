// The comma-separated file's cell limit, checked before any row is made.
// How lines split into fields is shown through the grid that loads them.
#include <gtest/gtest.h>

#include <string>

#include "doc/CsvTable.h"

namespace {

std::optional<CsvTable> ParseText(const std::string& text) {
    return CsvTable::Parse(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// lines lines of columns empty fields each.
std::string Blank(std::size_t lines, std::size_t columns, const std::string& end = "\n") {
    std::string line(columns - 1, ',');
    line += end;
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        text += line;
    }
    return text;
}

TEST(CsvTable, AFileOverTheCellLimitIsRefused) {
    struct Case {
        std::string text;
        bool taken;
    };
    const Case cases[] = {
        {Blank(256, 256), true},
        {Blank(257, 256), false},
        {Blank(256, 256) + "x", false},  // a last line without its line feed counts
        {Blank(256, 256, "\r\n"), true},
        {Blank(CsvTable::kMaxCells, 1), true},
        {Blank(CsvTable::kMaxCells + 1, 1), false},
        {Blank(1, CsvTable::kMaxCells + 1), false},
        {std::string(500, ',') + std::string(500, '\n'), false},  // 1 KB for 500 x 501 cells
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseText(c.text).has_value(), c.taken) << c.text.size() << " bytes";
    }
}

// Fields past the headings' count are never made, however many a row has.
TEST(CsvTable, ARowKeepsNoMoreFieldsThanTheHeadings) {
    const auto table = ParseText("A,B\nx," + std::string(1'000'000, ',') + "\n");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[1], (std::vector<std::string>{"x", ""}));
}

}  // namespace
