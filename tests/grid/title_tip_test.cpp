// The title tip: shown only for a text that does not fit, passing clicks,
// moves and keys on to what lies below it.
#include <QFontMetrics>

#include "GridTest.h"

namespace {

// The mouse moves and presses delivered to a widget, with their points
// (seen by the application, so a move reaches the log even where the widget
// does not track the mouse).
class InputLog : public QObject {
public:
    // Filters at the application level, so it sees events addressed to the widget before the
    // widget handles them.
    explicit InputLog(QWidget* w) : m_widget(w) { qApp->installEventFilter(this); }
    ~InputLog() override { qApp->removeEventFilter(this); }
    std::vector<QPoint> moves;
    std::vector<QPoint> presses;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != m_widget) {
            return false;
        }
        if (e->type() == QEvent::MouseMove) {
            moves.push_back(static_cast<QMouseEvent*>(e)->position().toPoint());
        } else if (e->type() == QEvent::MouseButtonPress) {
            presses.push_back(static_cast<QMouseEvent*>(e)->position().toPoint());
        }
        // Returns false so every event goes on to its target unchanged.
        return false;
    }

private:
    QObject* m_widget;
};

class TitleTip : public GridTest {
protected:
    // The focus must sit on the grid, because Show draws nothing while no widget has the focus.
    void SetUp() override {
        GridTest::SetUp();
        Bind(grid, QRect(0, 0, 300, 200));
        Shape(grid, 5, 3, 1, 1, 24, 60);
        grid.SetFocusCellAt(1, 1);
        grid.setFocus();
        QApplication::processEvents();
    }
    // Cell (2, 1)'s rectangle, 60 x 24 at (60, 48).
    static QRect CellRect() { return {60, 48, 60, 24}; }
    static QString LongText() { return QStringLiteral("A name far too long for its cell"); }
    // Builds the event with both local and global points, so the tip can map it to the widget
    // below. Only a press carries a pressed button.
    void SendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button) {
        QMouseEvent event(type, local, w->mapToGlobal(local), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }

    // A reference to the grid's own tip, which the grid itself hides on scrolls and keys.
    CTitleTip& tip = grid.GetTitleTip();
};

TEST_F(TitleTip, ATextThatFitsShowsNothing) {
    ASSERT_TRUE(tip.HasWindow());
    // "ab" fits the 60-wide cell, so the tip stays hidden and grabs nothing.
    tip.Show(CellRect(), QStringLiteral("ab"));
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    // Nor does one shown while no widget has the focus.
    grid.clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    tip.Show(CellRect(), LongText());
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(TitleTip, ATextCutOffShowsOverItsCellAndGrabsTheMouse) {
    // The offset 2 shifts the tip 2 pixels right of the cell. The tip pads its text with a space
    // on each side, sizes itself to that text plus 2, and keeps the cell's height of 24.
    tip.Show(CellRect(), LongText(), 2);
    ASSERT_TRUE(tip.isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), &tip);
    EXPECT_EQ(QApplication::focusWidget(), &grid);  // shown without taking the focus
    const QPoint cell = grid.viewport()->mapToGlobal(QPoint(60, 48));
    const int width = QFontMetrics(grid.GetFont()).horizontalAdvance(tip.Text());
    EXPECT_EQ(tip.Text(), QLatin1Char(' ') + LongText() + QLatin1Char(' '));
    EXPECT_EQ(tip.geometry(), QRect(cell + QPoint(2, 0), QSize(width + 2, 24)));
    EXPECT_EQ(tip.HoverRect(), QRect(cell, QSize(60, 24)));
    tip.Hide();
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(TitleTip, AClickOnTheTipReachesTheCellBelow) {
    InputLog log(grid.viewport());
    tip.Show(CellRect(), LongText());
    ASSERT_TRUE(tip.isVisible());
    // A press at (10, 5) on the tip, which sits at the cell's corner (60, 48), hides the tip and
    // reaches the viewport at (70, 53). The cell below then takes the focus.
    SendMouse(&tip, QEvent::MouseButtonPress, QPoint(10, 5), Qt::LeftButton);
    EXPECT_FALSE(tip.isVisible());
    QApplication::processEvents();
    ASSERT_EQ(log.presses.size(), 1u);
    EXPECT_EQ(log.presses[0], QPoint(70, 53));  // the same screen point
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(2, 1));
}

TEST_F(TitleTip, MovesInsideTheHoverRectangleKeepTheTip) {
    InputLog log(grid.viewport());
    const QRect hover(0, 48, 200, 24);
    // The hover rectangle covers y 48 to 71 across 200 pixels. A move at y 60 stays inside, and
    // one at y 80 leaves it, hiding the tip and releasing the mouse.
    tip.Show(CellRect(), LongText(), 0, &hover);
    ASSERT_TRUE(tip.isVisible());
    const QPoint origin = tip.mapFromGlobal(grid.viewport()->mapToGlobal(QPoint(0, 0)));
    SendMouse(&tip, QEvent::MouseMove, origin + QPoint(190, 60), Qt::NoButton);
    EXPECT_TRUE(tip.isVisible());
    SendMouse(&tip, QEvent::MouseMove, origin + QPoint(190, 80), Qt::NoButton);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QApplication::processEvents();
    // Only the move that left the rectangle is passed on to the viewport.
    EXPECT_EQ(log.moves, (std::vector<QPoint>{QPoint(190, 80)}));
}

TEST_F(TitleTip, AKeyHidesTheTipAndReachesTheGrid) {
    tip.Show(CellRect(), LongText());
    ASSERT_TRUE(tip.isVisible());
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_FALSE(tip.isVisible());
    // The key is passed on as a posted event, so the focus moves only once pending events run.
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 1));  // not yet: it was passed on
    QApplication::processEvents();
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(2, 1));
    QTest::keyClick(&grid, Qt::Key_Down);  // the tip is gone: the grid's own
    EXPECT_EQ(grid.GetFocusCell(), CGridPos(3, 1));
}

TEST_F(TitleTip, ASecondShowOnlyMovesTheHoverRectangle) {
    tip.Show(CellRect(), LongText());
    const QRect shown = tip.geometry();
    const QRect other(60, 72, 60, 24);
    // While the tip shows, a second Show keeps the first text and geometry and takes only the new
    // cell as its hover rectangle, mapped to screen coordinates.
    tip.Show(other, QStringLiteral("Another text, also too long"));
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.geometry(), shown);
    EXPECT_EQ(tip.Text(), QLatin1Char(' ') + LongText() + QLatin1Char(' '));
    EXPECT_EQ(tip.HoverRect(), QRect(grid.viewport()->mapToGlobal(other.topLeft()), other.size()));
}

TEST_F(TitleTip, AScrollHidesTheTip) {
    grid.SetRowCount(20);
    for (int row = 5; row < 20; ++row) {
        grid.SetRowHeight(row, 24);
    }
    grid.ResetScrollBars();
    tip.Show(CellRect(), LongText());
    ASSERT_TRUE(tip.isVisible());
    // Scrolling in either direction hides the tip.
    grid.OnVScroll(SB_LINEDOWN);
    EXPECT_FALSE(tip.isVisible());
    tip.Show(CellRect(), LongText());
    grid.OnHScroll(SB_LINERIGHT);
    EXPECT_FALSE(tip.isVisible());

    // A grid without a window has no tip window: nothing shows.
    CGridCtrl alone(3, 3);
    EXPECT_FALSE(alone.GetTitleTip().HasWindow());
    alone.GetTitleTip().Show(CellRect(), LongText());
    EXPECT_FALSE(alone.GetTitleTip().isVisible());
}

}  // namespace
