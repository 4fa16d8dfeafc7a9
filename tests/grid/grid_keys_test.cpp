// Focus, selection, the keys and the end of an in-place edit.
#include <QCursor>
#include <QLineEdit>

#include "GridTest.h"
#include "grid/GridEditEndRecord.h"

namespace {

using Note = RecordingOwner::Note;
using Notes = std::vector<Note>;

// Records the starts and commits of in-place edits (the editors are not
// here): a commit stores the text.
class EditGrid : public CGridCtrl {
public:
    // One recorded edit start: the cell and the key code that began it. The defaulted equality
    // lets whole vectors of starts be compared in EXPECT_EQ.
    struct Start {
        int row;
        int col;
        unsigned key;
        bool operator==(const Start&) const = default;
    };
    // Records the request and opens no editor, so a test can read back each start in order.
    void StartEdit(int row, int col, unsigned key) override { starts.push_back({row, col, key}); }
    // Stores the committed text and also writes it into the cell, so GetItemText shows the result
    // of a commit just as it would after a real edit.
    void CommitEdit(int row, int col, const QString& text) override {
        commits.push_back(text);
        SetItemText(row, col, text);
    }
    std::vector<Start> starts;
    std::vector<QString> commits;
};

// Fixture for keyboard, focus and edit-end tests. The helpers size the grid and send keys to
// whichever grid is passed in.
class GridKeys : public GridTest {
protected:
    // Rows 1..3 and columns 1..2 scrollable, all in view.
    void Small(CGridCtrl& g, int fixedRows = 1) {
        // fixedRows defaults to 1; DownFromTheLastRowGoesToRowOneItself passes 2 to check the wrap
        // target.
        Bind(g, QRect(0, 0, 300, 200));
        Shape(g, 4, 3, fixedRows, 1, 20, 50);
    }
    // QTest::keyClick sends a press and a release. The int is cast to Qt::Key so that keys kept as
    // int in tables and loops can be passed.
    void Key(CGridCtrl& g, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&g, static_cast<Qt::Key>(key), modifiers);
    }
    // Builds the end-of-edit notification an in-place editor sends: the editor id in idFrom, the
    // code LVN_ENDLABELEDIT, the cell, the final text, and the key that ended the edit in
    // item.data. Passing another id builds a record that seems to come from a different child.
    static GridEditEndRecord EndRecord(int row, int col, const QString& text, unsigned key,
                                       int id = kInPlaceEditId) {
        GridEditEndRecord record;
        record.hdr.idFrom = static_cast<std::uintptr_t>(id);
        record.hdr.code = LVN_ENDLABELEDIT;
        record.item.row = row;
        record.item.col = col;
        record.item.mask = GVIF_TEXT | GVIF_PARAM;
        record.item.text = text;
        record.item.data = key;
        return record;
    }
};

// After owner.Clear only the notes caused by the key remain. A key move sends LVN_ITEMCHANGING for
// the cell being left and no LVN_ITEMCHANGED for the new one. Only the new cell keeps a state, and
// row 1 is cleared, heading column included.
TEST_F(GridKeys, AMoveTellsTheLeavingCellAndSelectsTheNewOneAlone) {
    Bind(grid, QRect(0, 0, 420, 200));
    SetUpPresetList(grid);
    owner.Clear();
    Key(grid, Qt::Key_Down);
    EXPECT_EQ(owner.notes, (Notes{{LVN_ITEMCHANGING, 1, 1}}));
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(2, 1));
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(2, 1, 2, 1));
    EXPECT_EQ(grid.GetItemState(2, 1), GVIS_SELECTED);
    EXPECT_EQ(grid.GetItemState(1, 1), 0u);
    EXPECT_EQ(grid.GetItemState(1, 0), 0u);
}

// Rows 1..3 and columns 1..2 are the movable cells. Down and Up wrap within the rows. Right and
// Left stop at the edges and never enter heading column 0. Tab runs along a row and then on to the
// next one, so (3,2) wraps to (1,1); Backtab runs the other way and stops at (1,1). With every row
// in view, PageDown and PageUp go to the last and first rows, and F5 does not move.
TEST_F(GridKeys, KeysMoveTheFocusAndWrapAround) {
    Small(grid);
    struct Case {
        CGridPos from;
        int key;
        Qt::KeyboardModifiers modifiers;
        CGridPos to;
    };
    const Case cases[] = {
        {{3, 1}, Qt::Key_Down, Qt::NoModifier, {1, 1}},
        {{1, 1}, Qt::Key_Down, Qt::NoModifier, {2, 1}},
        {{1, 1}, Qt::Key_Up, Qt::NoModifier, {3, 1}},
        {{3, 2}, Qt::Key_Up, Qt::NoModifier, {2, 2}},
        {{2, 2}, Qt::Key_Right, Qt::NoModifier, {2, 2}},
        {{2, 1}, Qt::Key_Right, Qt::NoModifier, {2, 2}},
        {{2, 1}, Qt::Key_Left, Qt::NoModifier, {2, 1}},
        {{2, 2}, Qt::Key_Left, Qt::NoModifier, {2, 1}},
        {{2, 1}, Qt::Key_Tab, Qt::NoModifier, {2, 2}},
        {{2, 2}, Qt::Key_Tab, Qt::NoModifier, {3, 1}},
        {{3, 2}, Qt::Key_Tab, Qt::NoModifier, {1, 1}},
        {{2, 2}, Qt::Key_Backtab, Qt::ShiftModifier, {2, 1}},
        {{2, 1}, Qt::Key_Backtab, Qt::ShiftModifier, {1, 2}},
        {{1, 1}, Qt::Key_Backtab, Qt::ShiftModifier, {1, 1}},
        {{2, 2}, Qt::Key_Home, Qt::NoModifier, {1, 2}},
        {{1, 2}, Qt::Key_End, Qt::NoModifier, {3, 2}},
        {{1, 1}, Qt::Key_PageDown, Qt::NoModifier, {3, 1}},
        {{3, 1}, Qt::Key_PageUp, Qt::NoModifier, {1, 1}},
        {{2, 1}, Qt::Key_F5, Qt::NoModifier, {2, 1}},
    };
    // Each case sets its own starting cell, so no case depends on the one before. The failure
    // message prints the key in hex.
    for (const Case& c : cases) {
        grid.SetFocusCell(c.from);
        Key(grid, c.key, c.modifiers);
        EXPECT_EQ(grid.GetFocusCell(), c.to)
            << "from " << c.from.row << ", " << c.from.col << " key " << std::hex << c.key;
    }
}

// With two fixed rows, row 1 is a fixed row, yet wrapping down from row 3 still lands on row 1 and
// not on the first scrollable row.
TEST_F(GridKeys, DownFromTheLastRowGoesToRowOneItself) {
    Small(grid, 2);
    grid.SetFocusCellAt(3, 1);
    Key(grid, Qt::Key_Down);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 1));
}

// A line edit beside the grid would take Tab if the grid let it through. Here the keyboard focus
// stays on the grid and only the focus cell moves.
TEST_F(GridKeys, TabStaysInTheGrid) {
    QLineEdit other(&host);
    other.show();
    Small(grid);
    grid.setFocus();
    grid.SetFocusCellAt(1, 1);
    Key(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 2));
    EXPECT_EQ(grid.OnGetDlgCode(), 0x83u);
}

// Delete empties the text, sends LVN_DELETEITEM for the cell, and marks both the grid and the cell
// modified. The focus cell stays where it is.
TEST_F(GridKeys, DeleteEmptiesTheFocusCellUnlessReadOnly) {
    Bind(grid, QRect(0, 0, 420, 200));
    SetUpPresetList(grid);
    grid.SetFocusCellAt(2, 1);
    owner.Clear();
    Key(grid, Qt::Key_Delete);
    EXPECT_EQ(grid.GetItemText(2, 1), QString());
    EXPECT_EQ(owner.notes, (Notes{{LVN_DELETEITEM, 2, 1}}));
    EXPECT_TRUE(grid.GetModified());
    EXPECT_TRUE(grid.GetModified(2, 1));
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(2, 1));

    grid.SetItemState(3, 1, GVIS_READONLY);
    grid.SetFocusCellAt(3, 1);  // not editable: the state becomes "selected" alone
    // Focusing replaced the cell's state, so read-only is set again, together with selected.
    grid.SetItemState(3, 1, GVIS_SELECTED | GVIS_READONLY);
    owner.Clear();
    Key(grid, Qt::Key_Delete);
    EXPECT_EQ(grid.GetItemText(3, 1), "Jazz");
    EXPECT_TRUE(owner.notes.empty());
}

// In an editable grid, focusing adds GVIS_FOCUSED to the flags the cell already has.
TEST_F(GridKeys, FocusMarksTheCellByTheEditableRule) {
    Small(grid);
    grid.SetItemState(2, 1, GVIS_READONLY | GVIS_MODIFIED);
    grid.SetFocusCellAt(2, 1);
    EXPECT_EQ(grid.GetItemState(2, 1), GVIS_READONLY | GVIS_MODIFIED | GVIS_FOCUSED);
    owner.Clear();
    // Focusing the cell that already has focus returns that cell and sends no notes.
    EXPECT_EQ(grid.SetFocusCellAt(2, 1), CGridPos(2, 1));
    EXPECT_TRUE(owner.notes.empty());
    // The return value is the previous focus cell. The old cell is told it is changing and the new
    // cell is told it has changed, in that order.
    EXPECT_EQ(grid.SetFocusCellAt(3, 2), CGridPos(2, 1));
    EXPECT_EQ(owner.notes, (Notes{{LVN_ITEMCHANGING, 2, 1}, {LVN_ITEMCHANGED, 3, 2}}));
    // Leaving removes only GVIS_FOCUSED and keeps read-only and modified.
    EXPECT_EQ(grid.GetItemState(2, 1), GVIS_READONLY | GVIS_MODIFIED);

    // Not editable: the focus cell's state is exactly "selected"; leaving it
    // keeps it selected.
    grid.SetItemState(1, 1, GVIS_READONLY | GVIS_MODIFIED);
    // Turning editing off rewrites the current focus cell (3,2) to exactly GVIS_SELECTED.
    grid.SetEditable(false);
    EXPECT_EQ(grid.GetItemState(3, 2), GVIS_SELECTED);
    // The new focus cell loses its read-only and modified flags and becomes selected only. The
    // cell it leaves stays selected.
    grid.SetFocusCellAt(1, 1);
    EXPECT_EQ(grid.GetItemState(1, 1), GVIS_SELECTED);
    EXPECT_EQ(grid.GetItemState(3, 2), GVIS_SELECTED);
    // Switching to list mode leaves the state of the focus cell as it was.
    grid.SetListMode(true);
    EXPECT_TRUE(grid.IsListMode());
    EXPECT_EQ(grid.GetItemState(1, 1), GVIS_SELECTED);
}

// A selection can be one cell. (-1,-1,-1,-1) clears it. A range that reaches past the last row
// leaves no selection at all.
TEST_F(GridKeys, SelectionRangesAndTheirEdges) {
    Small(grid);
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedRange()));
    grid.SetSelectedRange(1, 1, 2, 2);
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(1, 1, 2, 2));
    grid.SetSelectedRange(3, 1, 3, 1);
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(3, 1, 3, 1));
    grid.SetSelectedRange(-1, -1, -1, -1);
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedRange()));
    grid.SetSelectedRange(1, 1, 5, 2);  // past the grid: nothing
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedRange()));
    grid.SetFocusCellAt(2, 2);
    // Ctrl+A selects every scrollable cell, rows 1..3 by columns 1..2, whatever the focus cell is.
    Key(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(1, 1, 3, 2));
    // ClearSelection also drops the focus cell to (-1,-1).
    grid.ClearSelection();
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedRange()));
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(-1, -1));
    // IsValid checks bounds only and accepts fixed cells. Column 3 does not exist among the three
    // columns 0..2, so the first span fails.
    EXPECT_FALSE(grid.IsValid(CGridSpan(0, 0, 3, 3)));
    EXPECT_TRUE(grid.IsValid(CGridSpan(0, 0, 3, 2)));
}

// PageDown moves the view's top scrollable row from 1 to 5, and the focus keeps its place one row
// below the top: 2 becomes 6. PageUp undoes both. End and Home jump to rows 10 and 1 and scroll
// all the way.
TEST_F(GridKeys, PageKeysMoveTheFocusWithTheView) {
    Bind(grid, QRect(0, 0, 200, 100));
    Shape(grid, 11, 2, 1, 1, 20, 50);
    grid.SetFocusCellAt(2, 1);
    Key(grid, Qt::Key_PageDown);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 5);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(6, 1));
    Key(grid, Qt::Key_PageUp);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(2, 1));
    Key(grid, Qt::Key_End);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(10, 1));
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 120);
    Key(grid, Qt::Key_Home);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 1));
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 0);
}

// Row 5 is out of view, so the Down move scrolls by 40, after which row 5 is visible.
TEST_F(GridKeys, AMoveOutOfViewScrollsOneLineMore) {
    Bind(grid, QRect(0, 0, 200, 100));
    Shape(grid, 11, 2, 1, 1, 20, 50);
    grid.SetFocusCellAt(4, 1);
    Key(grid, Qt::Key_Down);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(5, 1));
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 40);
    EXPECT_TRUE(grid.IsCellVisible(5, 1));
}

// The auto-scroll tick steps toward a pointer outside the window.
TEST_F(GridKeys, TheAutoScrollTickFollowsThePointer) {
    Bind(grid, QRect(0, 0, 200, 100));
    Shape(grid, 11, 2, 1, 1, 20, 50);
    grid.SetFocusCellAt(2, 1);
    // y 150 lies below the 100-pixel-high window.
    QCursor::setPos(grid.viewport()->mapToGlobal(QPoint(60, 150)));
    // Some platforms, such as offscreen ones, ignore QCursor::setPos. Without a moved pointer the
    // result would not be meaningful, so the test is skipped.
    if (grid.viewport()->mapFromGlobal(QCursor::pos()) != QPoint(60, 150)) {
        GTEST_SKIP() << "the platform does not move the pointer";
    }
    // A tick with any other timer id is ignored.
    grid.OnTimer(kAutoScrollTimer + 1);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(2, 1));
    grid.OnTimer(kAutoScrollTimer);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(3, 1));
    // With the pointer near the top, the next tick steps the focus back up one row.
    QCursor::setPos(grid.viewport()->mapToGlobal(QPoint(60, 5)));
    grid.OnTimer(kAutoScrollTimer);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(2, 1));
}

// With no focus cell, moving, deleting, tabbing and End all change nothing: no note and no scroll.
TEST_F(GridKeys, KeysWithoutAFocusCellDoNothing) {
    Small(grid);
    owner.Clear();
    for (const int key : {Qt::Key_Down, Qt::Key_Delete, Qt::Key_Tab, Qt::Key_End}) {
        Key(grid, key);
    }
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(-1, -1));
    EXPECT_TRUE(owner.notes.empty());
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 0);
}

// Each character key starts an edit carrying its character code: 'x' in lower case, 13, 27 and 8.
// Delete, Right, Ctrl+X and Tab start nothing. Right moves the focus to (2,2) and Tab then moves
// it to (3,1). Delete ran while the focus was still on (2,1).
TEST_F(GridKeys, CharactersStartAnEditOnTheFocusCell) {
    EditGrid edit;
    Small(edit);
    edit.SetFocusCellAt(2, 1);
    Key(edit, Qt::Key_X);
    Key(edit, Qt::Key_Return);
    Key(edit, Qt::Key_Escape);
    Key(edit, Qt::Key_Backspace);
    Key(edit, Qt::Key_Delete);  // no character
    Key(edit, Qt::Key_Right);   // no character
    Key(edit, Qt::Key_X, Qt::ControlModifier);
    Key(edit, Qt::Key_Tab);  // moves; its character starts nothing
    using Start = EditGrid::Start;
    EXPECT_EQ(edit.starts, (std::vector<Start>{{2, 1, 'x'}, {2, 1, 13}, {2, 1, 27}, {2, 1, 8}}));
    EXPECT_EQ(edit.GetFocusCell(), CGridPos(3, 1));
    EXPECT_EQ(edit.GetItemText(2, 1), QString());  // Delete emptied it
}

TEST_F(GridKeys, TheEndOfAnEditCommitsAndMayMoveOn) {
    EditGrid edit;
    Small(edit);
    edit.SetFocusCellAt(1, 1);
    owner.Clear();
    // Key 13 ends the edit without moving. The message returns 0, the text is committed once, and
    // the owner gets LVN_ENDLABELEDIT for the cell.
    GridEditEndRecord enter = EndRecord(1, 1, QStringLiteral("abc"), 13);
    EXPECT_EQ(edit.Receiver().SendMessage(WM_NOTIFY, kInPlaceEditId,
                                          reinterpret_cast<std::intptr_t>(&enter)),
              0);
    EXPECT_EQ(edit.commits, (std::vector<QString>{QStringLiteral("abc")}));
    EXPECT_EQ(edit.GetItemText(1, 1), "abc");
    EXPECT_EQ(owner.notes, (Notes{{LVN_ENDLABELEDIT, 1, 1}}));
    EXPECT_TRUE(edit.starts.empty());
    EXPECT_EQ(edit.GetFocusCell(), CGridPos(1, 1));

    owner.Clear();
    // A movement key commits, then moves as the key would, then starts a new edit on the new cell
    // carrying that key.
    GridEditEndRecord down = EndRecord(1, 1, QStringLiteral("def"), VK_DOWN);
    edit.Receiver().SendMessage(WM_NOTIFY, kInPlaceEditId, reinterpret_cast<std::intptr_t>(&down));
    EXPECT_EQ(edit.GetFocusCell(), CGridPos(2, 1));
    EXPECT_EQ(owner.notes, (Notes{{LVN_ENDLABELEDIT, 1, 1}, {LVN_ITEMCHANGING, 1, 1}}));
    EXPECT_EQ(edit.starts, (std::vector<EditGrid::Start>{{2, 1, VK_DOWN}}));

    // Tab from (2,1) goes along the row to (2,2) and begins the next edit there.
    GridEditEndRecord tab = EndRecord(2, 1, QStringLiteral("g"), VK_TAB);
    edit.Receiver().SendMessage(WM_NOTIFY, kInPlaceEditId, reinterpret_cast<std::intptr_t>(&tab));
    EXPECT_EQ(edit.GetFocusCell(), CGridPos(2, 2));
    EXPECT_EQ(edit.starts.back(), (EditGrid::Start{2, 2, VK_TAB}));

    // Another child's record, or another code, is not an edit's end.
    GridEditEndRecord other = EndRecord(2, 2, QStringLiteral("zzz"), 13, 9);
    // A record from child id 9 is ignored, and so is one with the code LVN_BEGINLABELEDIT. The
    // three commits are "abc", "def" and "g".
    edit.Receiver().SendMessage(WM_NOTIFY, 9, reinterpret_cast<std::intptr_t>(&other));
    other = EndRecord(2, 2, QStringLiteral("zzz"), 13);
    other.hdr.code = LVN_BEGINLABELEDIT;
    edit.Receiver().SendMessage(WM_NOTIFY, kInPlaceEditId, reinterpret_cast<std::intptr_t>(&other));
    EXPECT_EQ(edit.commits.size(), 3u);
}

// The grid was never bound to a window, so an edit end returns 0 and commits nothing.
TEST_F(GridKeys, AnEditEndBeforeTheWindowDoesNothing) {
    EditGrid alone;
    alone.SetRowCount(2);
    alone.SetColumnCount(2);
    const GridEditEndRecord record = EndRecord(1, 1, QStringLiteral("x"), VK_DOWN);
    EXPECT_EQ(alone.OnEndInPlaceEdit(record), 0);
    EXPECT_TRUE(alone.commits.empty());
}

}  // namespace
