#pragma once

#include <array>

// The input-source menu: the chosen item and, for each input mode, which of
// its seven items (the last is OFF, always offered) may be chosen in each row.
// Only the GUI thread uses it.
class SourceMenuState {
public:
    static constexpr int kItems = 7;
    static constexpr int kOff = 6;
    using Row = std::array<int, kItems>;  // 1 = the item can be chosen

    int currentSource = kOff;
    Row currentRow{};
    std::array<Row, 6> mode0{};
    std::array<Row, 5> mode1{};
    std::array<Row, 4> mode2{};

    // The item an option byte names (the boot-default source, byte 4 of the
    // option block, from the device or a file): 0..6, anything above 6 OFF.
    static int SourceOfOptionByte(int byte) { return byte >= 0 && byte < kItems ? byte : kOff; }

    // The start values.
    void Reset();
    // The boot-default source (option byte 4) becomes the current item.
    void SelectBootSource(int optionByte) { currentSource = SourceOfOptionByte(optionByte); }
    // Row row of input mode table (0..2) becomes the current row; another
    // table, or a row it lacks, keeps the current one. A current source the
    // row does not offer becomes OFF: 0 then, else 1.
    int SelectMode(int row, int table);
};

extern SourceMenuState g_SourceMenuState;
