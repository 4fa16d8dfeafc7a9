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

    // The start values.
    void Reset();
};

extern SourceMenuState g_SourceMenuState;
