// Clicks, double clicks, the wheel and the preset context menu.
#include <QCursor>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "GridTest.h"
#include "platform/core/ScriptedAsk.h"

namespace {

using Note = RecordingOwner::Note;
using Notes = std::vector<Note>;

// Records each edit start in place of opening an editor. CommitEdit is not overridden here.
class EditGrid : public CGridCtrl {
public:
    void StartEdit(int row, int col, unsigned key) override { starts.push_back({row, col, key}); }
    struct Start {
        int row;
        int col;
        unsigned key;
        bool operator==(const Start&) const = default;
    };
    std::vector<Start> starts;
};

// Fixture for mouse tests. Menus the grid asks for are read back from ask.
class GridMouse : public GridTest {
protected:
    // The preset list in a 420-by-200 window. Notes from the setup are cleared, so each test sees
    // only its own.
    void PresetList() {
        Bind(grid, QRect(0, 0, 420, 200));
        SetUpPresetList(grid);
        owner.Clear();
    }
    // Sends a vertical wheel step of the given delta at (60,50), in viewport coordinates, to the
    // viewport. A negative delta scrolls down.
    void Wheel(CGridCtrl& g, int delta) {
        const QPointF at(60, 50);
        QWheelEvent event(at, g.viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.viewport(), &event);
    }
    // Keeps the menu order, so comparisons also check the order of the items.
    std::vector<int> MenuIds(const ScriptedAsk::Menu& menu) {
        std::vector<int> ids;
        for (const MenuItem& item : menu.items) {
            ids.push_back(item.id);
        }
        return ids;
    }

    ScriptedAsk ask;
};

// A right click on heading row 0 shows no menu. The focus cell, its selected state and the owner
// all stay untouched, and the mode becomes SelectRows.
TEST_F(GridMouse, ARightClickOnTheHeadingRowShowsNoMenu) {
    PresetList();
    RightPress(Centre(0, 1));
    EXPECT_TRUE(ask.Menus().empty());
    EXPECT_EQ(grid.GetMenuCell(), CGridPos(-1, -1));
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 1));
    EXPECT_EQ(grid.GetItemState(1, 1), GVIS_SELECTED);
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::SelectRows);
    EXPECT_TRUE(owner.notes.empty());
    EXPECT_TRUE(owner.posted.empty());
}

// PickMenu scripts the answer for the next menu. The menu is shown at the pointer with its ids in
// the order 714, 713, 715. The focus cell is dropped, with a note for the cell left, and the
// clicked row is selected in column 1 even though column 0 was clicked.
TEST_F(GridMouse, ARightClickOnAnotherRowAsksTheMenuForItsCell) {
    PresetList();
    ask.PickMenu(ID_PRESET_DELETE);
    RightPress(Centre(3, 0));
    ASSERT_EQ(ask.Menus().size(), 1u);
    const ScriptedAsk::Menu menu = ask.Menus()[0];
    EXPECT_EQ(MenuIds(menu), (std::vector<int>{714, 713, 715}));
    EXPECT_EQ(menu.items[0].text, "Load Machine Preset(&E)");
    EXPECT_EQ(menu.items[1].text, "Save As Machine Preset(&I)");
    EXPECT_EQ(menu.items[2].text, "Delete Machine Preset(&D)");
    EXPECT_EQ(QPoint(menu.x, menu.y), QCursor::pos());
    EXPECT_EQ(grid.GetMenuCell(), CGridPos(3, 0));
    // The focus goes; the clicked row is selected.
    EXPECT_EQ(owner.notes, (Notes{{LVN_ITEMCHANGING, 1, 1}}));
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(-1, -1));
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(3, 1, 3, 1));
    // The choice goes to the owner as a posted command.
    const std::vector<Message> commands = owner.Posted(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, ID_PRESET_DELETE);
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::SelectRows);
    // Nothing chosen: nothing posted; a click on row 0 keeps the menu cell.
    owner.Clear();
    // No answer is scripted now. The menu cell still moves to the new cell.
    RightPress(Centre(5, 1));
    EXPECT_TRUE(owner.Posted(WM_COMMAND).empty());
    EXPECT_EQ(grid.GetMenuCell(), CGridPos(5, 1));
    RightPress(Centre(0, 0));
    EXPECT_EQ(grid.GetMenuCell(), CGridPos(5, 1));
}

// A right click on the focus cell shows the menu but keeps focus and the row selection
// (1,0)-(1,1), and the mode becomes PrepareEdit.
TEST_F(GridMouse, ARightClickOnTheFocusCellKeepsFocusAndSelection) {
    PresetList();
    RightPress(Centre(1, 1));
    EXPECT_EQ(ask.Menus().size(), 1u);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 1));
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(1, 0, 1, 1));
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::PrepareEdit);
    EXPECT_TRUE(owner.notes.empty());
    // Until the next button up, typing and double clicks do nothing.
    Mouse(QEvent::MouseButtonDblClick, Centre(2, 1), Qt::LeftButton);
    EXPECT_TRUE(owner.notes.empty());
}

// Shift extends the selection from the focus row 2 to the clicked row 5 in column 1, and the
// clicked cell becomes the menu cell.
TEST_F(GridMouse, ShiftWithARightClickSelectsTheRowsFromTheFocus) {
    PresetList();
    grid.SetFocusCellAt(2, 1);
    RightPress(Centre(5, 1), Qt::ShiftModifier);
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(2, 1, 5, 1));
    EXPECT_EQ(grid.GetMenuCell(), CGridPos(5, 1));
}

// g_bChinese is read at two times. During the press it picks the language of the Delete item only.
// At construction it fixes the Load and Save items for the life of the grid. Each flag is reset at
// once so that it does not leak into the other case.
TEST_F(GridMouse, TheDeleteItemFollowsTheLanguageTheOthersKeepTheirs) {
    PresetList();
    g_bChinese = 1;
    RightPress(Centre(2, 1));
    g_bChinese = 0;
    ASSERT_EQ(ask.Menus().size(), 1u);
    const ScriptedAsk::Menu menu = ask.Menus()[0];
    EXPECT_EQ(menu.items[0].text, "Load Machine Preset(&E)");
    EXPECT_EQ(menu.items[1].text, "Save As Machine Preset(&I)");
    EXPECT_EQ(menu.items[2].text, "删除 机器预置场景(&D)");

    g_bChinese = 1;
    EditGrid chinese;
    g_bChinese = 0;
    // The fixture's target is pointed at the new grid before the press.
    target = &chinese;
    Bind(chinese, QRect(0, 0, 420, 200));
    SetUpPresetList(chinese);
    RightPress(Centre(2, 1));
    ASSERT_EQ(ask.Menus().size(), 2u);
    const ScriptedAsk::Menu second = ask.Menus()[1];
    EXPECT_EQ(MenuIds(second), (std::vector<int>{714, 713, 715}));
    EXPECT_EQ(second.items[0].text, "加载 机器预置场景(&E)");
    EXPECT_EQ(second.items[1].text, "另存为 机器预置场景(&I)");
    EXPECT_EQ(second.items[2].text, "Delete Machine Preset(&D)");
}

// A press on heading column 0 focuses column 1 of that row, sends changing and changed notes, and
// takes keyboard focus from the line edit. Nothing is posted until the release. The release posts
// WM_COMMAND with kGridId and 0, and the mode ends as Nothing.
TEST_F(GridMouse, AClickOnTheHeadingColumnFocusesColumnOneAndTellsTheOwnerOnRelease) {
    PresetList();
    QLineEdit other(&host);
    other.show();
    other.setFocus();
    Mouse(QEvent::MouseButtonPress, Centre(2, 0), Qt::LeftButton);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(2, 1));
    EXPECT_EQ(owner.notes, (Notes{{LVN_ITEMCHANGING, 1, 1}, {LVN_ITEMCHANGED, 2, 1}}));
    EXPECT_EQ(grid.GetItemState(2, 1), GVIS_SELECTED);
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(2, 1, 2, 1));
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::SelectCells);
    EXPECT_TRUE(owner.Posted(WM_COMMAND).empty());
    Mouse(QEvent::MouseButtonRelease, Centre(2, 0), Qt::LeftButton);
    const std::vector<Message> commands = owner.Posted(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, kGridId);
    EXPECT_EQ(commands[0].lParam, 0);
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::Nothing);
}

// A click on the heading row keeps keyboard focus on the line edit and changes neither focus nor
// selection, yet still posts one WM_COMMAND.
TEST_F(GridMouse, AClickOnTheHeadingRowChangesNothingButIsTold) {
    PresetList();
    QLineEdit other(&host);
    other.show();
    other.setFocus();
    Click(Centre(0, 1));
    EXPECT_EQ(QApplication::focusWidget(), &other);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 1));
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(1, 0, 1, 1));
    EXPECT_TRUE(owner.notes.empty());
    EXPECT_EQ(owner.Posted(WM_COMMAND).size(), 1u);
    // Below the cells: no cell, nothing told.
    owner.Clear();
    Click(QPoint(200, 190));
    EXPECT_TRUE(owner.posted.empty());
}

// The double click adds NM_DBLCLK after the click's notes. Each release posts one command, which
// makes two.
TEST_F(GridMouse, ADoubleClickTellsTheOwnerAndOpensNothing) {
    PresetList();
    const QPoint at = Centre(3, 1);
    Click(at);
    Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton);
    EXPECT_EQ(owner.notes,
              (Notes{{LVN_ITEMCHANGING, 1, 1}, {LVN_ITEMCHANGED, 3, 1}, {NM_DBLCLK, 3, 1}}));
    EXPECT_EQ(owner.Posted(WM_COMMAND).size(), 2u);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(3, 1));
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::Nothing);
    // On the heading column: the cell under the pointer is told.
    owner.Clear();
    // On the heading column the note names column 0, the cell under the pointer, while the focus
    // goes to column 1.
    Click(Centre(4, 0));
    Mouse(QEvent::MouseButtonDblClick, Centre(4, 0), Qt::LeftButton);
    EXPECT_EQ(owner.notes.back(), (Note{NM_DBLCLK, 4, 0}));
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(4, 1));
}

// In an editable grid the double click only prepares an edit. The release starts it with
// VK_LBUTTON and sends no NM_DBLCLK.
TEST_F(GridMouse, InAnEditableGridADoubleClickEditsOnRelease) {
    EditGrid edit;
    target = &edit;
    Bind(edit, QRect(0, 0, 300, 200));
    Shape(edit, 4, 3, 1, 1, 20, 50);
    const QPoint at = Centre(2, 1);
    Click(at);
    Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    EXPECT_EQ(edit.GetMouseMode(), MouseMode::PrepareEdit);
    EXPECT_TRUE(edit.starts.empty());
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton);
    EXPECT_EQ(edit.starts, (std::vector<EditGrid::Start>{{2, 1, VK_LBUTTON}}));
    EXPECT_TRUE(std::none_of(owner.notes.begin(), owner.notes.end(),
                             [](const Note& n) { return n.code == NM_DBLCLK; }));
}

// Ctrl spans the range from (1,1) to (3,2) but selects only the cells clicked, so (2,1) stays
// unselected. Shift then starts from the focus cell (3,2).
TEST_F(GridMouse, CtrlKeepsTheSelectionUnlessSingle) {
    Bind(grid, QRect(0, 0, 300, 200));
    Shape(grid, 4, 3, 1, 1, 20, 50);
    Click(Centre(1, 1));
    Click(Centre(3, 2), Qt::ControlModifier);
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(1, 1, 3, 2));
    EXPECT_EQ(grid.GetItemState(2, 1) & GVIS_SELECTED, 0u);
    EXPECT_EQ(grid.GetItemState(1, 1) & GVIS_SELECTED, GVIS_SELECTED);
    Click(Centre(2, 2), Qt::ShiftModifier);  // from the focus (3, 2)
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(2, 2, 3, 2));

    // In single selection, a Ctrl click replaces the selection with the clicked cell.
    grid.SetSingleSelection(true);
    Click(Centre(1, 1));
    Click(Centre(3, 2), Qt::ControlModifier);
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(3, 2, 3, 2));
}

// While the button is down the viewport holds the mouse grab, and the release gives it back.
TEST_F(GridMouse, TheMouseIsCapturedWhileTheButtonIsDown) {
    Bind(grid, QRect(0, 0, 300, 200));
    Shape(grid, 4, 3, 1, 1, 20, 50);
    Mouse(QEvent::MouseButtonPress, Centre(2, 1), Qt::LeftButton);
    EXPECT_EQ(QWidget::mouseGrabber(), grid.viewport());
    Mouse(QEvent::MouseButtonRelease, Centre(2, 1), Qt::LeftButton);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// A second press on the selected cell enters PrepareDrag. Releasing without dragging clears both
// focus and selection.
TEST_F(GridMouse, WithDragAndDropASecondPressOnTheSelectionClearsItOnRelease) {
    Bind(grid, QRect(0, 0, 300, 200));
    Shape(grid, 4, 3, 1, 1, 20, 50);
    grid.SetDragAndDrop(true);
    Click(Centre(2, 1));
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    Mouse(QEvent::MouseButtonPress, Centre(2, 1), Qt::LeftButton);
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::PrepareDrag);
    Mouse(QEvent::MouseButtonRelease, Centre(2, 1), Qt::LeftButton);
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(-1, -1));
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedRange()));
}

// The wheel posts its scroll, so nothing moves until RunPosted. One notch scrolls by 60, and back
// again.
TEST_F(GridMouse, TheWheelPostsLinesOrPages) {
    Bind(grid, QRect(0, 0, 200, 100));
    Shape(grid, 11, 2, 1, 1, 20, 50);
    Wheel(grid, -120);
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 0);  // posted, not yet run
    RunPosted();
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 60);
    Wheel(grid, 120);
    RunPosted();
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 0);
    // Over the bar it is the grid's wheel too, not the bar's own step.
    QWheelEvent overBar(QPointF(5, 5), QPointF(5, 5), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.verticalScrollBar(), &overBar);
    RunPosted();
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 60);

    EXPECT_EQ(grid.GetWheelScrollLines(), QApplication::wheelScrollLines());
    // A wheel line count of -1 scrolls a page for each notch, 80 here.
    CGridCtrl paged;
    paged.SetWheelScrollLines(-1);  // a page a notch
    Bind(paged, QRect(0, 0, 200, 100));
    Shape(paged, 11, 2, 1, 1, 20, 50);
    Wheel(paged, -120);
    RunPosted();
    EXPECT_EQ(paged.GetScrollPosition(SB_VERT), 80);
}

// Outside list mode, the heading clicks at {0,1} and at the corner {0,0} both select rows 1..3 by
// columns 1..2, and {2,0} selects row 2.
TEST_F(GridMouse, HeadingClicksSelectOrSortInListMode) {
    Bind(grid, QRect(0, 0, 300, 200));
    Shape(grid, 4, 3, 1, 1, 20, 50);
    Click(Centre(2, 2));
    grid.OnFixedRowClick({0, 1});
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(1, 1, 3, 2));
    grid.OnFixedColumnClick({2, 0});
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(2, 1, 2, 2));
    grid.OnFixedRowClick({0, 0});
    EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(1, 1, 3, 2));

    // In list mode a heading click sorts that column: first ascending, then descending on a second
    // click. A click at row 9, outside the heading row, does not sort.
    grid.SetListMode(true);
    const char* const texts[] = {"b", "c", "a"};
    for (int row = 1; row <= 3; ++row) {
        grid.SetItemText(row, 1, QString::fromLatin1(texts[row - 1]));
    }
    grid.OnFixedRowClick({0, 1});
    EXPECT_EQ(grid.GetItemText(1, 1), "a");
    EXPECT_EQ(grid.GetItemText(3, 1), "c");
    grid.OnFixedRowClick({0, 1});
    EXPECT_EQ(grid.GetItemText(1, 1), "c");
    grid.OnFixedRowClick({9, 1});
    EXPECT_EQ(grid.GetItemText(1, 1), "c");
}

}  // namespace
