// The cell store, counts, items, font defaults, colours and owner
// notifications of the grid.
#include <QPalette>

#include "GridTest.h"

namespace {

using Note = RecordingOwner::Note;
using Notes = std::vector<Note>;

// Uses GridTest's plain grid, owner and host unchanged.
class GridCells : public GridTest {};

// A grid whose cells come from its own factory and whose emptied cells are
// counted; (1, 1) is refused as if memory ran out.
class CountingGrid : public CGridCtrl {
public:
    // Counts every cell asked for, the refused one too, and tags each made cell's data with 1000 +
    // row * 10 + col, so (2, 1) gets 1021.
    std::unique_ptr<CGridItem> CreateCell(int row, int col) override {
        ++created;
        // Returning null leaves (1, 1) without a cell, which the test then probes through each
        // accessor.
        if (row == 1 && col == 1 && refuseOneOne) {
            return nullptr;
        }
        auto cell = CGridCtrl::CreateCell(row, col);
        cell->data = 1000 + row * 10 + col;
        return cell;
    }
    // Records each position in the order the grid empties it, then lets the base class do the
    // emptying.
    void EmptyCell(CGridItem* cell, int row, int col) override {
        emptied.push_back({row, col});
        CGridCtrl::EmptyCell(cell, row, col);
    }
    int created = 0;
    bool refuseOneOne = false;
    std::vector<CGridPos> emptied;
};

TEST_F(GridCells, PresetDialogSetUpLeavesTheListTheDialogExpects) {
    Bind(grid, QRect(10, 10, 352, 161));
    // The checks below pin the 7 x 2 list that the shared preset set-up leaves behind.
    SetUpPresetList(grid);
    EXPECT_EQ(grid.GetRowCount(), 7);
    EXPECT_EQ(grid.GetColumnCount(), 2);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    EXPECT_EQ(grid.GetColumnWidth(1), 262);
    EXPECT_FALSE(grid.IsEditable());
    EXPECT_TRUE(grid.IsSingleSelection());
    EXPECT_FALSE(grid.GetRowResize());
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 1));
    EXPECT_EQ(grid.GetGridColor(), RGB(0x33, 0x99, 0xFF));
    EXPECT_EQ(grid.GetItemText(0, 1), "Name");
    EXPECT_EQ(grid.GetItemText(6, 1), "Vocal");
    // Every cell carries the dialog's format and the dialog's font.
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 2; ++col) {
            EXPECT_EQ(grid.GetItemFormat(row, col), 0x8025u) << row << ", " << col;
            EXPECT_EQ(grid.GetItemFont(row, col), g_fontText16);
        }
    }
    // Not editable: the focus cell is exactly "selected".
    EXPECT_EQ(grid.GetItemState(1, 1), GVIS_SELECTED);
    // Rows were made after binding, with the stock font's default height.
    EXPECT_EQ(grid.GetRowHeight(3), 24);
    // The focus arrived once, on (1, 1).
    EXPECT_EQ(owner.notes, (Notes{{LVN_ITEMCHANGED, 1, 1}}));
}

// When a smaller count cuts off the focus cell, one item-changing note goes out for the old focus
// cell and focus is cleared to (-1, -1), not moved to a remaining cell.
TEST_F(GridCells, CountChangesClearTheFocusTheyCut) {
    Bind(grid, QRect(0, 0, 300, 200));
    Shape(grid, 5, 3, 1, 1, 20, 50);
    grid.SetFocusCellAt(4, 2);
    owner.Clear();
    EXPECT_TRUE(grid.SetRowCount(4));
    EXPECT_EQ(owner.notes, (Notes{{LVN_ITEMCHANGING, 4, 2}}));
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(-1, -1));

    grid.SetFocusCellAt(3, 2);
    owner.Clear();
    EXPECT_TRUE(grid.SetColumnCount(2));
    EXPECT_EQ(owner.notes, (Notes{{LVN_ITEMCHANGING, 3, 2}}));

    // Fixed counts that take in the focus cell clear it as well.
    grid.SetFocusCellAt(2, 1);
    owner.Clear();
    // Three fixed rows take in row 2, and two fixed columns take in column 1, so each turns its
    // focus cell into a fixed cell and clears it.
    EXPECT_TRUE(grid.SetFixedRowCount(3));
    EXPECT_EQ(owner.notes, (Notes{{LVN_ITEMCHANGING, 2, 1}}));
    grid.SetFocusCellAt(3, 1);
    owner.Clear();
    EXPECT_TRUE(grid.SetFixedColumnCount(2));
    EXPECT_EQ(owner.notes, (Notes{{LVN_ITEMCHANGING, 3, 1}}));

    // Shrinking below the fixed counts lowers them.
    EXPECT_TRUE(grid.SetRowCount(1));
    // With 3 fixed rows, a row count of 1 leaves 1 fixed row; with 2 fixed columns, a column count
    // of 1 leaves 1; a row count of 0 leaves none.
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_TRUE(grid.SetColumnCount(1));
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    EXPECT_TRUE(grid.SetRowCount(0));
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
}

TEST_F(GridCells, SameCountsChangeNothingAndFixedCountsGrowTheGrid) {
    // A grid never bound to a window still changes its counts, and NotifyOwner returns 0 with no
    // owner to ask.
    CGridCtrl alone;  // no window yet
    EXPECT_TRUE(alone.SetRowCount(0));
    EXPECT_TRUE(alone.SetColumnCount(0));
    // A fixed count above the current count grows the grid to it: 4 fixed rows make 4 rows, and 2
    // fixed columns make 2 columns.
    EXPECT_TRUE(alone.SetFixedRowCount(4));
    EXPECT_EQ(alone.GetRowCount(), 4);
    EXPECT_TRUE(alone.SetFixedColumnCount(2));
    EXPECT_EQ(alone.GetColumnCount(), 2);
    EXPECT_EQ(alone.GetRowHeight(3), 10);  // defaults before any font
    EXPECT_EQ(alone.GetColumnWidth(1), 30);
    EXPECT_EQ(alone.NotifyOwner(1, 1, LVN_ITEMCHANGED), 0);
}

TEST_F(GridCells, NegativeCountsAreRefusedAndChangeNothing) {
    // Each negative count is refused before anything changes: counts, focus and notes all stay as
    // they were.
    Bind(grid, QRect(0, 0, 300, 200));
    Shape(grid, 4, 3, 1, 1, 20, 50);
    grid.SetFocusCellAt(2, 2);
    owner.Clear();
    EXPECT_FALSE(grid.SetRowCount(-1));
    EXPECT_FALSE(grid.SetColumnCount(-3));
    EXPECT_FALSE(grid.SetFixedRowCount(-1));
    EXPECT_FALSE(grid.SetFixedColumnCount(-2));
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(2, 2));
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(GridCells, CellsComeFromTheFactoryAndAreEmptiedBeforeTheyGo) {
    CountingGrid counting;
    counting.refuseOneOne = true;
    counting.SetRowCount(3);
    counting.SetColumnCount(2);
    // Rows come first with no columns, so all 6 cells are asked for when the second column count
    // is set, the refused (1, 1) included.
    EXPECT_EQ(counting.created, 6);
    EXPECT_EQ(counting.GetItemData(2, 1), 1021);
    // The refused cell is missing to every accessor.
    EXPECT_EQ(counting.GetCell(1, 1), nullptr);
    EXPECT_FALSE(counting.SetItemText(1, 1, QStringLiteral("x")));
    EXPECT_EQ(counting.GetItemText(1, 1), QString());
    EXPECT_FALSE(counting.SetItemState(1, 1, GVIS_SELECTED));
    EXPECT_EQ(counting.GetItemImage(1, 1), -1);
    GridItemInfo info;
    info.row = 1;
    info.col = 1;
    info.mask = GVIF_TEXT;
    EXPECT_FALSE(counting.SetItem(&info));
    EXPECT_FALSE(counting.GetItem(&info));

    // (2, 0) is selected before row 2 goes, so removing the row must also take it out of the
    // selection.
    counting.SetItemState(2, 0, GVIS_SELECTED);
    counting.SetRowCount(2);
    // Row 2 holds two cells, both emptied, (2, 0) first; the selection is then empty, shown by a
    // min row above the max row.
    EXPECT_EQ(counting.emptied.size(), 2u);
    EXPECT_EQ(counting.emptied[0], CGridPos(2, 0));
    EXPECT_TRUE(counting.GetSelectedRange().GetMinRow() > counting.GetSelectedRange().GetMaxRow());
    counting.emptied.clear();
    // Cutting to one column empties column 1 of rows 0 and 1, but (1, 1) has no cell, so only (0,
    // 1) is recorded.
    counting.SetColumnCount(1);
    EXPECT_EQ(counting.emptied, (std::vector<CGridPos>{{0, 1}}));  // (1, 1) is missing
    counting.emptied.clear();
    // Row 0 now holds only (0, 0), so deleting it empties just that cell.
    EXPECT_TRUE(counting.DeleteRow(0));
    EXPECT_EQ(counting.emptied, (std::vector<CGridPos>{{0, 0}}));
}

// Rows past 65535 keep their own place in the selected-cell map.
TEST_F(GridCells, SelectedCellsOfFarRowsStayApart) {
    grid.SetColumnCount(1);
    // Row 65541 is 65536 + 5, so it shares its low 16 bits with row 5; the map must keep two
    // entries, and deselecting row 5 must leave row 65541 selected.
    grid.SetRowCount(65542);
    grid.SetItemState(5, 0, GVIS_SELECTED);
    grid.SetItemState(65541, 0, GVIS_SELECTED);
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(5, 0, 65541, 0));
    grid.SetItemState(5, 0, 0);
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(65541, 0, 65541, 0));
}

TEST_F(GridCells, SetCellHandsBackTheCellItReplaced) {
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    grid.SetItemText(1, 1, QStringLiteral("old"));
    auto cell = std::make_unique<CGridItem>();
    cell->text = QStringLiteral("new");
    // SetCell swaps: the grid takes the given cell, and the pointer gets back the cell that was
    // there.
    EXPECT_TRUE(grid.SetCell(1, 1, cell));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text, "old");
    EXPECT_EQ(grid.GetItemText(1, 1), "new");
    // Row 2 is outside a two-row grid, so the swap is refused and the pointer still holds the old
    // cell.
    EXPECT_FALSE(grid.SetCell(2, 0, cell));
    EXPECT_EQ(cell->text, "old");
}

TEST_F(GridCells, ItemSetterAndTextSetterTouchTheirOwnFields) {
    grid.SetRowCount(3);
    grid.SetColumnCount(2);
    grid.SetItemText(1, 1, QStringLiteral("first"));
    GridItemInfo item;
    item.row = 1;
    item.col = 1;
    item.mask = 0x41;
    item.text = QStringLiteral("second");
    item.format = 0x8025;
    EXPECT_TRUE(grid.SetItem(&item));
    // SetItem changes the text but leaves the saved text at "first"; SetItemText then sets both to
    // "third".
    EXPECT_EQ(grid.GetItemText(1, 1), "second");
    EXPECT_EQ(grid.GetItemSavedText(1, 1), "first");
    EXPECT_EQ(grid.GetItemFormat(1, 1), 0x8025u);
    EXPECT_TRUE(grid.SetItemText(1, 1, QStringLiteral("third")));
    EXPECT_EQ(grid.GetItemSavedText(1, 1), "third");

    // The item setter stores a state as given; only SetItemState keeps the
    // selected-cell map.
    item.mask = GVIF_STATE;
    item.state = GVIS_SELECTED;
    EXPECT_TRUE(grid.SetItem(&item));
    EXPECT_EQ(grid.GetItemState(1, 1), GVIS_SELECTED);
    // The state is on the cell, but the selection map is untouched, so the range is still invalid;
    // SetItemState on (2, 0) enters the map and the range holds only that cell.
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedRange()));
    EXPECT_TRUE(grid.SetItemState(2, 0, GVIS_SELECTED));
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(2, 0, 2, 0));

    EXPECT_FALSE(grid.SetItem(nullptr));
    GridItemInfo read;
    read.row = 1;
    read.col = 1;
    // Only the masked fields are read; (1, 1) has no image, giving -1, and no background colour of
    // its own, giving CLR_DEFAULT.
    read.mask = GVIF_TEXT | GVIF_FORMAT | GVIF_IMAGE | GVIF_BKCLR;
    EXPECT_TRUE(grid.GetItem(&read));
    EXPECT_EQ(read.text, "third");
    EXPECT_EQ(read.format, 0x8025u);
    EXPECT_EQ(read.image, -1);
    EXPECT_EQ(read.bkClr, CLR_DEFAULT);
}

TEST_F(GridCells, AccessorsOutsideTheGridGiveTheirEmptyValues) {
    grid.SetRowCount(7);
    grid.SetColumnCount(2);
    // Row 7 and column 2 are one past the last of a 7 x 2 grid; out of range, getters give empty
    // text, 0, -1 for an image or the grid's font, and every setter returns false.
    EXPECT_EQ(grid.GetItemImage(5, 9), -1);
    EXPECT_EQ(grid.GetItemText(5, 9), QString());
    EXPECT_EQ(grid.GetItemSavedText(-1, 0), QString());
    EXPECT_EQ(grid.GetItemData(7, 0), 0);
    EXPECT_EQ(grid.GetItemState(0, 2), 0u);
    EXPECT_EQ(grid.GetItemFormat(9, 9), 0u);
    EXPECT_EQ(grid.GetItemBackColor(9, 9), 0u);
    EXPECT_EQ(grid.GetItemTextColor(9, 9), 0u);
    EXPECT_EQ(grid.GetItemFont(9, 9), grid.GetFont());
    EXPECT_FALSE(grid.SetItemData(7, 0, 5));
    EXPECT_FALSE(grid.SetItemImage(7, 0, 5));
    EXPECT_FALSE(grid.SetItemFormat(7, 0, 5));
    EXPECT_FALSE(grid.SetItemBackColor(7, 0, 5));
    EXPECT_FALSE(grid.SetItemTextColor(7, 0, 5));
    EXPECT_FALSE(grid.SetItemFont(7, 0, QFont()));
    EXPECT_FALSE(grid.SetItemSavedText(7, 0, QString()));
}

TEST_F(GridCells, NewCellsTakeTheFormatOfTheCellAbove) {
    grid.SetColumnCount(2);
    grid.SetRowCount(2);
    grid.SetItemFormat(0, 1, 0x8025);
    grid.SetItemFormat(1, 0, 0x8025);
    grid.SetItemFormat(1, 1, 0x8025);
    // Rows added by a count change take the format of the cell above in the same column, so row 3
    // gets 0x8025 in both columns.
    grid.SetRowCount(4);
    EXPECT_EQ(grid.GetItemFormat(3, 0), 0x8025u);
    EXPECT_EQ(grid.GetItemFormat(3, 1), 0x8025u);
    // A row inserted at 0 has no row above it, so its format is 0 even though the old row 0 had
    // 0x8025 in column 1; its column 0 gets the given text.
    EXPECT_EQ(grid.InsertRow(QStringLiteral("r"), 0), 0);
    EXPECT_EQ(grid.GetItemFormat(0, 1), 0u);  // row 0 always starts plain
    EXPECT_EQ(grid.GetItemText(0, 0), "r");
}

TEST_F(GridCells, InsertAndDeleteShapeTheGrid) {
    grid.SetMetrics(std::make_unique<FixedMetrics>(16, 0, 7, 4, QSize(40, 13)));
    grid.SetFont(g_fontText16);
    // A column on a grid without rows brings row 0 with it, headed and sized
    // by its bold heading.
    EXPECT_EQ(grid.InsertColumn(QStringLiteral("No.")), 0);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetItemText(0, 0), "No.");
    EXPECT_EQ(grid.GetItemFormat(0, 0), 0x25u);
    EXPECT_EQ(grid.GetColumnWidth(0), 48);
    // Position 5 is past the one column, so the insert returns -1; inserting at 0 moves "No." to
    // column 1.
    EXPECT_EQ(grid.InsertColumn(QStringLiteral("Name"), 0x25, 5), -1);
    EXPECT_EQ(grid.InsertColumn(QStringLiteral("First"), 0x25, 0), 0);
    EXPECT_EQ(grid.GetItemText(0, 1), "No.");
    // Without a position the row is appended at index 1; row 7 is past the two rows and is
    // refused.
    EXPECT_EQ(grid.InsertRow(QStringLiteral("1")), 1);
    EXPECT_EQ(grid.GetRowHeight(1), 21);
    EXPECT_EQ(grid.InsertRow(QStringLiteral("x"), 7), -1);

    CGridCtrl noColumns;
    // A row on a grid without columns brings column 0 with it, like the column case above.
    EXPECT_EQ(noColumns.InsertRow(QStringLiteral("only")), 0);
    EXPECT_EQ(noColumns.GetColumnCount(), 1);

    grid.SetFixedColumnCount(1);
    grid.SetFixedRowCount(1);
    // Deleting the one fixed column lowers the fixed count to 0; column 3 is not among the single
    // column left.
    EXPECT_TRUE(grid.DeleteColumn(0));
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
    EXPECT_FALSE(grid.DeleteColumn(3));
    // Only fixed row 0 remains, so DeleteRow(1) has no row to remove.
    EXPECT_TRUE(grid.DeleteNonFixedRows());
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_FALSE(grid.DeleteRow(1));
    // DeleteAllItems sets all four counts to zero and clears the focus cell.
    EXPECT_TRUE(grid.DeleteAllItems());
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(-1, -1));
}

TEST_F(GridCells, ModifiedMarksOfCellsAndGrid) {
    grid.SetRowCount(3);
    grid.SetColumnCount(3);
    grid.SetModified(true, 0, 1);  // not a cell mark: the grid's flag only
    EXPECT_TRUE(grid.GetModified());
    EXPECT_EQ(grid.GetItemState(0, 1) & GVIS_MODIFIED, 0u);
    grid.SetModified(false);
    // Marking a cell also sets the grid's flag, but clearing that mark leaves the grid's flag set.
    grid.SetModified(true, 1, 2);
    EXPECT_TRUE(grid.GetModified(1, 2));
    EXPECT_TRUE(grid.GetModified());
    grid.SetModified(false, 1, 2);
    EXPECT_FALSE(grid.GetModified(1, 2));
    EXPECT_TRUE(grid.GetModified());
    grid.SetModified(true, 2, 2);
    // A cell of (-1, -1) clears the grid's flag together with the mark of (2, 2).
    grid.SetModified(false, -1, -1);
    EXPECT_FALSE(grid.GetModified());
    EXPECT_FALSE(grid.GetModified(2, 2));
}

TEST_F(GridCells, NextItemSearchesByState) {
    grid.SetRowCount(5);
    grid.SetColumnCount(4);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetItemState(2, 3, GVIS_READONLY);
    grid.SetItemState(4, 1, GVIS_READONLY);
    grid.SetItemState(3, 2, GVIS_MODIFIED);
    // Each direction is combined with the state bits sought; below, left and right give the same
    // order here: from (0, -1) the first read-only cell is (2, 3), then (4, 1), then none.
    for (const unsigned direction : {GVNI_BELOW, GVNI_TOLEFT, GVNI_TORIGHT}) {
        EXPECT_EQ(grid.GetNextItem({0, -1}, direction | GVIS_READONLY), CGridPos(2, 3));
        EXPECT_EQ(grid.GetNextItem({2, 3}, direction | GVIS_READONLY), CGridPos(4, 1));
        EXPECT_EQ(grid.GetNextItem({4, 1}, direction | GVIS_READONLY), CGridPos(-1, -1));
    }
    // Upward from (4, 2) finds (3, 2); from (3, 2) no marked cell lies above.
    EXPECT_EQ(grid.GetNextItem({4, 2}, GVNI_ABOVE | GVIS_MODIFIED), CGridPos(3, 2));
    EXPECT_EQ(grid.GetNextItem({3, 2}, GVNI_ABOVE | GVIS_MODIFIED), CGridPos(-1, -1));
    // A mask with no direction finds nothing.
    EXPECT_EQ(grid.GetNextItem({0, 0}, GVIS_READONLY), CGridPos(-1, -1));
}

TEST_F(GridCells, FontSetsMarginAndDefaultsForNewRowsAndColumns) {
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    grid.SetMetrics(std::make_unique<FixedMetrics>(16, 0, 7, 4));
    Bind(grid, QRect(0, 0, 300, 200));
    const int oldHeight = grid.GetRowHeight(1);
    const int oldWidth = grid.GetColumnWidth(1);
    // The new font resets the margin and the default sizes but leaves existing rows and columns at
    // their old sizes; only the row and column added afterwards take 24 and 92.
    grid.SetFont(g_fontText16);
    EXPECT_EQ(grid.GetMargin(), 4);
    EXPECT_EQ(grid.GetDefaultColumnWidth(), 92);
    EXPECT_EQ(grid.GetDefaultRowHeight(), 24);
    EXPECT_EQ(grid.GetRowHeight(1), oldHeight);
    EXPECT_EQ(grid.GetColumnWidth(1), oldWidth);
    grid.SetRowCount(3);
    grid.SetColumnCount(3);
    EXPECT_EQ(grid.GetRowHeight(2), 24);
    EXPECT_EQ(grid.GetColumnWidth(2), 92);
    // The font also reaches existing cells, not only the grid.
    EXPECT_EQ(grid.GetItemFont(0, 0), g_fontText16);
    EXPECT_EQ(grid.GetFont(), g_fontText16);
}

TEST_F(GridCells, TheStockFontGivesTheSystemSizes) {
    // Bound without a font of its own, the grid measures the stock font as
    // the system does: cell 16, space 4, average width 7.
    Bind(grid, QRect(0, 0, 300, 200));
    EXPECT_EQ(grid.GetDefaultRowHeight(), 24);
    EXPECT_EQ(grid.GetDefaultColumnWidth(), 92);
}

TEST_F(GridCells, ProgrammedColoursSurviveASystemColourChange) {
    // A colour set by the program stays when the palette changes, while the fixed cells' text and
    // background follow the palette's Text and Button roles.
    grid.SetTextColor(RGB(1, 2, 3));
    const COLORREF fixedBk = grid.GetFixedBkColor();
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Text, QColor(10, 20, 30));
    palette.setColor(QPalette::Button, QColor(40, 50, 60));
    grid.setPalette(palette);
    EXPECT_EQ(grid.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(grid.GetFixedTextColor(), RGB(10, 20, 30));
    EXPECT_EQ(grid.GetFixedBkColor(), RGB(40, 50, 60));
    // Confirms that the background really changed from its earlier value.
    EXPECT_NE(grid.GetFixedBkColor(), fixedBk);
}

TEST_F(GridCells, NotificationsCarryTheGridAndTheCell) {
    std::vector<QWidget*> from;
    // Records the sender of each notify record and answers WM_NOTIFY with 7, so NotifyOwner's
    // result shows that the owner's answer is passed back.
    struct Spy final : MessageTarget {
        std::vector<QWidget*>* from;
        void PostMessage(std::uint32_t, std::intptr_t, std::intptr_t) override {}
        std::intptr_t SendMessage(std::uint32_t msg, std::intptr_t, std::intptr_t l) override {
            // The last message argument carries the notify record's address.
            const auto* record = reinterpret_cast<const GridNotifyRecord*>(l);
            from->push_back(record->hdr.hwndFrom);
            return msg == WM_NOTIFY ? 7 : 0;
        }
    } spy;
    spy.from = &from;
    DDX_GridControl(&host, &spy, kGridId, QRect(0, 0, 100, 100), grid);
    EXPECT_EQ(grid.NotifyOwner(1, 2, NM_DBLCLK), 7);
    EXPECT_EQ(from, (std::vector<QWidget*>{&grid}));
    // A second binding changes nothing.
    DDX_GridControl(&host, &owner, 99, QRect(0, 0, 50, 50), grid);
    // The id and geometry stay those of the first binding.
    EXPECT_EQ(grid.GetDlgCtrlID(), kGridId);
    EXPECT_EQ(grid.geometry(), QRect(0, 0, 100, 100));
}

TEST_F(GridCells, CreateGivesEveryRowAndColumnTheDefaultSize) {
    grid.SetRowCount(3);
    grid.SetColumnCount(2);
    grid.SetRowHeight(1, 50);
    // Create resets every row and column to the defaults 10 and 30, so the height of 50 on row 1
    // is lost.
    EXPECT_TRUE(grid.Create(QRect(0, 0, 200, 100), &host, &owner, kGridId));
    EXPECT_EQ(grid.GetRowHeight(1), 10);
    EXPECT_EQ(grid.GetColumnWidth(1), 30);
    CGridCtrl orphan;
    // Without a parent, Create fails and makes no window.
    EXPECT_FALSE(orphan.Create(QRect(0, 0, 10, 10), nullptr, &owner, 1));
    EXPECT_FALSE(orphan.HasWindow());
}

}  // namespace
