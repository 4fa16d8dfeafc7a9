// The combo grid: column lists, the item setters' list rule and the combo
// box editor of a listed column.
#include <QAbstractItemView>
#include <QStyle>

#include "GridTest.h"
#include "grid/ComboGridCtrl.h"
#include "grid/InPlaceEdit.h"
#include "grid/InPlaceList.h"
#include "grid/InPlaceListEdit.h"

namespace {

using Note = RecordingOwner::Note;
using Notes = std::vector<Note>;

// The two strings that the list-rule tests give to column 1; a second list for the same column is
// then checked against these.
const QStringList kOneTwo{QStringLiteral("ONE"), QStringLiteral("TWO")};

// Adds a combo grid to the shared GridTest set-up; its helpers build the shapes each test starts
// from and find the in-place combo box through the application's focus widget.
class ComboGrid : public GridTest {
protected:
    // The device-preset list's 7 x 2 shape, filled as its dialog fills it.
    static void PresetShape(CComboGridCtrl& g) {
        // Seven rows with row 0 fixed and two columns with column 0 fixed, so only column 1 of
        // rows 1 to 6 is scrollable.
        g.SetRowCount(7);
        g.SetFixedRowCount(1);
        g.SetColumnCount(2);
        g.SetFixedColumnCount(1);
    }
    // Builds a record for SetItem; the mask defaults to 0x41 and the format is always 0x8025, the
    // value the tests then read back through GetItemFormat.
    static GridItemInfo Item(int row, int col, const QString& text, unsigned mask = 0x41) {
        GridItemInfo item;
        item.row = row;
        item.col = col;
        item.mask = mask;
        item.text = text;
        item.format = 0x8025;
        return item;
    }
    // An editable 4 x 3 grid in view, column 1 listed (ONE, TWO, THREE).
    void Listed(CComboGridCtrl& g) {
        // With this binding and shape, the editor test expects cell (1, 1) to start at (60, 24).
        Bind(g, QRect(0, 0, 400, 200));
        Shape(g, 4, 3, 1, 1, 24, 60);
        // Only column 1 gets a list; column 2 stays plain so that cell (1, 2) can show the plain
        // editor.
        g.SetColumnList(1, {QStringLiteral("ONE"), QStringLiteral("TWO"), QStringLiteral("THREE")});
        // (1, 1) starts on a listed string so the editor opens with "ONE" current; (1, 2) holds
        // free text in the unlisted column.
        g.SetItemText(1, 1, QStringLiteral("ONE"));
        g.SetItemText(1, 2, QStringLiteral("free"));
        g.SetFocusCellAt(1, 1);
        // Drops the notes made during set-up, so each test sees only the notifications of its own
        // steps.
        owner.Clear();
    }
    // Returns the focused in-place combo box, or null when focus is on another widget or on none;
    // tests use the null result to tell that an edit has ended.
    static CInPlaceList* List() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? qobject_cast<CInPlaceList*>(focus) : nullptr;
    }
    static void Settle() {
        // Runs pending deferred deletions first and then the other posted events, so the next
        // check sees the grid after an edit has fully ended.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    // The grid under test, separate from the base fixture's plain grid.
    CComboGridCtrl combo;
};

// Every cell of the 7 x 2 preset shape takes an empty text while no list is set, and each keeps
// the record's format.
TEST_F(ComboGrid, WithoutListsEveryTextIsTaken) {
    PresetShape(combo);
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 2; ++col) {
            const GridItemInfo item = Item(row, col, QString());
            EXPECT_TRUE(combo.SetItem(&item));
            EXPECT_EQ(combo.GetItemFormat(row, col), 0x8025u);
        }
    }
    // Column 1 has no list yet, so any text goes through and FindColumnList reports -1.
    EXPECT_TRUE(combo.SetItemText(3, 1, QStringLiteral("anything")));
    EXPECT_EQ(combo.FindColumnList(1), -1);
    // A null record is refused, and so is row 7, one past the last row of rows 0 to 6.
    EXPECT_FALSE(combo.SetItem(nullptr));
    const GridItemInfo missing = Item(7, 0, QString());
    EXPECT_FALSE(combo.SetItem(&missing));
}

TEST_F(ComboGrid, AListedColumnTakesOnlyItsStrings) {
    PresetShape(combo);
    // A list for fixed column 0 is refused: SetColumnList returns 0 and nothing is found for that
    // column.
    EXPECT_EQ(combo.SetColumnList(0, kOneTwo), 0);  // a fixed column
    EXPECT_EQ(combo.FindColumnList(0), -1);
    // Success returns 1, and FindColumnList then gives the list's index, 0 for the first list set.
    EXPECT_EQ(combo.SetColumnList(1, kOneTwo), 1);
    EXPECT_EQ(combo.FindColumnList(1), 0);
    // A later list of the same column is kept and never used.
    EXPECT_EQ(combo.SetColumnList(1, {QStringLiteral("THREE")}), 1);
    // The index still points at the first list, so "THREE" stays unacceptable in the cases below.
    EXPECT_EQ(combo.FindColumnList(1), 0);

    struct Case {
        int row;
        QString text;
        bool taken;
    };
    // The check is case-sensitive ("two" is refused), and "THREE" is only in the ignored second
    // list; a refused text leaves the cell's text empty and its format at 0, so the whole record
    // is dropped, not just its text.
    const Case cases[] = {
        {2, QStringLiteral("THREE"), false},
        {3, QStringLiteral("two"), false},
        {4, QStringLiteral("TWO"), true},
        {0, QStringLiteral("Name"), true},  // a fixed row takes any text
    };
    for (const Case& c : cases) {
        const GridItemInfo item = Item(c.row, 1, c.text);
        EXPECT_EQ(combo.SetItem(&item), c.taken) << c.text.toStdString();
        EXPECT_EQ(combo.GetItemText(c.row, 1), c.taken ? c.text : QString());
        EXPECT_EQ(combo.GetItemFormat(c.row, 1), c.taken ? 0x8025u : 0u);
        // SetItemText applies the same list rule as SetItem.
        EXPECT_EQ(combo.SetItemText(c.row, 1, c.text), c.taken) << c.text.toStdString();
    }
    // A record without text is not judged by the list.
    const GridItemInfo formatOnly = Item(3, 1, QStringLiteral("THREE"), GVIF_FORMAT);
    // "THREE" would be refused as text, but this record is taken because its mask carries only the
    // format.
    EXPECT_TRUE(combo.SetItem(&formatOnly));

    // Writes the string at the given index of the column's list; row 0 is fixed yet is still
    // written.
    EXPECT_TRUE(combo.SetItemTextFromList(0, 1, 0));  // fixed rows too
    EXPECT_EQ(combo.GetItemText(0, 1), "ONE");
    EXPECT_TRUE(combo.SetItemTextFromList(5, 1, 1));
    EXPECT_EQ(combo.GetItemText(5, 1), "TWO");
    // Index 2 equals the size of the two-string list, so it and -1 fall outside; column 0 has no
    // list; each failure leaves (5, 1) at "TWO".
    EXPECT_FALSE(combo.SetItemTextFromList(5, 1, 2));  // the list's size
    EXPECT_FALSE(combo.SetItemTextFromList(5, 1, -1));
    EXPECT_FALSE(combo.SetItemTextFromList(5, 0, 0));  // no list
    EXPECT_EQ(combo.GetItemText(5, 1), "TWO");
}

TEST_F(ComboGrid, AListedColumnEditsInAComboBox) {
    Listed(combo);
    combo.StartEdit(1, 1, VK_LBUTTON);
    CInPlaceList* list = List();
    ASSERT_NE(list, nullptr);
    // The combo box takes the id of the plain in-place editor, and its line edit carries its own
    // id.
    EXPECT_EQ(list->GetDlgCtrlID(), kInPlaceEditId);
    ASSERT_NE(list->EditField(), nullptr);
    EXPECT_EQ(list->EditField()->GetDlgCtrlID(), kInPlaceListEditId);
    EXPECT_EQ(list->lineEdit(), list->EditField());
    EXPECT_EQ(list->maxVisibleItems(), 4);
    // The box holds the three strings, never inserts typed text, offers no completer and opens on
    // the cell's text with the cursor after its three characters.
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(list->completer(), nullptr);
    EXPECT_EQ(list->currentText(), "ONE");
    EXPECT_EQ(list->EditField()->cursorPosition(), 3);
    // As wide as its widest string, a scroll bar and a space either side;
    // as high as the cell.
    const QFontMetrics metrics(combo.GetFont());
    // The expected width is the advance of "THREE", the widest string, plus the scroll bar extent
    // plus two spaces; the box sits at the cell's corner and is never narrower than 59.
    const int width = metrics.horizontalAdvance(QStringLiteral("THREE")) +
                      list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      2 * metrics.horizontalAdvance(QLatin1Char(' '));
    EXPECT_EQ(list->geometry(), QRect(60, 24, std::max(59, width), 23));
    // The drop-down view is widened to at least that width as well.
    EXPECT_GE(list->view()->minimumWidth(), width);

    // A column without a list keeps the plain editor.
    combo.setFocus();
    // Settling lets the combo box go before the next edit starts.
    Settle();
    combo.StartEdit(1, 2, VK_LBUTTON);
    EXPECT_NE(qobject_cast<CInPlaceEdit*>(QApplication::focusWidget()), nullptr);
}

// The cell's text is matched as a prefix of the list strings without regard to case, and the first
// match becomes current; with no match the box shows the text itself at index -1.
TEST_F(ComboGrid, TheStartingTextPicksTheFirstStringItBegins) {
    Listed(combo);
    const struct {
        QString text;
        int index;
        QString shown;
    } cases[] = {
        {QStringLiteral("t"), 1, QStringLiteral("TWO")},
        {QStringLiteral("thr"), 2, QStringLiteral("THREE")},
        {QStringLiteral("zz"), -1, QStringLiteral("zz")},
    };
    for (const auto& c : cases) {
        // Calls the base setter to store texts that the combo grid's list rule would refuse, such
        // as "t" or "zz".
        combo.CGridCtrl::SetItemText(2, 1, c.text);
        combo.StartEdit(2, 1, VK_LBUTTON);
        ASSERT_NE(List(), nullptr);
        EXPECT_EQ(List()->currentIndex(), c.index) << c.text.toStdString();
        EXPECT_EQ(List()->currentText(), c.shown);
        // Moving focus back to the grid and settling ends the edit, so the next case opens a new
        // editor.
        combo.setFocus();
        Settle();
    }
}

// Enter, Tab and Esc act on their release; Esc first puts the starting text
// back.
TEST_F(ComboGrid, EnterTabAndEscEndTheEditWhenReleased) {
    Listed(combo);
    combo.StartEdit(1, 1, VK_LBUTTON);
    CInPlaceList* list = List();
    QTest::keyClick(list, Qt::Key_Down);  // the next string
    EXPECT_EQ(list->currentText(), "TWO");
    // The press alone does not end the edit: the same editor keeps focus until the release.
    QTest::keyPress(list, Qt::Key_Return);
    EXPECT_EQ(List(), list);
    QTest::keyRelease(list, Qt::Key_Return);
    Settle();
    // The chosen string is stored, the cell is marked modified and focus stays on the edited cell.
    EXPECT_EQ(combo.GetItemText(1, 1), "TWO");
    EXPECT_TRUE(combo.GetModified(1, 1));
    EXPECT_EQ(combo.GetFocusCell(), CGridPos(1, 1));

    combo.StartEdit(1, 1, VK_LBUTTON);
    QTest::keyClick(List(), Qt::Key_Down);
    // Escape puts back "TWO", the text this edit started with, which undoes the Down before it.
    QTest::keyClick(List(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(combo.GetItemText(1, 1), "TWO");

    combo.StartEdit(1, 1, VK_LBUTTON);
    // Tab ends the edit and moves focus to (1, 2), where the unlisted column opens the plain
    // editor.
    QTest::keyClick(List(), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(combo.GetFocusCell(), CGridPos(1, 2));
    EXPECT_NE(qobject_cast<CInPlaceEdit*>(QApplication::focusWidget()), nullptr);

    // Ctrl with an arrow leaves at once.
    combo.setFocus();
    Settle();
    // Focus goes back to (1, 1) because Tab moved it to (1, 2).
    combo.SetFocusCellAt(1, 1);
    combo.StartEdit(1, 1, VK_LBUTTON);
    // Ctrl+Down ends the edit and moves focus one row down to (2, 1), and (1, 1) keeps "TWO".
    QTest::keyClick(List(), Qt::Key_Down, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(combo.GetFocusCell(), CGridPos(2, 1));
    EXPECT_EQ(combo.GetItemText(1, 1), "TWO");
}

TEST_F(ComboGrid, ATextNotInTheListLeavesTheCellUnmarked) {
    Listed(combo);
    combo.StartEdit(1, 1, 'F');
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->currentText(), "F");  // the typed key replaced the text
    // "F" plus "OUR" makes "FOUR", which is not in the list.
    QTest::keyClicks(List(), QStringLiteral("OUR"));
    QTest::keyClick(List(), Qt::Key_Return);
    Settle();
    // Return with a text outside the list keeps "ONE", marks neither the cell nor the grid, still
    // sends the end-of-edit note for (1, 1) and closes the editor.
    EXPECT_EQ(combo.GetItemText(1, 1), "ONE");
    EXPECT_FALSE(combo.GetModified(1, 1));
    EXPECT_FALSE(combo.GetModified());
    EXPECT_EQ(owner.notes.back(), (Note{LVN_ENDLABELEDIT, 1, 1}));
    EXPECT_EQ(List(), nullptr);
}

TEST_F(ComboGrid, OpeningTheListDoesNotEndTheEdit) {
    Listed(combo);
    combo.StartEdit(1, 1, VK_LBUTTON);
    CInPlaceList* list = List();
    // While the popup is open and after it closes, the owner has heard only the begin note, so
    // showing the list does not count as leaving the editor.
    list->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(list->view()->isVisible());
    EXPECT_EQ(owner.notes, (Notes{{LVN_BEGINLABELEDIT, 1, 1}}));
    list->view()->setCurrentIndex(list->model()->index(2, 0));
    // Return in the view picks row 2, "THREE", and closes the popup while the same combo box keeps
    // focus.
    QTest::keyClick(list->view(), Qt::Key_Return);  // picks and closes
    QApplication::processEvents();
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(owner.notes, (Notes{{LVN_BEGINLABELEDIT, 1, 1}}));
    ASSERT_EQ(List(), list);
    EXPECT_EQ(list->currentText(), "THREE");
    // Taking focus away ends the edit and stores the picked string.
    combo.setFocus();
    Settle();
    EXPECT_EQ(combo.GetItemText(1, 1), "THREE");
}

TEST_F(ComboGrid, ADropDownListStyleEditsWithoutAField) {
    Listed(combo);
    // With this style the box is not editable and has no line edit, so the typed 'x' does not
    // replace the text and the box opens on "ONE".
    combo.SetComboStyle(CBS_DROPDOWNLIST);
    combo.StartEdit(1, 1, 'x');
    CInPlaceList* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->EditField(), nullptr);
    EXPECT_EQ(list->currentText(), "ONE");
    // Down and Return still pick and store the next string.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    Settle();
    EXPECT_EQ(combo.GetItemText(1, 1), "TWO");
}

}  // namespace
