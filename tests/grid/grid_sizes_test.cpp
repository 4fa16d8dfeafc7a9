// Row heights, column widths, measuring, fitting, visibility and sorting.
#include "GridTest.h"

namespace {

class GridSizes : public GridTest {};

// Setters reject an index past the end or a negative size and keep the old value. Getters answer
// -1 outside the arrays.
TEST_F(GridSizes, SizesAreStoredInsideTheirArraysOnly) {
    grid.SetRowCount(7);
    grid.SetColumnCount(2);
    EXPECT_TRUE(grid.SetColumnWidth(1, 262));
    EXPECT_EQ(grid.GetColumnWidth(1), 262);
    EXPECT_FALSE(grid.SetColumnWidth(2, 100));
    EXPECT_FALSE(grid.SetColumnWidth(1, -1));
    EXPECT_EQ(grid.GetColumnWidth(1), 262);
    EXPECT_EQ(grid.GetColumnWidth(5), -1);
    EXPECT_EQ(grid.GetColumnWidth(-1), -1);
    EXPECT_TRUE(grid.SetRowHeight(6, 30));
    EXPECT_FALSE(grid.SetRowHeight(7, 30));
    EXPECT_FALSE(grid.SetRowHeight(0, -2));
    EXPECT_EQ(grid.GetRowHeight(7), -1);
    grid.SetFixedRowCount(2);
    grid.SetFixedColumnCount(1);
    // Six rows at the default height of 10 plus row 6 at 30. The two fixed rows add up to 20.
    EXPECT_EQ(grid.GetTotalHeight(), 6 * 10 + 30);
    EXPECT_EQ(grid.GetFixedRowHeight(), 20);
    // Column 0 keeps the default width of 30.
    EXPECT_EQ(grid.GetTotalWidth(), 30 + 262);
    EXPECT_EQ(grid.GetFixedColumnWidth(), 30);
}

TEST_F(GridSizes, TextAndCellExtentsAddTheMargins) {
    // Metrics that report a fixed text size, so the extents below do not depend on the fonts
    // installed.
    grid.SetMetrics(std::make_unique<FixedMetrics>(16, 0, 7, 4, QSize(40, 13)));
    grid.SetFont(g_fontText16);
    grid.SetRowCount(3);
    grid.SetColumnCount(3);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetItemText(1, 1, QStringLiteral("Standard"));
    // The measured text of 40 x 13 grows to 48 x 21.
    EXPECT_EQ(grid.GetTextExtent(QStringLiteral("Standard")), QSize(48, 21));
    EXPECT_EQ(grid.GetTextExtent(QStringLiteral("Standard"), true), QSize(48, 21));
    // The cell extent adds 8 more to the width only.
    EXPECT_EQ(grid.GetCellExtent(1, 1), QSize(56, 21));
    // An image widens the cell and sets its height when taller.
    const std::vector<QPixmap> images{QPixmap(16, 30)};
    grid.SetImageList(&images);
    grid.SetItemImage(1, 1, 0);
    // The 16 x 30 image adds its width (56 + 16 = 72). Being taller than 21, it also sets the
    // height to 30.
    EXPECT_EQ(grid.GetCellExtent(1, 1), QSize(72, 30));
    // Index 1 lies past the one-image list, so the cell measures as if it had no image.
    grid.SetItemImage(1, 1, 1);  // not in the list
    EXPECT_EQ(grid.GetCellExtent(1, 1), QSize(56, 21));

    EXPECT_TRUE(grid.AutoSizeColumn(1));
    EXPECT_EQ(grid.GetColumnWidth(1), 56);
    EXPECT_FALSE(grid.AutoSizeColumn(3));
    EXPECT_TRUE(grid.AutoSizeRow(2));
    EXPECT_EQ(grid.GetRowHeight(2), 21);
    EXPECT_FALSE(grid.AutoSizeRow(-1));
    grid.AutoSize();
    // Under these metrics every cell, empty ones too, measures 56 x 21, which gives 3 * 56 and 3 *
    // 21.
    EXPECT_EQ(grid.GetTotalWidth(), 3 * 56);
    EXPECT_EQ(grid.GetTotalHeight(), 3 * 21);
}

TEST_F(GridSizes, FixedCellsAreMeasuredInTheBoldFont) {
    struct BoldWide final : GridMetrics {
        // Text measures 50 wide in a font of at least DemiBold weight and 40 otherwise, so the
        // width shows which font a cell was measured in.
        Font Measure(const QFont&) const override { return {16, 0, 7, 4}; }
        QSize TextExtent(const QFont& font, const QString&) const override {
            return {font.weight() >= QFont::DemiBold ? 50 : 40, 13};
        }
    };
    grid.SetMetrics(std::make_unique<BoldWide>());
    grid.SetFont(g_fontText16);
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    grid.SetFixedRowCount(1);
    // Row 0 is fixed and measures in the bold font: 50 + 16 = 66, against 40 + 16 = 56 for row 1.
    EXPECT_EQ(grid.GetCellExtent(0, 1).width(), 66);
    EXPECT_EQ(grid.GetCellExtent(1, 1).width(), 56);
    // Passing true asks for the bold font: 50 + 8.
    EXPECT_EQ(grid.GetTextExtent(QString(), true).width(), 58);
}

// Three columns of 30 stretched or shrunk to the client width; no row, so
// the viewport is the whole widget.
TEST_F(GridSizes, ExpandSpreadsTheDifferenceOverTheColumns) {
    struct Case {
        int clientWidth;
        std::vector<int> widths;
    };
    // The three columns total 90. At 100 each gains 3 and the remaining 1 goes to the first
    // column. At 80 each loses 3 and the first loses 1 more. At 90 nothing changes.
    const Case cases[] = {
        {100, {34, 33, 33}},
        {80, {26, 27, 27}},
        {90, {30, 30, 30}},
    };
    Bind(grid, QRect(0, 0, 100, 50));
    grid.SetColumnCount(3);
    for (const Case& c : cases) {
        // Widths are reset to 30 each round, because the previous case changed them.
        grid.resize(c.clientWidth, 50);
        for (int col = 0; col < 3; ++col) {
            grid.SetColumnWidth(col, 30);
        }
        ASSERT_EQ(grid.viewport()->width(), c.clientWidth);
        grid.ExpandColumnsToFit();
        EXPECT_EQ((std::vector<int>{grid.GetColumnWidth(0), grid.GetColumnWidth(1),
                                    grid.GetColumnWidth(2)}),
                  c.widths)
            << c.clientWidth;
    }
}

TEST_F(GridSizes, ExpandNeverMakesASizeNegative) {
    Bind(grid, QRect(0, 0, 10, 40));
    grid.SetColumnCount(3);
    grid.SetColumnWidth(0, 0);
    grid.SetColumnWidth(1, 30);
    grid.SetColumnWidth(2, 30);
    grid.ExpandColumnsToFit();
    // -50 over three: -16 each, the first two one more: -17, 13, 14.
    EXPECT_EQ(grid.GetColumnWidth(0), 0);
    EXPECT_EQ(grid.GetColumnWidth(1), 13);
    EXPECT_EQ(grid.GetColumnWidth(2), 14);
}

TEST_F(GridSizes, ExpandRowsAndBothWays) {
    Bind(grid, QRect(0, 0, 60, 61));
    Shape(grid, 3, 2, 0, 0, 10, 10);
    // There are 31 extra pixels over three rows of 10: 10 for each row and the 1 left over to row
    // 0, so the total is exactly 61. Width: 40 extra over two columns of 10 gives two columns of
    // 30.
    grid.ExpandToFit();
    EXPECT_EQ(grid.GetTotalHeight(), 61);
    EXPECT_EQ(grid.GetRowHeight(0), 21);
    EXPECT_EQ(grid.GetTotalWidth(), 60);
}

TEST_F(GridSizes, ACellIsVisibleWhileItsLeftAndTopEdgesAreInside) {
    Bind(grid, QRect(0, 0, 101, 100));
    Shape(grid, 2, 3, 0, 1, 20, 50);
    // Column 2 starts at x 100: one pixel inside a client 101 wide.
    EXPECT_TRUE(grid.IsCellVisible(1, 2));
    grid.resize(100, 100);
    EXPECT_FALSE(grid.IsCellVisible(1, 2));
    EXPECT_TRUE(grid.IsCellVisible(1, 1));
    // Row 5 does not exist in a two-row grid.
    EXPECT_FALSE(grid.IsCellVisible(5, 1));
    // A grid never bound to a window has no client area, so no cell counts as visible or can be
    // invalidated.
    CGridCtrl alone(2, 2);
    EXPECT_FALSE(alone.IsCellVisible(0, 0));
    EXPECT_FALSE(alone.InvalidateCell({0, 0}));
}

TEST_F(GridSizes, InvalidatingCellsNeedsThemInView) {
    Bind(grid, QRect(0, 0, 200, 100));
    Shape(grid, 20, 3, 1, 1, 20, 50);
    EXPECT_TRUE(grid.InvalidateCell({2, 1}));
    // Invalidation reports whether the cell is on screen. Row 19 lies below the 100-high client,
    // and row 20 does not exist.
    EXPECT_FALSE(grid.InvalidateCell({19, 1}));  // below the client area
    EXPECT_FALSE(grid.InvalidateCell({20, 1}));
    EXPECT_TRUE(grid.InvalidateCellRange(CGridSpan(1, 1, 19, 2)));
    // A range whose end row comes before its start row is invalid.
    EXPECT_FALSE(grid.InvalidateCellRange(CGridSpan(3, 1, 2, 2)));
    grid.SetRedraw(false);
    // With redraw off, even a visible cell is not invalidated.
    EXPECT_FALSE(grid.InvalidateCell({2, 1}));
    grid.SetRedraw(true);
}

TEST_F(GridSizes, EnsureVisibleScrollsTheCellIntoView) {
    Bind(grid, QRect(0, 0, 200, 100));
    Shape(grid, 20, 3, 1, 1, 20, 50);
    EXPECT_FALSE(grid.IsCellVisible(10, 1));
    grid.EnsureVisible(10, 1);
    EXPECT_TRUE(grid.IsCellVisible(10, 1));
    QRect rect;
    ASSERT_TRUE(grid.GetCellRect(10, 1, &rect));
    // The cell's bottom edge must lie within the client height after scrolling.
    EXPECT_LE(rect.bottom(), grid.viewport()->height());
    grid.EnsureVisible(1, 1);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), CGridPos(1, 1));
}

TEST_F(GridSizes, SortByTextIsCaseSensitiveAndKeepsRowsTogether) {
    Bind(grid, QRect(0, 0, 200, 200));
    Shape(grid, 4, 2, 1, 1, 20, 50);
    const QString texts[] = {QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("A")};
    for (int row = 1; row <= 3; ++row) {
        grid.SetItemText(row, 1, texts[row - 1]);
        grid.SetItemText(row, 0, QString::number(row));
        grid.SetRowHeight(row, 20 + row);
    }
    // Sorting clears the focus cell, and the owner gets one LVN_ITEMCHANGING note for the old
    // focus cell (2, 1).
    grid.SetFocusCellAt(2, 1);
    owner.Clear();
    EXPECT_TRUE(grid.SortByText(1, true));
    EXPECT_EQ(owner.notes, (std::vector<RecordingOwner::Note>{{LVN_ITEMCHANGING, 2, 1}}));
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(-1, -1));
    // The comparison is case-sensitive and puts uppercase before lowercase: A, B, a.
    EXPECT_EQ(grid.GetItemText(1, 1), "A");
    EXPECT_EQ(grid.GetItemText(2, 1), "B");
    EXPECT_EQ(grid.GetItemText(3, 1), "a");
    // Whole rows moved, heights with them.
    EXPECT_EQ(grid.GetItemText(1, 0), "3");
    // Row 3, with text "A" and height 23, moved to row 1 as a whole.
    EXPECT_EQ(grid.GetRowHeight(1), 23);
    EXPECT_TRUE(grid.SortByText(1, false));
    EXPECT_EQ(grid.GetItemText(1, 1), "a");
    EXPECT_EQ(grid.GetItemText(3, 1), "A");
    // One row, a column past the last, or rows outside the grid: nothing.
    EXPECT_FALSE(grid.SortByText(1, true, 2, 2));
    EXPECT_FALSE(grid.SortByText(2, true));
    EXPECT_FALSE(grid.SortByText(1, true, 1, 9));
    EXPECT_FALSE(grid.SortByText(1, true, -2, 3));
    EXPECT_EQ(grid.GetItemText(1, 1), "a");
}

// Sorts rows 1 to 5 by the item data in the given column through the compare function. The third
// argument goes unused here, and equal values (the two 3s) both stay.
TEST_F(GridSizes, SortByDataUsesTheCompareFunction) {
    Shape(grid, 6, 1, 1, 0, 20, 50);
    const std::intptr_t data[] = {5, 3, 9, 3, 1};
    for (int row = 1; row <= 5; ++row) {
        grid.SetItemData(row, 0, data[row - 1]);
    }
    const auto compare = [](std::intptr_t a, std::intptr_t b, std::intptr_t) {
        return a < b ? -1 : (a > b ? 1 : 0);
    };
    EXPECT_TRUE(grid.SortByData(compare, 0, true));
    std::vector<std::intptr_t> sorted;
    for (int row = 1; row <= 5; ++row) {
        sorted.push_back(grid.GetItemData(row, 0));
    }
    EXPECT_EQ(sorted, (std::vector<std::intptr_t>{1, 3, 3, 5, 9}));
    EXPECT_TRUE(grid.SortByData(compare, 0, false));
    EXPECT_EQ(grid.GetItemData(1, 0), 9);
    // Column 1 does not exist in a one-column grid.
    EXPECT_FALSE(grid.SortByData(compare, 1, true));
}

}  // namespace
