#include <gtest/gtest.h>

#include "image/SourceCheck.h"
#include "image/SourceMenuState.h"
#include "image/SystemBlocks.h"
#include "tests/support/KeptGlobals.h"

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

// The check after a mode change: a source the mode's row lacks turns OFF in
// the menu and in the option block's source byte; one it offers stays, and
// so does the byte.
TEST(SourceCheck, ASourceTheModeLacksTurnsOffInTheMenuAndTheOptionBlock) {
    const KeptGlobals kept;
    const auto saved = g_OptionBlock;
    g_SourceMenuState.Reset();
    g_SourceMenuState.currentSource = 1;
    g_OptionBlock[4] = 1;
    EXPECT_EQ(CheckSourceForMode(0, 0), 1) << "mode 0 of layout 0 offers Hi.Level";
    EXPECT_EQ(g_SourceMenuState.currentSource, 1);
    EXPECT_EQ(g_OptionBlock[4], 1);

    EXPECT_EQ(CheckSourceForMode(1, 2), 0) << "mode 1 of layout 2 does not";
    EXPECT_EQ(g_SourceMenuState.currentRow, g_SourceMenuState.mode2[1]);
    EXPECT_EQ(g_SourceMenuState.currentSource, SourceMenuState::kOff);
    EXPECT_EQ(g_OptionBlock[4], 0xFF);
    g_SourceMenuState.Reset();
    g_OptionBlock = saved;
}
