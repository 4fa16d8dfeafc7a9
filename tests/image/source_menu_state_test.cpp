#include <gtest/gtest.h>

#include "image/SourceMenuState.h"

// A row of a table becomes the menu's row; a source the row does not offer
// falls back to OFF.
TEST(SourceMenuState, SelectModeTakesARowAndDropsASourceItDoesNotOffer) {
    SourceMenuState menu;
    menu.Reset();
    menu.currentSource = 1;
    EXPECT_EQ(menu.SelectMode(0, 1), 1);
    EXPECT_EQ(menu.currentRow, menu.mode1[0]);

    EXPECT_EQ(menu.SelectMode(1, 2), 0) << "row 1 of table 2 does not offer item 1";
    EXPECT_EQ(menu.currentRow, menu.mode2[1]);
    EXPECT_EQ(menu.currentSource, SourceMenuState::kOff);

    for (const auto& [row, table] : {std::pair{4, 2}, std::pair{0, 3}, std::pair{-1, 0}}) {
        EXPECT_EQ(menu.SelectMode(row, table), 1) << "OFF is always offered";
        EXPECT_EQ(menu.currentRow, menu.mode2[1]) << row << " " << table << " keeps the row";
    }
}

TEST(SourceMenuState, AnOptionByteAboveTheSevenItemsMeansOff) {
    for (int byte = 0; byte <= 6; ++byte) {
        EXPECT_EQ(SourceMenuState::SourceOfOptionByte(byte), byte);
    }
    for (const int byte : {7, 8, 100, 254, 255}) {
        EXPECT_EQ(SourceMenuState::SourceOfOptionByte(byte), SourceMenuState::kOff) << byte;
    }
}
