// Copy, cut and paste of cell text, the commands' enablers and their keys.
#include <QClipboard>
#include <QMimeData>

#include <map>

#include "GridTest.h"
#include "grid/ComboGridCtrl.h"

namespace {

using Note = RecordingOwner::Note;
using Notes = std::vector<Note>;
using Cells = std::map<std::pair<int, int>, QString>;

// Fills a grid with cells named after their place and reports which cells no longer carry their
// names.
class GridClipboard : public GridTest {
protected:
    // Five rows and five columns, one fixed row and column, the scrollable
    // cells named by their place ("11" .. "44").
    void Filled(CGridCtrl& g) {
        Bind(g, QRect(0, 0, 400, 200));
        Shape(g, 5, 5, 1, 1, 20, 60);
        for (int row = 1; row < 5; ++row) {
            for (int col = 1; col < 5; ++col) {
                // Each text is the row digit then the column digit, so (2, 3) holds "23".
                g.SetItemText(row, col, QStringLiteral("%1%2").arg(row).arg(col));
            }
        }
        owner.Clear();
    }
    static std::unique_ptr<QMimeData> Text(const QString& text) {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        return data;
    }
    static QString ClipboardText() { return QGuiApplication::clipboard()->text(); }
    // The cells that differ from their names.
    static Cells Changed(const CGridCtrl& g) {
        // Only rows and columns 1 to 4 are compared, so fixed cells are never reported.
        Cells changed;
        for (int row = 1; row < 5; ++row) {
            for (int col = 1; col < 5; ++col) {
                const QString text = g.GetItemText(row, col);
                if (text != QStringLiteral("%1%2").arg(row).arg(col)) {
                    changed[{row, col}] = text;
                }
            }
        }
        return changed;
    }
};

TEST_F(GridClipboard, CopyWritesTheSelectedRangeAsTabbedLines) {
    Filled(grid);
    // (1, 2) is emptied so that a copy shows what an empty selected cell becomes.
    grid.SetItemText(1, 2, QString());
    struct Case {
        std::vector<CGridPos> selected;
        QString text;
    };
    // The copy spans the least to greatest selected row and column, with lines joined by "\n" and
    // fields by "\t"; an empty selected cell gives " ", and an unselected cell inside the span
    // gives an empty field.
    const Case cases[] = {
        {{{1, 1}, {1, 2}, {2, 1}, {2, 2}}, QStringLiteral("11\t \n21\t22")},
        {{{1, 1}, {1, 2}, {2, 2}}, QStringLiteral("11\t \n\t22")},  // not rectangular
        {{{3, 3}}, QStringLiteral("33")},
        {{{1, 1}, {3, 3}}, QStringLiteral("11\t\t\n\t\t\n\t\t33")},
    };
    for (const Case& c : cases) {
        grid.SetSelectedRange(-1, -1, -1, -1);
        for (const CGridPos& cell : c.selected) {
            grid.SetItemState(cell.row, cell.col, GVIS_SELECTED);
        }
        const std::unique_ptr<QMimeData> source = grid.CopySelectionToSource();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->text(), c.text);
    }
    grid.SetSelectedRange(-1, -1, -1, -1);
    // With nothing selected there is nothing to copy, and a null source comes back.
    EXPECT_EQ(grid.CopySelectionToSource(), nullptr);
}

TEST_F(GridClipboard, PasteSplitsLinesAndFieldsFromTheStartCell) {
    struct Case {
        QString text;
        CGridPos start;
        Cells cells;
    };
    // Fields split on commas and tabs with runs of them taken as one; "\r\n" is one line break; an
    // empty line still clears its first cell; a trailing newline adds no line; spaces around a
    // field are trimmed; fields past column 4 and lines past row 4 are dropped; the text stops at
    // a NUL.
    const Case cases[] = {
        {QStringLiteral("1,2\t3"), {1, 1}, {{{1, 1}, "1"}, {{1, 2}, "2"}, {{1, 3}, "3"}}},
        {QStringLiteral("a\t\tb"), {1, 1}, {{{1, 1}, "a"}, {{1, 2}, "b"}}},
        {QStringLiteral("x\r\ny"), {1, 1}, {{{1, 1}, "x"}, {{2, 1}, "y"}}},
        {QStringLiteral("a\n\nb"), {1, 1}, {{{1, 1}, "a"}, {{2, 1}, ""}, {{3, 1}, "b"}}},
        {QStringLiteral("a\n"), {2, 2}, {{{2, 2}, "a"}}},
        {QStringLiteral(" p ,q"), {4, 3}, {{{4, 3}, "p"}, {{4, 4}, "q"}}},  // r dropped
        {QStringLiteral("p,q,r\ns"), {4, 3}, {{{4, 3}, "p"}, {{4, 4}, "q"}}},
        {QString::fromLatin1("a\0b", 3), {1, 1}, {{{1, 1}, "a"}}},
    };
    for (const Case& c : cases) {
        // A fresh grid for each case, so one paste cannot affect the next.
        CGridCtrl g;
        Filled(g);
        const std::unique_ptr<QMimeData> data = Text(c.text);
        EXPECT_TRUE(g.PasteTextAt(c.start.row, c.start.col, data.get()));
        EXPECT_EQ(Changed(g), c.cells) << c.text.toStdString();
    }
}

TEST_F(GridClipboard, APastedCellIsToldMarkedAndDeselected) {
    Filled(grid);
    grid.SetItemState(1, 2, GVIS_SELECTED | GVIS_READONLY);  // not the start: overwritten
    const std::unique_ptr<QMimeData> data = Text(QStringLiteral("1,2"));
    EXPECT_TRUE(grid.PasteTextAt(1, 1, data.get()));
    // Each written cell is wrapped in a begin and an end note, gets the modified mark and loses
    // its selected state, while its read-only bit stays.
    EXPECT_EQ(owner.notes, (Notes{{LVN_BEGINLABELEDIT, 1, 1},
                                  {LVN_ENDLABELEDIT, 1, 1},
                                  {LVN_BEGINLABELEDIT, 1, 2},
                                  {LVN_ENDLABELEDIT, 1, 2}}));
    EXPECT_EQ(grid.GetItemText(1, 2), "2");
    EXPECT_EQ(grid.GetItemState(1, 2), GVIS_READONLY | GVIS_MODIFIED);
    EXPECT_TRUE(grid.GetModified(1, 1));
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedRange()));

    // A read-only start cell, a grid that is not editable, or no text: no
    // paste.
    owner.Clear();
    // (1, 2) is now the read-only start, the image data carries no text, and the grid is then made
    // not editable; none of the three sends a note.
    EXPECT_FALSE(grid.PasteTextAt(1, 2, data.get()));
    QMimeData image;
    image.setData(QStringLiteral("image/png"), QByteArray("x"));
    EXPECT_FALSE(grid.PasteTextAt(2, 2, &image));
    grid.SetEditable(false);
    EXPECT_FALSE(grid.PasteTextAt(2, 2, data.get()));
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(GridClipboard, CutEmptiesTheSelectionButItsReadOnlyCells) {
    Filled(grid);
    grid.SetSelectedRange(1, 1, 2, 2);
    grid.SetItemState(2, 1, GVIS_SELECTED | GVIS_READONLY);
    grid.OnEditCut();
    EXPECT_EQ(ClipboardText(), "11\t12\n21\t22");
    // The read-only (2, 1) is copied too but keeps its text and selection; the three others are
    // emptied, marked and deselected, and two notes each make six.
    EXPECT_EQ(Changed(grid), (Cells{{{1, 1}, ""}, {{1, 2}, ""}, {{2, 2}, ""}}));
    EXPECT_EQ(grid.GetItemState(2, 1), GVIS_SELECTED | GVIS_READONLY);
    EXPECT_EQ(grid.GetItemState(1, 1), GVIS_MODIFIED);  // emptied, deselected, marked
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(2, 1, 2, 1));
    EXPECT_TRUE(grid.GetModified());
    EXPECT_EQ(owner.notes.size(), 6u);
    EXPECT_EQ(owner.notes.front(), (Note{LVN_BEGINLABELEDIT, 1, 1}));
    EXPECT_EQ(owner.notes.back(), (Note{LVN_ENDLABELEDIT, 2, 2}));
}

TEST_F(GridClipboard, TheEnablersFollowTheGridsState) {
    Filled(grid);
    // An empty clipboard gives the paste enabler no text.
    QGuiApplication::clipboard()->clear();
    // Copy and cut need a selection, paste needs a focus cell and clipboard text, and select-all
    // is enabled on the filled grid.
    EXPECT_FALSE(grid.OnUpdateEditCopy());  // nothing selected
    EXPECT_FALSE(grid.OnUpdateEditCut());
    EXPECT_FALSE(grid.OnUpdateEditPaste());  // no focus cell, no text
    EXPECT_TRUE(grid.OnUpdateEditSelectAll());

    grid.SetSelectedRange(1, 1, 1, 2);
    grid.SetFocusCellAt(1, 1);
    EXPECT_TRUE(grid.OnUpdateEditCopy());
    EXPECT_TRUE(grid.OnUpdateEditCut());
    EXPECT_FALSE(grid.OnUpdateEditPaste());  // still no text
    QGuiApplication::clipboard()->setText(QStringLiteral("t"));
    EXPECT_TRUE(grid.OnUpdateEditPaste());
    // A read-only focus cell turns paste off even with text on the clipboard.
    grid.SetItemState(1, 1, GVIS_FOCUSED | GVIS_SELECTED | GVIS_READONLY);
    EXPECT_FALSE(grid.OnUpdateEditPaste());

    grid.SetEditable(false);
    // Not editable: copy stays on, cut and paste go off.
    EXPECT_TRUE(grid.OnUpdateEditCopy());
    EXPECT_FALSE(grid.OnUpdateEditCut());
    EXPECT_FALSE(grid.OnUpdateEditPaste());
}

// The commands run only while enabled; the keys call the handlers directly.
TEST_F(GridClipboard, CommandsAndKeys) {
    Filled(grid);
    grid.SetFocusCellAt(3, 3);
    QGuiApplication::clipboard()->clear();
    grid.Receiver().SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);  // no text: not run
    // Select all covers the scrollable cells 1 to 4 only, leaving out the fixed row and column.
    grid.Receiver().SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL, 0);
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(1, 1, 4, 4));
    grid.SetSelectedRange(1, 1, 1, 1);
    grid.Receiver().SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    EXPECT_EQ(ClipboardText(), "11");
    // Paste writes at the focus cell (3, 3).
    grid.Receiver().SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    EXPECT_EQ(grid.GetItemText(3, 3), "11");
    grid.SetEditable(false);
    // Not editable, so cut is off and (1, 1) keeps its text.
    grid.Receiver().SendMessage(WM_COMMAND, ID_EDIT_CUT, 0);
    EXPECT_EQ(grid.GetItemText(1, 1), "11");

    // Not editable: Ctrl+V does nothing, Ctrl+C still copies.
    grid.SetSelectedRange(-1, -1, -1, -1);
    grid.SetFocusCellAt(2, 2);
    grid.setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    // Ctrl+X does nothing either, so only (3, 3) differs from its name.
    QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Changed(grid), (Cells{{{3, 3}, "11"}}));
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C copies "22", the text of the new focus cell (2, 2).
    EXPECT_EQ(ClipboardText(), "22");

    // Editable, Ctrl+V pastes at the focus cell and Ctrl+X cuts.
    grid.SetEditable(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.GetItemText(2, 2), "pasted");
    grid.SetSelectedRange(4, 4, 4, 4);
    // Cut empties (4, 4) and puts "44" on the clipboard.
    QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(grid.GetItemText(4, 4), QString());
    EXPECT_EQ(ClipboardText(), "44");
}

// A text the combo grid refuses leaves its cell as it was, unmarked.
TEST_F(GridClipboard, APasteTheComboGridRefusesMarksNothing) {
    CComboGridCtrl combo;
    Filled(combo);
    combo.SetColumnList(2, {QStringLiteral("ONE"), QStringLiteral("TWO")});
    // In line one, "FOUR" is refused by column 2's list, so (1, 2) keeps "12" unmarked while "x"
    // and "y" go in; in line two "TWO" is taken at (2, 2); the paste as a whole still succeeds.
    const std::unique_ptr<QMimeData> data = Text(QStringLiteral("x,FOUR,y\nz,TWO"));
    EXPECT_TRUE(combo.PasteTextAt(1, 1, data.get()));
    EXPECT_EQ(Changed(combo),
              (Cells{{{1, 1}, "x"}, {{1, 3}, "y"}, {{2, 1}, "z"}, {{2, 2}, "TWO"}}));
    EXPECT_FALSE(combo.GetModified(1, 2));
    EXPECT_TRUE(combo.GetModified(1, 3));
    EXPECT_TRUE(combo.GetModified(2, 2));
}

// Without a focus cell, paste goes to the top-left scrollable cell in view.
TEST_F(GridClipboard, PasteWithoutAFocusCellGoesToTheTopLeftCell) {
    Filled(grid);
    QGuiApplication::clipboard()->setText(QStringLiteral("tl"));
    // Filled leaves no focus cell, so the paste lands on (1, 1).
    grid.OnEditPaste();
    EXPECT_EQ(Changed(grid), (Cells{{{1, 1}, "tl"}}));
}

}  // namespace
