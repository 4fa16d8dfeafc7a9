// Scroll bars, scrolling by code and by the bars, and the mapping between
// cells and client pixels.
#include <QImage>
#include <QScreen>
#include <QScrollBar>

#include <utility>

#include "GridTest.h"

namespace {

class GridScroll : public GridTest {
protected:
    // One fixed row and ten rows of 20 in a client area 100 high; two
    // columns of 50 (one fixed), narrower than the client.
    void TenRows() {
        Bind(grid, QRect(0, 0, 200, 100));
        Shape(grid, 11, 2, 1, 1, 20, 50);
        ASSERT_EQ(grid.viewport()->height(), 100);
    }
    int Position() const { return grid.GetScrollPosition(SB_VERT); }
    // The maximum as the bars' owner sets it: last position + page - 1.
    int Maximum(const QScrollBar* bar) const { return bar->maximum() + bar->pageStep() - 1; }
};

TEST_F(GridScroll, PageAndMaximumFollowTheRows) {
    TenRows();
    const QScrollBar* bar = grid.verticalScrollBar();
    EXPECT_EQ(bar->pageStep(), 80);
    EXPECT_EQ(Maximum(bar), 199);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    grid.OnVScroll(SB_PAGEDOWN);
    EXPECT_EQ(Position(), 80);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), CGridPos(5, 1));
    grid.OnVScroll(SB_PAGEDOWN);
    EXPECT_EQ(Position(), 120);  // the last position: the last row's bottom at the client's
    grid.OnVScroll(SB_PAGEUP);
    EXPECT_EQ(Position(), 40);
    grid.OnVScroll(SB_PAGEUP);
    EXPECT_EQ(Position(), 0);
}

TEST_F(GridScroll, LinesMoveByTheRowAtTheTopAndStopAtTheEnds) {
    TenRows();
    grid.SetRowHeight(1, 30);
    grid.ResetScrollBars();
    grid.OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(Position(), 30);
    grid.OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(Position(), 50);
    grid.OnVScroll(SB_LINEUP);  // back by the row above the top one
    EXPECT_EQ(Position(), 30);
    grid.OnVScroll(SB_TOP);
    EXPECT_EQ(Position(), 0);
    grid.OnVScroll(SB_LINEUP);
    EXPECT_EQ(Position(), 0);
    grid.OnVScroll(SB_BOTTOM);
    const int end = Position();
    EXPECT_EQ(end, 130);
    grid.OnVScroll(SB_LINEDOWN);  // read back unchanged: nothing more
    EXPECT_EQ(Position(), end);
    grid.OnVScroll(99);
    EXPECT_EQ(Position(), end);
}

// Only one scrollable row, taller than the client: its bottom passes the
// client's, so the bars keep what they had; the position stays inside it.
TEST_F(GridScroll, LineUpNeedsARowAboveTheTopOne) {
    TenRows();
    grid.SetScrollPosition(SB_VERT, 50);
    grid.SetRowHeight(1, 300);
    grid.SetRowCount(2);
    QApplication::processEvents();
    ASSERT_EQ(Position(), 50);
    ASSERT_EQ(grid.GetTopLeftNonFixedCell().row, 1);
    grid.OnVScroll(SB_LINEUP);
    EXPECT_EQ(Position(), 50);
}

TEST_F(GridScroll, TheBarsStepThroughTheGrid) {
    TenRows();
    QScrollBar* bar = grid.verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Position(), 20);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Position(), 100);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Position(), 80);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(Position(), 0);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Position(), 120);
    // Dragging the thumb tracks it; a position inside a row shows the next.
    bar->setSliderPosition(45);
    EXPECT_EQ(Position(), 45);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), CGridPos(4, 1));
}

TEST_F(GridScroll, MessagesToTheGridScrollIt) {
    TenRows();
    grid.Receiver().PostMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(Position(), 0);
    RunPosted();
    EXPECT_EQ(Position(), 20);
    EXPECT_EQ(grid.Receiver().SendMessage(WM_VSCROLL, SB_TOP), 0);
    EXPECT_EQ(Position(), 0);
}

TEST_F(GridScroll, SidewaysAsDownwards) {
    Bind(grid, QRect(0, 0, 200, 100));
    Shape(grid, 2, 8, 1, 1, 20, 40);
    const QScrollBar* bar = grid.horizontalScrollBar();
    EXPECT_EQ(bar->pageStep(), 160);
    EXPECT_EQ(Maximum(bar), 279);
    grid.OnHScroll(SB_LINERIGHT);
    EXPECT_EQ(grid.GetScrollPosition(SB_HORZ), 40);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), CGridPos(1, 2));
    grid.OnHScroll(SB_PAGERIGHT);
    EXPECT_EQ(grid.GetScrollPosition(SB_HORZ), 120);
    grid.OnHScroll(SB_LINELEFT);
    EXPECT_EQ(grid.GetScrollPosition(SB_HORZ), 80);
    grid.OnHScroll(SB_RIGHT);
    EXPECT_EQ(grid.GetScrollPosition(SB_HORZ), 120);
    grid.OnHScroll(SB_LEFT);
    EXPECT_EQ(grid.GetScrollPosition(SB_HORZ), 0);
}

// A line scroll moves what is on screen and repaints only the strip that
// comes into view: the screen must then show what a whole repaint shows.
TEST_F(GridScroll, ALineScrollEachWayLeavesTheScreenAsAWholeRepaint) {
    Bind(grid, QRect(0, 0, 200, 100));
    Shape(grid, 11, 8, 1, 1, 20, 40);
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 8; ++c) {
            grid.SetItemText(r, c, QString::number(r * 10 + c));
        }
    }
    const auto onScreen = [&] {
        QApplication::processEvents();
        return host.screen()->grabWindow(host.winId()).toImage();
    };
    const auto repainted = [&] {
        grid.viewport()->repaint();
        return onScreen();
    };
    const std::pair<Qt::Orientation, int> steps[] = {
        {Qt::Vertical, SB_LINEDOWN},
        {Qt::Vertical, SB_LINEDOWN},
        {Qt::Vertical, SB_LINEUP},
        {Qt::Horizontal, SB_LINERIGHT},
        {Qt::Horizontal, SB_LINERIGHT},
        {Qt::Horizontal, SB_LINELEFT},
    };
    for (const auto& [orientation, code] : steps) {
        if (orientation == Qt::Vertical) {
            grid.OnVScroll(code);
        } else {
            grid.OnHScroll(code);
        }
        const QImage scrolled = onScreen();
        EXPECT_EQ(scrolled, repainted()) << orientation << " " << code;
    }
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), CGridPos(2, 2));
}

TEST_F(GridScroll, AClientNoLargerThanTheFixedAreaKeepsTheBars) {
    TenRows();
    grid.OnVScroll(SB_PAGEDOWN);
    grid.SetRowHeight(0, 150);
    grid.ResetScrollBars();
    EXPECT_EQ(grid.verticalScrollBar()->pageStep(), 80);
    EXPECT_EQ(Position(), 80);
}

TEST_F(GridScroll, VisibleRangesCountPartRows) {
    Bind(grid, QRect(0, 0, 200, 81));
    Shape(grid, 11, 2, 1, 1, 20, 50);
    QRect extent;
    // Row 4 starts at y 80: only its top pixel shows.
    EXPECT_EQ(grid.GetVisibleNonFixedRange(&extent), CGridSpan(1, 1, 4, 1));
    EXPECT_EQ(extent, QRect(0, 0, 100, 81));
    EXPECT_EQ(grid.GetFullyVisibleNonFixedRange(), CGridSpan(1, 1, 3, 1));
    EXPECT_EQ(grid.GetCellRange(), CGridSpan(0, 0, 10, 1));
}

TEST_F(GridScroll, PointsMapToCells) {
    TenRows();
    grid.OnVScroll(SB_LINEDOWN);
    grid.OnVScroll(SB_LINEDOWN);  // rows 3.. at the top
    struct Case {
        QPoint point;
        bool allowFixed;
        CGridPos cell;
    };
    const Case cases[] = {
        {{10, 10}, true, {0, 0}},    {{10, 10}, false, {-1, -1}}, {{60, 25}, false, {3, 1}},
        {{60, 39}, true, {3, 1}},    {{60, 40}, true, {4, 1}},    {{49, 40}, true, {4, 0}},
        {{-1, 40}, true, {4, -1}},   {{100, 40}, true, {4, -1}},  {{60, -1}, true, {-1, 1}},
        {{49, 19}, false, {-1, -1}}, {{50, 20}, false, {3, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.CellFromPoint(c.point, c.allowFixed), c.cell)
            << c.point.x() << ", " << c.point.y() << (c.allowFixed ? " fixed allowed" : "");
    }
}

TEST_F(GridScroll, CellsAboveTheTopRowHaveNoPlace) {
    TenRows();
    grid.OnVScroll(SB_LINEDOWN);
    grid.OnVScroll(SB_LINEDOWN);
    QRect rect;
    QPoint origin;
    EXPECT_FALSE(grid.GetCellRect(2, 1, &rect));
    EXPECT_FALSE(grid.GetCellOrigin(2, 1, &origin));
    EXPECT_TRUE(grid.GetCellRect(0, 0, &rect));
    EXPECT_EQ(rect, QRect(0, 0, 50, 20));
    EXPECT_TRUE(grid.GetCellRect(3, 1, &rect));
    EXPECT_EQ(rect, QRect(50, 20, 50, 20));
    EXPECT_TRUE(grid.GetCellRect(3, 0, &rect));
    EXPECT_EQ(rect, QRect(0, 20, 50, 20));
    // A cell past the bottom still has its place, outside the client area.
    EXPECT_TRUE(grid.GetCellOrigin(10, 1, &origin));
    EXPECT_EQ(origin, QPoint(50, 160));
    EXPECT_FALSE(grid.GetCellRect(11, 1, &rect));
    // A span ending in column 0 ends at column 0's right edge.
    EXPECT_TRUE(grid.GetCellRangeRect(CGridSpan(0, 0, 4, 0), &rect));
    EXPECT_EQ(rect, QRect(QPoint(0, 0), QPoint(49, 59)));
    EXPECT_FALSE(grid.GetCellRangeRect(CGridSpan(1, 1, 4, 1), &rect));
    EXPECT_TRUE(grid.GetTextRect(3, 1, &rect));
    EXPECT_EQ(rect, QRect(50, 20, 50, 20));
}

TEST_F(GridScroll, DividersLieInTheHeadings) {
    TenRows();
    EXPECT_TRUE(grid.IsOverRowDivider({10, 22}));   // top of row 1
    EXPECT_TRUE(grid.IsOverRowDivider({10, 38}));   // bottom of row 1
    EXPECT_FALSE(grid.IsOverRowDivider({10, 30}));  // its middle
    EXPECT_FALSE(grid.IsOverRowDivider({60, 38}));  // not in the heading column
    EXPECT_FALSE(grid.IsOverRowDivider({10, 2}));   // top of row 0 is no divider
    EXPECT_TRUE(grid.IsOverColumnDivider({52, 5}));
    EXPECT_TRUE(grid.IsOverColumnDivider({98, 5}));
    EXPECT_FALSE(grid.IsOverColumnDivider({75, 5}));
    EXPECT_FALSE(grid.IsOverColumnDivider({52, 30}));
}

TEST_F(GridScroll, AnEmptyGridPaintsResizesAndScrolls) {
    Bind(grid, QRect(0, 0, 120, 80));
    const QImage image = grid.grab().toImage();
    EXPECT_EQ(image.pixel(60, 40), grid.palette().color(QPalette::Active, QPalette::Dark).rgb());
    grid.resize(150, 90);
    for (int code = SB_LINEUP; code <= SB_BOTTOM; ++code) {
        grid.OnVScroll(code);
        grid.OnHScroll(code);
    }
    grid.ResetScrollBars();
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 0);
    EXPECT_EQ(grid.GetVisibleNonFixedRange(), CGridSpan(0, 0, -1, -1));
    EXPECT_EQ(grid.CellFromPoint({5, 5}), CGridPos(-1, -1));
    grid.EnsureVisible(0, 0);
    grid.SelectAllCells();
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedRange()));
}

}  // namespace
