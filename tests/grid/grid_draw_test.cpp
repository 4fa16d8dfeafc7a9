// What the grid paints: the preset list as its user sets it up, cells by
// their state and colours, headings, lines, background, single-cell redraws
// and the drag image.
#include <QPainter>
#include <QScrollBar>

#include "GridTest.h"
#include "platform/qt/DialogUnits.h"

namespace {

QRgb Role(const QWidget& w, QPalette::ColorRole role) {
    return w.palette().color(QPalette::Active, role).rgb();
}

class GridDraw : public GridTest {
protected:
    QImage Shot() { return grid.grab().toImage(); }
    // The dialog's control: 201 x 92 units of its 9-point font.
    static QSize DialogUnitsSize() { return DialogUnits(9).Size(201, 92); }
};

// The preset list in a window larger than its cells: 92 + 262 pixels wide,
// seven rows of 24.
TEST_F(GridDraw, PresetListShowsLinesHeadingsFocusAndBackground) {
    Bind(grid, QRect(0, 0, 420, 200));
    SetUpPresetList(grid);
    QApplication::processEvents();
    ASSERT_EQ(grid.GetColumnWidth(0), 92);
    ASSERT_EQ(grid.GetRowHeight(0), 24);
    ASSERT_EQ(grid.viewport()->size(), QSize(420, 200));
    const QImage image = Shot();
    const QRgb line = qRgb(0x33, 0x99, 0xFF);
    // Grid lines: the right edge of column 1 and the bottom of rows 1..6,
    // in the scrollable area only.
    for (int y = 24; y <= 167; y += 11) {
        EXPECT_EQ(image.pixel(353, y), line) << "x 353, y " << y;
    }
    for (const int y : {47, 71, 95, 119, 143, 167}) {
        for (const int x : {92, 200, 352}) {
            EXPECT_EQ(image.pixel(x, y), line) << x << ", " << y;
        }
    }
    EXPECT_NE(image.pixel(91, 47), line);   // not across the heading column
    EXPECT_NE(image.pixel(353, 10), line);  // nor down the heading row
    EXPECT_NE(image.pixel(354, 100), line);

    const QRgb dark = Role(grid, QPalette::Shadow);
    const QRgb light = Role(grid, QPalette::Light);
    const QRgb lightInner = Role(grid, QPalette::Midlight);
    // Headings of the focus row (row 1) and column (column 1): sunken.
    EXPECT_EQ(image.pixel(150, 0), dark);
    EXPECT_EQ(image.pixel(92, 10), dark);
    EXPECT_EQ(image.pixel(150, 23), lightInner);
    EXPECT_EQ(image.pixel(353, 10), lightInner);
    EXPECT_EQ(image.pixel(10, 24), dark);
    EXPECT_EQ(image.pixel(0, 30), dark);
    EXPECT_EQ(image.pixel(10, 47), lightInner);
    // Other headings: raised.
    EXPECT_EQ(image.pixel(10, 0), light);
    EXPECT_EQ(image.pixel(0, 10), light);
    EXPECT_EQ(image.pixel(91, 10), dark);
    EXPECT_EQ(image.pixel(10, 23), dark);
    EXPECT_EQ(image.pixel(10, 48), light);
    EXPECT_EQ(image.pixel(10, 71), dark);
    const QRgb face = Role(grid, QPalette::Button);
    EXPECT_EQ(image.pixel(5, 60), face);

    // The focus cell in the highlight colours, the others plain.
    EXPECT_EQ(image.pixel(100, 30), Role(grid, QPalette::Highlight));
    EXPECT_EQ(image.pixel(92, 24), Role(grid, QPalette::Highlight));
    EXPECT_EQ(image.pixel(100, 60), Role(grid, QPalette::Base));
    bool highlightText = false;
    for (int x = 150; x < 300 && !highlightText; ++x) {
        highlightText = image.pixel(x, 36) == Role(grid, QPalette::HighlightedText);
    }
    EXPECT_TRUE(highlightText);

    // Background right of and below the cells.
    const QRgb background = Role(grid, QPalette::Dark);
    EXPECT_EQ(image.pixel(354, 10), background);
    EXPECT_EQ(image.pixel(419, 199), background);
    EXPECT_EQ(image.pixel(200, 168), background);
    EXPECT_EQ(image.pixel(10, 190), background);
}

TEST_F(GridDraw, WithoutAFocusCellEveryHeadingIsRaised) {
    Bind(grid, QRect(0, 0, 420, 200));
    SetUpPresetList(grid);
    grid.SetFocusCellAt(-1, -1);
    const QImage image = Shot();
    EXPECT_EQ(image.pixel(150, 0), Role(grid, QPalette::Light));
    EXPECT_EQ(image.pixel(10, 24), Role(grid, QPalette::Light));
    EXPECT_EQ(image.pixel(353, 10), Role(grid, QPalette::Shadow));
}

TEST_F(GridDraw, CellsDrawByTheirState) {
    Bind(grid, QRect(0, 0, 300, 200));
    Shape(grid, 6, 3, 1, 1, 20, 60);
    grid.SetGridLines(0);
    grid.SetItemState(1, 1, GVIS_FOCUSED | GVIS_SELECTED);
    grid.SetItemState(2, 1, GVIS_SELECTED);
    grid.SetItemState(3, 1, GVIS_DROPHILITED);
    grid.SetItemState(4, 1, GVIS_READONLY | GVIS_MODIFIED);
    const QImage image = Shot();
    const QRgb black = qRgb(0, 0, 0);
    const QRgb base = Role(grid, QPalette::Base);
    // Focused and selected: framed, in the cell's own colours.
    EXPECT_EQ(image.pixel(60, 25), black);
    EXPECT_EQ(image.pixel(118, 25), black);
    EXPECT_EQ(image.pixel(80, 20), black);
    EXPECT_EQ(image.pixel(80, 38), black);
    EXPECT_EQ(image.pixel(119, 25), base);
    EXPECT_EQ(image.pixel(65, 25), base);
    // Selected alone: the highlight.
    EXPECT_EQ(image.pixel(60, 45), Role(grid, QPalette::Highlight));
    EXPECT_EQ(image.pixel(119, 59), Role(grid, QPalette::Highlight));
    // Drop highlight: framed.
    EXPECT_EQ(image.pixel(60, 65), black);
    EXPECT_EQ(image.pixel(65, 65), base);
    // Other bits do not show.
    EXPECT_EQ(image.pixel(60, 85), base);
}

TEST_F(GridDraw, ColoursComeFromTheCellOrTheGrid) {
    Bind(grid, QRect(0, 0, 300, 200));
    Shape(grid, 4, 3, 1, 1, 20, 60);
    grid.SetGridLines(0);
    grid.SetTextBkColor(RGB(1, 2, 3));
    grid.SetFixedBkColor(RGB(4, 5, 6));
    grid.SetBkColor(RGB(7, 8, 9));
    grid.SetItemBackColor(2, 1, RGB(200, 0, 0));
    grid.SetItemBackColor(2, 0, RGB(0, 200, 0));
    const QImage image = Shot();
    EXPECT_EQ(image.pixel(70, 25), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(70, 45), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(30, 30), qRgb(4, 5, 6));
    EXPECT_EQ(image.pixel(30, 50), qRgb(0, 200, 0));
    EXPECT_EQ(image.pixel(250, 10), qRgb(7, 8, 9));
    EXPECT_EQ(image.pixel(30, 150), qRgb(7, 8, 9));
}

TEST_F(GridDraw, GridLinesFollowTheSetting) {
    Bind(grid, QRect(0, 0, 300, 200));
    Shape(grid, 4, 3, 1, 1, 20, 60);
    grid.SetGridColor(RGB(0, 0, 255));
    const QRgb line = qRgb(0, 0, 255);
    const struct {
        int lines;
        bool horizontal;
        bool vertical;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        grid.SetGridLines(c.lines);
        const QImage image = Shot();
        EXPECT_EQ(image.pixel(80, 39) == line, c.horizontal) << c.lines;
        EXPECT_EQ(image.pixel(119, 30) == line, c.vertical) << c.lines;
    }
}

TEST_F(GridDraw, TheImageComesFirstAtTheMargin) {
    grid.SetMetrics(std::make_unique<FixedMetrics>(16, 0, 7, 4));
    Bind(grid, QRect(0, 0, 300, 200));
    Shape(grid, 4, 3, 1, 1, 20, 60);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const std::vector<QPixmap> images{red};
    grid.SetImageList(&images);
    grid.SetItemImage(2, 1, 0);
    grid.SetItemImage(2, 0, 0);
    const QImage image = Shot();
    const QRgb redPixel = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(64, 45), redPixel);  // plain cell at (60, 40): 60 + margin 4
    EXPECT_EQ(image.pixel(79, 55), redPixel);
    EXPECT_NE(image.pixel(63, 45), redPixel);
    EXPECT_NE(image.pixel(80, 45), redPixel);
    EXPECT_EQ(image.pixel(5, 41), redPixel);  // heading: inside its edge, 0 + 1 + 4
    EXPECT_NE(image.pixel(4, 45), redPixel);
    QRect text;
    ASSERT_TRUE(grid.GetTextRect(2, 1, &text));
    EXPECT_EQ(text.left(), 60 + 16 + 4);
}

TEST_F(GridDraw, DrawingFillsTheCellWhateverEraseSays) {
    Bind(grid, QRect(0, 0, 300, 200));
    Shape(grid, 3, 2, 1, 1, 20, 60);
    QPixmap canvas(60, 20);
    canvas.fill(Qt::green);
    {
        QPainter dc(&canvas);
        EXPECT_TRUE(grid.DrawCell(dc, 1, 1, QRect(0, 0, 60, 20), false));
    }
    EXPECT_EQ(canvas.toImage().pixel(59, 19), Role(grid, QPalette::Base));
    canvas.fill(Qt::green);
    {
        QPainter dc(&canvas);
        EXPECT_TRUE(grid.DrawFixedCell(dc, 0, 1, QRect(0, 0, 60, 20), false));
    }
    EXPECT_EQ(canvas.toImage().pixel(30, 10), Role(grid, QPalette::Button));
    QPainter dc(&canvas);
    EXPECT_FALSE(grid.DrawCell(dc, 5, 1, QRect(0, 0, 60, 20)));
    grid.SetRedraw(false);
    EXPECT_FALSE(grid.DrawCell(dc, 1, 1, QRect(0, 0, 60, 20)));
    EXPECT_FALSE(grid.DrawFixedCell(dc, 0, 1, QRect(0, 0, 60, 20)));
    EXPECT_FALSE(grid.RedrawCell(1, 1));
    grid.SetRedraw(true);
    EXPECT_TRUE(grid.RedrawCell(1, 1));
    EXPECT_TRUE(grid.RedrawRow(1));
    EXPECT_FALSE(grid.RedrawRow(7));
    EXPECT_TRUE(grid.RedrawColumn(1));
}

TEST_F(GridDraw, TheDragImageIsTheFocusCell) {
    Bind(grid, QRect(0, 0, 300, 200));
    Shape(grid, 3, 2, 1, 1, 20, 60);
    QPoint hotSpot;
    EXPECT_TRUE(grid.CreateDragImage(&hotSpot).isNull());
    grid.SetFocusCellAt(1, 1);
    const QPixmap image = grid.CreateDragImage(&hotSpot);
    EXPECT_EQ(image.size(), QSize(59, 19));
    EXPECT_EQ(hotSpot, QPoint(59, 19));
}

TEST_F(GridDraw, TheListAtItsControlSizeShowsSixPresets) {
    const QSize size = DialogUnitsSize();
    Bind(grid, QRect(QPoint(0, 0), size));
    SetUpPresetList(grid);
    QApplication::processEvents();
    // Set while both columns had the default width, the vertical bar covers
    // the six rows (144 pixels). Once column 1 is 262 wide, the only
    // scrollable column is cut and the bars stay as they were.
    EXPECT_EQ(size, QSize(352, 161));
    const QScrollBar* bar = grid.verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum() + bar->pageStep() - 1, 143);
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    EXPECT_EQ(grid.GetVisibleNonFixedRange(), CGridSpan(1, 1, 6, 1));
    const QImage image = Shot();
    EXPECT_EQ(image.pixel(100, 30), Role(grid, QPalette::Highlight));
    EXPECT_EQ(image.pixel(200, 143), qRgb(0x33, 0x99, 0xFF));
}

}  // namespace
