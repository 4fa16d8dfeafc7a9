// In-place editing: starting an editor over a cell, its keys, its end and
// what the grid stores.
#include <QDialog>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>

#include "GridTest.h"
#include "grid/InPlaceEdit.h"

namespace {

using Note = RecordingOwner::Note;
using Notes = std::vector<Note>;

// Editors are found through the focus widget, and the owner's notes record the begin and end of
// each edit.
class GridEdit : public GridTest {
protected:
    // Four rows and four columns of 60 x 24, one fixed row and column, all
    // in view in a client area `width` wide; (1, 1) holds a seven-letter
    // name.
    void Editable(CGridCtrl& g, int width = 300) {
        Bind(g, QRect(0, 0, width, 200));
        Shape(g, 4, 4, 1, 1, 24, 60);
        for (int row = 1; row < 4; ++row) {
            for (int col = 1; col < 4; ++col) {
                g.SetItemText(row, col, QStringLiteral("r%1c%2").arg(row).arg(col));
            }
        }
        g.SetItemText(1, 1, QStringLiteral("Seventy"));
        // Every test starts with the focus on the cell that holds the seven-letter name.
        g.SetFocusCellAt(1, 1);
        // Notes from building the grid are dropped, so a test sees only the notes of its own edit.
        owner.Clear();
    }
    // The open editor: the focused widget.
    static CInPlaceEdit* Editor() {
        // The result is null when no editor has the focus, so null stands for no open editor here.
        return qobject_cast<CInPlaceEdit*>(QApplication::focusWidget());
    }
    // Ends the open edit by moving the focus to the grid, and lets the
    // editor go.
    void EndByFocus(CGridCtrl& g) {
        g.setFocus();
        Settle();
    }
    static void Settle() {
        // Deferred deletions run first, so an editor that has ended is gone before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    static void Type(QWidget* w, const QString& text) {
        for (const QChar c : text) {
            // toLatin1 gives 0 for characters outside Latin-1, so only ASCII text is typed this
            // way.
            QTest::keyClick(w, c.toLatin1());
        }
    }
    // Other notes, such as LVN_ITEMCHANGING, are dropped, so tests can check the edit sequence on
    // its own.
    std::vector<int> EditCodes() const {
        std::vector<int> codes;
        for (const Note& n : owner.notes) {
            if (n.code == LVN_BEGINLABELEDIT || n.code == LVN_ENDLABELEDIT) {
                codes.push_back(n.code);
            }
        }
        return codes;
    }
};

TEST_F(GridEdit, TheEditorLiesOverTheCellAndTheFirstKeyPlacesTheCaret) {
    Editable(grid);
    struct Case {
        unsigned firstKey;
        QString text;
        int cursor;
        QString selected;
    };
    const QString name = QStringLiteral("Seventy");
    // The first key decides the start. A click or Return keeps the text with the caret at its end,
    // Backspace removes the last character, and Tab, Space and Down select it all. A printable key
    // replaces the text.
    const Case cases[] = {
        {VK_LBUTTON, name, 7, QString()},
        {VK_RETURN, name, 7, QString()},
        {VK_BACK, QStringLiteral("Sevent"), 6, QString()},
        {VK_TAB, name, 7, name},
        {VK_SPACE, name, 7, name},
        {VK_DOWN, name, 7, name},
        {'x', QStringLiteral("x"), 1, QString()},
    };
    for (const Case& c : cases) {
        // The text is set back before each case, because Backspace and 'x' change it once the edit
        // ends.
        grid.SetItemText(1, 1, name);
        grid.StartEdit(1, 1, c.firstKey);
        CInPlaceEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << c.firstKey;
        EXPECT_EQ(editor->text(), c.text) << c.firstKey;
        EXPECT_EQ(editor->cursorPosition(), c.cursor) << c.firstKey;
        EXPECT_EQ(editor->selectedText(), c.selected) << c.firstKey;
        EXPECT_EQ(editor->GetDlgCtrlID(), kInPlaceEditId);
        EXPECT_EQ(editor->parentWidget(), grid.viewport());
        // Column 1 starts after the 60-wide fixed column and row 1 after the 24-high fixed row. 60
        // x 24 less one pixel each way for the lines gives 59 x 23.
        EXPECT_EQ(editor->geometry(), QRect(60, 24, 59, 23));  // the cell less its lines
        EXPECT_EQ(editor->contextMenuPolicy(), Qt::NoContextMenu);
        // Each case ends its edit before the next opens one on the same cell.
        EndByFocus(grid);
    }
}

TEST_F(GridEdit, ANinthCharacterIsRefused) {
    Editable(grid);
    grid.StartEdit(1, 1, VK_LBUTTON);
    // "Seventy" has seven letters, so "a" makes eight and "b" is refused.
    Type(Editor(), QStringLiteral("ab"));
    EXPECT_EQ(Editor()->text(), "Seventya");
    EndByFocus(grid);
    // Losing the focus commits what was typed.
    EXPECT_EQ(grid.GetItemText(1, 1), "Seventya");
}

TEST_F(GridEdit, EscPutsTheStartingTextBackAndMarksNothing) {
    Editable(grid);
    grid.StartEdit(1, 1, VK_LBUTTON);
    EXPECT_EQ(owner.notes, (Notes{{LVN_BEGINLABELEDIT, 1, 1}}));
    Type(Editor(), QStringLiteral("zz"));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    Settle();
    // Esc closes the editor, and the focus goes back to the grid.
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    EXPECT_EQ(grid.GetItemText(1, 1), "Seventy");
    EXPECT_FALSE(grid.GetModified(1, 1));
    EXPECT_FALSE(grid.GetModified());
    // An edit cancelled with Esc still sends its end note.
    EXPECT_EQ(owner.notes, (Notes{{LVN_BEGINLABELEDIT, 1, 1}, {LVN_ENDLABELEDIT, 1, 1}}));
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 1));
}

// In a dialog with a default button and a mnemonic, Enter, Esc, Tab and
// Alt+letter stay with the editor; Enter commits and moves nothing.
TEST_F(GridEdit, EnterCommitsWithoutMovingAndNoKeyReachesTheDialog) {
    // OK is the dialog's default button and Quit has the Alt+Q mnemonic. A click on either counts,
    // so `clicks` shows whether any key got through to the dialog.
    QDialog dialog;
    dialog.resize(400, 300);
    QPushButton ok(QStringLiteral("OK"), &dialog);
    ok.setDefault(true);
    ok.move(300, 250);
    QPushButton quit(QStringLiteral("&Quit"), &dialog);
    quit.move(200, 250);
    int clicks = 0;
    QObject::connect(&ok, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(&quit, &QPushButton::clicked, [&] { ++clicks; });
    dialog.show();
    dialog.activateWindow();
    // The window must be active before keys are sent, or they would not reach the focused editor.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    CGridCtrl g;
    // The grid sits inside the dialog, not the fixture's host, so the dialog's default button and
    // mnemonic are in play.
    DDX_GridControl(&dialog, &owner, kGridId, QRect(0, 0, 300, 200), g);
    Shape(g, 4, 4, 1, 1, 24, 60);
    g.SetFocusCellAt(2, 2);
    g.setFocus();

    g.StartEdit(2, 2, VK_LBUTTON);
    // Had Alt+Q reached the dialog it would have clicked Quit. The text ends as "new", so it typed
    // nothing into the editor either.
    QTest::keyClick(Editor(), Qt::Key_Q, Qt::AltModifier);
    Type(Editor(), QStringLiteral("new"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(g.GetItemText(2, 2), "new");
    EXPECT_TRUE(g.GetModified(2, 2));
    // Return commits but leaves the focus cell where it was.
    EXPECT_EQ(g.GetFocusCell(), CGridPos(2, 2));
    EXPECT_EQ(QApplication::focusWidget(), &g);

    g.StartEdit(2, 2, VK_LBUTTON);
    QTest::keyClick(Editor(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(clicks, 0);
    // Esc stayed with the editor, so the dialog was neither closed nor sent a click.
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(GridEdit, TabEndsTheEditAndOpensTheNextCellWithItsTextSelected) {
    Editable(grid);
    grid.StartEdit(1, 1, VK_LBUTTON);
    Type(Editor(), QStringLiteral("x"));
    QTest::keyClick(Editor(), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(grid.GetItemText(1, 1), "Seventyx");
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 2));
    // LVN_ITEMCHANGING is reported for the cell being left, (1, 1), before the next edit begins.
    EXPECT_EQ(owner.notes, (Notes{{LVN_BEGINLABELEDIT, 1, 1},
                                  {LVN_ENDLABELEDIT, 1, 1},
                                  {LVN_ITEMCHANGING, 1, 1},
                                  {LVN_BEGINLABELEDIT, 1, 2}}));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->selectedText(), "r1c2");
    // Column 2 starts at 60 + 60 = 120.
    EXPECT_EQ(Editor()->geometry().topLeft(), QPoint(120, 24));
}

TEST_F(GridEdit, ArrowsMoveTheCaretAndCtrlRightMovesOn) {
    Editable(grid);
    grid.StartEdit(1, 1, VK_LBUTTON);
    // A click-started edit puts the caret at 7. Two presses of Left take it to 5 and Right to 6,
    // all without ending the edit.
    QTest::keyClick(Editor(), Qt::Key_Left);
    QTest::keyClick(Editor(), Qt::Key_Left);
    EXPECT_EQ(Editor()->cursorPosition(), 5);
    QTest::keyClick(Editor(), Qt::Key_Right);
    EXPECT_EQ(Editor()->cursorPosition(), 6);
    EXPECT_EQ(EditCodes(), (std::vector<int>{LVN_BEGINLABELEDIT}));

    // Ctrl+Right leaves even a click-started edit and opens the cell to the right.
    QTest::keyClick(Editor(), Qt::Key_Right, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 2));
    EXPECT_EQ(EditCodes(),
              (std::vector<int>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT, LVN_BEGINLABELEDIT}));
    // An edit that began with a key leaves on a plain arrow.
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClick(Editor(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(2, 2));
    ASSERT_NE(Editor(), nullptr);
    // The new editor holds the lower cell's own text.
    EXPECT_EQ(Editor()->text(), "r2c2");
}

TEST_F(GridEdit, TypingWidensTheEditorUpToTheClientEdge) {
    // In a 270-wide client area, column 3 spans x 180 to 239, leaving 30 pixels to grow into.
    Editable(grid, 270);
    grid.SetItemText(1, 3, QString());
    grid.StartEdit(1, 3, VK_LBUTTON);
    CInPlaceEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // Growth must keep this left edge.
    const int left = editor->x();
    const QFontMetrics metrics(editor->font());
    Type(editor, QStringLiteral("W"));
    EXPECT_EQ(editor->width(), 59);  // still fits
    Type(editor, QStringLiteral("WWW"));
    // The width wanted is the text plus two spaces, in the editor's font.
    const int wanted = metrics.horizontalAdvance(editor->text() + QStringLiteral("  "));
    ASSERT_GT(wanted, 59);
    ASSERT_LT(left + wanted, grid.viewport()->width());
    EXPECT_EQ(editor->width(), wanted);
    // The editor grows to the right only.
    EXPECT_EQ(editor->x(), left);
    Type(editor, QStringLiteral("WWWW"));
    ASSERT_GT(left + metrics.horizontalAdvance(editor->text() + QStringLiteral("  ")),
              grid.viewport()->width());
    // Past the client area the editor is cut at its edge: its last pixel column is width − 1.
    EXPECT_EQ(editor->geometry().right() + 1, grid.viewport()->width());
}

TEST_F(GridEdit, TheEditorTakesTheCellsAlignment) {
    Editable(grid);
    const struct {
        unsigned format;
        Qt::Alignment horizontal;
    } cases[] = {
        {0x0000 | DT_SINGLELINE, Qt::AlignLeft},
        {0x0001 | DT_VCENTER | DT_SINGLELINE, Qt::AlignHCenter},
        {0x0002 | DT_VCENTER | DT_SINGLELINE, Qt::AlignRight},
        {0x0003, Qt::AlignRight},
    };
    for (const auto& c : cases) {
        grid.SetItemFormat(2, 2, c.format);
        grid.StartEdit(2, 2, VK_LBUTTON);
        ASSERT_NE(Editor(), nullptr);
        // Only the horizontal part is compared, since the vertical flags differ between cases.
        EXPECT_EQ(Editor()->alignment() & Qt::AlignHorizontal_Mask, c.horizontal) << c.format;
        EndByFocus(grid);
    }
}

TEST_F(GridEdit, DoubleByteCharactersAreDroppedTypedOrComposed) {
    Editable(grid);
    grid.SetItemText(1, 1, QString());
    grid.StartEdit(1, 1, VK_LBUTTON);
    CInPlaceEdit* editor = Editor();
    QTest::keyClick(editor, 'a');
    // A key press with no key code that carries a double-byte character as its text.
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
    QApplication::sendEvent(editor, &wide);
    // An input method commit that mixes single- and double-byte characters. Only b and c are kept.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("b国c"));
    QApplication::sendEvent(editor, &composed);
    EXPECT_EQ(editor->text(), "abc");
    // A first key the grid hands over goes through the same rule.
    EndByFocus(grid);
    // The double-byte first key is dropped. The editor opens with the cell's text selected, as it
    // does for Tab or Space.
    grid.StartEdit(2, 2, u'中');
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), "r2c2");
    EXPECT_EQ(Editor()->selectedText(), "r2c2");
}

TEST_F(GridEdit, ALossOfFocusElsewhereEndsTheEditWhereItIs) {
    QLineEdit other(&host);
    other.setGeometry(400, 300, 80, 20);
    other.show();
    Editable(grid);
    grid.StartEdit(2, 1, VK_LBUTTON);
    Type(Editor(), QStringLiteral("9"));
    // Moving the focus to another widget ends the edit.
    other.setFocus();
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), &other);
    EXPECT_EQ(grid.GetItemText(2, 1), "r2c19");
    // The edit was at (2, 1), but the focus cell stays where Editable put it.
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 1));
    EXPECT_EQ(owner.notes.back(), (Note{LVN_ENDLABELEDIT, 2, 1}));
    EXPECT_TRUE(grid.viewport()->findChildren<CInPlaceEdit*>().isEmpty());
}

TEST_F(GridEdit, NoEditorWhereTheCellCannotBeEdited) {
    Editable(grid);
    grid.SetItemState(2, 2, GVIS_READONLY);
    grid.StartEdit(2, 2, VK_LBUTTON);
    // Row 9 is past the grid's four rows.
    grid.StartEdit(9, 1, VK_LBUTTON);
    // Neither refused start sends a note.
    EXPECT_TRUE(owner.notes.empty());
    EXPECT_EQ(Editor(), nullptr);

    // The device-preset list: a double click tells the owner and opens none.
    CGridCtrl list;
    // `target` is switched to the list, so the double click below goes to the list and not to
    // `grid`.
    target = &list;
    Bind(list, QRect(0, 220, 420, 170));
    SetUpPresetList(list);
    owner.Clear();
    Mouse(QEvent::MouseButtonDblClick, Centre(2, 1), Qt::LeftButton);
    // A key-started edit opens no editor on this list either.
    list.StartEdit(2, 1, 'a');
    EXPECT_EQ(owner.notes, (Notes{{NM_DBLCLK, 2, 1}}));
    EXPECT_TRUE(list.viewport()->findChildren<CInPlaceEdit*>().isEmpty());
}

// A double click on a cell of an editable grid opens the editor there on
// its release, the caret after the text.
TEST_F(GridEdit, ADoubleClickStartsAnEditOnItsRelease) {
    Editable(grid);
    grid.setFocus();
    Click(Centre(1, 1));
    // The press of a double click opens nothing by itself.
    Mouse(QEvent::MouseButtonDblClick, Centre(1, 1), Qt::LeftButton);
    EXPECT_EQ(Editor(), nullptr);
    Mouse(QEvent::MouseButtonRelease, Centre(1, 1), Qt::LeftButton);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(owner.notes.back(), (Note{LVN_BEGINLABELEDIT, 1, 1}));
    // The caret goes after the seven letters, with nothing selected.
    EXPECT_EQ(Editor()->cursorPosition(), 7);
    EXPECT_EQ(Editor()->selectedText(), QString());
}

}  // namespace
