// Drag and drop: text dragged over and dropped on the grid, and a drag of
// the selection out of it.
#include <QDragEnterEvent>
#include <QMimeData>

#include "GridTest.h"

namespace {

using Note = RecordingOwner::Note;
using Notes = std::vector<Note>;

class GridDrop : public GridTest {
protected:
    // Four rows and columns of 60 x 20, one fixed row and column, drops on.
    void Droppable(CGridCtrl& g) {
        Bind(g, QRect(0, 0, 300, 200));
        Shape(g, 4, 4, 1, 1, 20, 60);
        for (int row = 1; row < 4; ++row) {
            for (int col = 1; col < 4; ++col) {
                g.SetItemText(row, col, QStringLiteral("%1%2").arg(row).arg(col));
            }
        }
        g.SetDragAndDrop(true);
        data.setText(QStringLiteral("dropped"));
        owner.Clear();
    }
    // The drag events as a drag source sends them to the grid's client
    // area; each returns the drop action the grid answered, or
    // Qt::IgnoreAction where it refused.
    Qt::DropAction Enter(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QDragEnterEvent e(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(grid.viewport(), &e);
        EXPECT_TRUE(e.isAccepted());  // an entry is always taken
        return e.dropAction();
    }
    Qt::DropAction Move(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QDragMoveEvent e(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(grid.viewport(), &e);
        return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction;
    }
    void Leave() {
        QDragLeaveEvent e;
        QApplication::sendEvent(grid.viewport(), &e);
    }
    bool Drop(QPoint at) {
        QDropEvent e(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &e);
        return e.isAccepted();
    }
    // The cells that show the drop highlight.
    std::vector<CGridPos> Highlighted() const {
        std::vector<CGridPos> cells;
        for (int row = 0; row < grid.GetRowCount(); ++row) {
            for (int col = 0; col < grid.GetColumnCount(); ++col) {
                if (grid.GetItemState(row, col) & GVIS_DROPHILITED) {
                    cells.push_back({row, col});
                }
            }
        }
        return cells;
    }
    using Cells = std::vector<CGridPos>;

    QMimeData data;
};

TEST_F(GridDrop, ADragOverTheGridHighlightsOneCellAtATime) {
    Droppable(grid);
    ASSERT_TRUE(grid.GetDropTarget().IsRegistered());
    EXPECT_TRUE(grid.viewport()->acceptDrops());

    EXPECT_EQ(Enter(Centre(1, 1)), Qt::MoveAction);
    EXPECT_EQ(Highlighted(), (Cells{{1, 1}}));
    EXPECT_EQ(Move(Centre(1, 2), Qt::ControlModifier), Qt::CopyAction);
    EXPECT_EQ(Highlighted(), (Cells{{1, 2}}));
    EXPECT_EQ(Move(Centre(1, 2)), Qt::MoveAction);

    // Over a heading: refused there, the highlight gone; the next cell takes
    // it again.
    EXPECT_EQ(Move(Centre(0, 2)), Qt::IgnoreAction);
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_EQ(Move(Centre(2, 3)), Qt::MoveAction);
    EXPECT_EQ(Highlighted(), (Cells{{2, 3}}));

    // A read-only cell refuses the drop but keeps the last highlight.
    grid.SetItemState(3, 3, GVIS_READONLY);
    EXPECT_EQ(Move(Centre(3, 3)), Qt::IgnoreAction);
    EXPECT_EQ(Highlighted(), (Cells{{2, 3}}));

    Leave();
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(GridDrop, ADropPastesAtTheLastCellDraggedOver) {
    Droppable(grid);
    data.setText(QStringLiteral("a\tb"));
    EXPECT_EQ(Enter(Centre(2, 1)), Qt::MoveAction);
    Move(Centre(2, 2));
    EXPECT_TRUE(Drop(Centre(2, 2)));
    EXPECT_EQ(grid.GetItemText(2, 2), "a");
    EXPECT_EQ(grid.GetItemText(2, 3), "b");
    EXPECT_TRUE(grid.GetModified(2, 2));
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::Nothing);
    EXPECT_EQ(owner.notes.front(), (Note{LVN_BEGINLABELEDIT, 2, 2}));

    // Dropped where the last move was refused: nothing.
    EXPECT_EQ(Enter(Centre(1, 1)), Qt::MoveAction);
    EXPECT_EQ(Move(Centre(0, 1)), Qt::IgnoreAction);
    EXPECT_FALSE(Drop(Centre(0, 1)));
    EXPECT_EQ(grid.GetItemText(1, 1), "11");
}

TEST_F(GridDrop, NothingIsTakenWithoutDropsTextOrAnEditableCell) {
    Droppable(grid);
    grid.SetDragAndDrop(false);
    EXPECT_EQ(Enter(Centre(1, 1)), Qt::IgnoreAction);
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_FALSE(Drop(Centre(1, 1)));
    EXPECT_EQ(grid.GetItemText(1, 1), "11");

    grid.SetDragAndDrop(true);
    data.clear();
    data.setData(QStringLiteral("image/png"), QByteArray("x"));
    EXPECT_EQ(Enter(Centre(1, 1)), Qt::IgnoreAction);
    EXPECT_EQ(Enter(QPoint(290, 190)), Qt::IgnoreAction);  // no cell there

    data.setText(QStringLiteral("t"));
    grid.SetEditable(false);
    EXPECT_EQ(Enter(Centre(1, 1)), Qt::IgnoreAction);
    EXPECT_EQ(Move(Centre(1, 1)), Qt::IgnoreAction);
}

// A grid whose drag runs to the end with a chosen action.
class DragGrid : public CGridCtrl {
public:
    Qt::DropAction result = Qt::IgnoreAction;
    QString dragged;
    MouseMode mode = MouseMode::Nothing;  // while dragging

protected:
    Qt::DropAction ExecDrag(std::unique_ptr<QMimeData> data) override {
        dragged = data->text();
        mode = GetMouseMode();
        return result;
    }
};

TEST_F(GridDrop, ADragOutTellsTheOwnerAndAMoveCuts) {
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction}) {
        DragGrid g;
        Droppable(g);
        g.result = action;
        g.SetSelectedRange(2, 2, 3, 3);
        g.OnBeginDrag();
        EXPECT_EQ(g.dragged, "22\t23\n32\t33");
        EXPECT_EQ(g.mode, MouseMode::Dragging);
        ASSERT_FALSE(owner.notes.empty());
        EXPECT_EQ(owner.notes.front(), (Note{LVN_BEGINDRAG, 2, 2}));
        EXPECT_EQ(g.GetItemText(2, 2), action == Qt::MoveAction ? QString() : QStringLiteral("22"));
        EXPECT_EQ(g.GetItemText(3, 3), action == Qt::MoveAction ? QString() : QStringLiteral("33"));
        EXPECT_EQ(g.GetItemText(1, 1), "11");
    }
    // Without drops, or with nothing selected, no drag starts.
    DragGrid g;
    Droppable(g);
    g.OnBeginDrag();
    g.SetDragAndDrop(false);
    g.SetSelectedRange(1, 1, 1, 1);
    g.OnBeginDrag();
    EXPECT_TRUE(owner.notes.empty());
    EXPECT_EQ(g.dragged, QString());
}

// A real drag on this platform ends at once with no drop: nothing is cut.
TEST_F(GridDrop, ADragThatDropsNowhereCutsNothing) {
    Droppable(grid);
    grid.SetSelectedRange(1, 1, 1, 1);
    grid.OnBeginDrag();
    EXPECT_EQ(owner.notes, (Notes{{LVN_BEGINDRAG, 1, 1}}));
    EXPECT_EQ(grid.GetItemText(1, 1), "11");
}

TEST_F(GridDrop, ARevokedTargetTakesNoMoreDrops) {
    CGridCtrl other;
    other.SetDragAndDrop(true);
    CGridDropTarget target;
    EXPECT_FALSE(target.Register(nullptr));
    EXPECT_TRUE(target.Register(&other));
    EXPECT_FALSE(target.Register(&other));  // once
    const auto enter = [&] {
        QDragEnterEvent e(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        e.ignore();
        QApplication::sendEvent(other.viewport(), &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(enter());
    target.Revoke();
    EXPECT_FALSE(target.IsRegistered());
    EXPECT_FALSE(other.viewport()->acceptDrops());
    EXPECT_FALSE(enter());
}

}  // namespace
