// Painting of CGridCtrl: the background, the cells in view, the grid lines,
// single-cell redraws, the look of fixed and scrollable cells and the drag
// image.
//
// Rectangles here follow the system's drawing rules: a fill or a frame given
// by (left, top, right, bottom) covers left .. right - 1 and top .. bottom -
// 1, and a line from a point to another leaves out its end point. A cell
// rectangle's right and bottom are its last pixels.
#include <QBitmap>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

#include "grid/GridCtrl.h"
#include "grid/GridText.h"
#include "platform/qt/SkinLook.h"

namespace {

// Fills left .. right - 1, top .. bottom - 1.
void Fill(QPainter& dc, int l, int t, int r, int b, const QColor& colour) {
    // Right and bottom are exclusive here, so the QRect is r - l wide. An empty or inverted box
    // paints nothing, which lets callers pass zero sizes unchecked. Example: Fill(dc, 0, 0, 3, 1,
    // c) covers x 0..2.
    if (r > l && b > t) {
        dc.fillRect(QRect(l, t, r - l, b - t), colour);
    }
}

// One-pixel lines, both ends included.
void DrawHLine(QPainter& dc, int x1, int x2, int y, const QColor& colour) {
    // One is added to the larger end so both end points are painted, and the order of the two ends
    // does not matter. Example: DrawHLine(dc, 5, 2, y, c) fills x 2..5, four pixels.
    Fill(dc, std::min(x1, x2), y, std::max(x1, x2) + 1, y + 1, colour);
}
void DrawVLine(QPainter& dc, int x, int y1, int y2, const QColor& colour) {
    Fill(dc, x, std::min(y1, y2), x + 1, std::max(y1, y2) + 1, colour);
}

// The outline of left .. right - 1, top .. bottom - 1.
void Frame(QPainter& dc, int l, int t, int r, int b, const QColor& colour) {
    // Without this guard, a zero-sized box would still get lines drawn at r - 1 or b - 1, which
    // lie outside it.
    if (r <= l || b <= t) {
        return;
    }
    // The sides run to r - 1 and b - 1 inclusive, so the four lines meet and overlap at the
    // corners.
    DrawHLine(dc, l, r - 1, t, colour);
    DrawHLine(dc, l, r - 1, b - 1, colour);
    DrawVLine(dc, l, t, b - 1, colour);
    DrawVLine(dc, r - 1, t, b - 1, colour);
}

bool IsPrinting(const QPainter& dc) {
    // A painter with no device counts as not printing. The cell painters use this test to leave
    // out backgrounds and state decorations on paper.
    return dc.device() && dc.device()->devType() == QInternal::Printer;
}

}  // namespace

// --- The whole view -------------------------------------------------------------------

void CGridCtrl::OnDraw(QPainter& dc, const QRect& clip) {
    // An empty clip paints nothing, not even the background.
    if (clip.isEmpty()) {
        return;
    }
    // The background goes first; the cells and grid lines painted afterwards cover it.
    FillBackground(dc, clip);
    const int fixedRowHeight = GetFixedRowHeight();
    const int fixedColWidth = GetFixedColumnWidth();
    const CGridPos topLeft = GetTopLeftNonFixedCell();
    QRect extent;
    // Only the width and height of extent are used below, as the far ends of the grid lines.
    const CGridSpan visible = GetVisibleNonFixedRange(&extent);
    const int maxRow = visible.GetMaxRow();
    const int maxCol = visible.GetMaxCol();

    // Fixed corner.
    int bottom = -1;
    // The fixed corner is laid out from (0, 0) by adding heights and widths, with no clip test.
    // Each bottom is top + height - 1, so the next row starts one pixel lower. Example: heights 20
    // and 18 give rows at y 0..19 and 20..37.
    for (int row = 0; row < m_nFixedRows; ++row) {
        const int top = bottom + 1;
        bottom = top + GetRowHeight(row) - 1;
        int right = -1;
        for (int col = 0; col < m_nFixedCols; ++col) {
            const int left = right + 1;
            right = left + GetColumnWidth(col) - 1;
            DrawFixedCell(dc, row, col, QRect(QPoint(left, top), QPoint(right, bottom)), false);
        }
    }

    // Cells in the band of rows `firstRow..lastRow` from y `rowsTop` and the
    // columns `firstCol..lastCol` from x `colsLeft`, skipping those outside
    // the clip box.
    const auto drawBand = [&](int firstRow, int lastRow, int rowsTop, int firstCol, int lastCol,
                              int colsLeft, bool fixed) {
        // Starting at rowsTop - 1 makes the first top equal rowsTop. Rows above the clip are
        // skipped but still advance cellBottom. Since rows only grow downward, the first row below
        // the clip ends the loop.
        int cellBottom = rowsTop - 1;
        for (int row = firstRow; row <= lastRow; ++row) {
            const int top = cellBottom + 1;
            cellBottom = top + GetRowHeight(row) - 1;
            if (top > clip.bottom()) {
                break;
            }
            if (cellBottom < clip.top()) {
                continue;
            }
            int right = colsLeft - 1;
            for (int col = firstCol; col <= lastCol; ++col) {
                const int left = right + 1;
                right = left + GetColumnWidth(col) - 1;
                // Columns follow the same rule as rows: any column left of the clip only advances
                // right, and the first one past clip.right() ends the row.
                if (left > clip.right()) {
                    break;
                }
                if (right < clip.left()) {
                    continue;
                }
                const QRect rect(QPoint(left, top), QPoint(right, cellBottom));
                if (fixed) {
                    DrawFixedCell(dc, row, col, rect, false);
                } else {
                    DrawCell(dc, row, col, rect, false);
                }
            }
        }
    };
    // The three bands are: the row headings beside the visible scrollable rows, the column
    // headings above the visible scrollable columns, and then the scrollable body. Each band
    // starts right after the fixed height or width, so scrolled-off rows and columns are never
    // walked.
    drawBand(topLeft.row, maxRow, fixedRowHeight, 0, m_nFixedCols - 1, 0, true);
    drawBand(0, m_nFixedRows - 1, 0, topLeft.col, maxCol, fixedColWidth, true);
    drawBand(topLeft.row, maxRow, fixedRowHeight, topLeft.col, maxCol, fixedColWidth, false);

    // Grid lines, in the scrollable area only.
    const QColor pen = GridColour(m_crGridColour);
    // A value of 2 or 3 draws vertical lines and 1 or 3 draws horizontal ones. Each line fills a
    // cell's last pixel column (x - 1), from below the fixed rows down to the extent's height.
    if (m_nGridLines == 3 || m_nGridLines == 2) {
        int x = fixedColWidth;
        for (int col = topLeft.col; col <= maxCol; ++col) {
            x += GetColumnWidth(col);
            Fill(dc, x - 1, fixedRowHeight, x, extent.height(), pen);
        }
    }
    if (m_nGridLines == 3 || m_nGridLines == 1) {
        int y = fixedRowHeight;
        for (int row = topLeft.row; row <= maxRow; ++row) {
            // Example: with a fixed row height of 20 and rows 18 high, the first horizontal line
            // lands at y 37, which is the last pixel row of the first scrollable row.
            y += GetRowHeight(row);
            Fill(dc, fixedColWidth, y - 1, extent.width(), y, pen);
        }
    }
}

void CGridCtrl::FillBackground(QPainter& dc, const QRect& clipRect) {
    if (clipRect.isEmpty()) {
        return;
    }
    const int cl = clipRect.left();
    const int ct = clipRect.top();
    // The clip's right and bottom are inclusive, so one is added to turn them into exclusive ends
    // for Fill.
    const int cr = clipRect.right() + 1;
    const int cb = clipRect.bottom() + 1;
    QRect extent;
    GetVisibleNonFixedRange(&extent);
    const int R = extent.width();
    const int B = extent.height();
    const int W = GetFixedColumnWidth();
    const int H = GetFixedRowHeight();
    const QColor fixedBk = GridColour(m_crFixedBkColour);
    // Left of W, the fixed-column strip is filled from the clip's top down to B in the fixed
    // background. The next fill does the same for the fixed-row strip across the top, from W - 1
    // to R.
    if (cl < W && ct < B) {
        Fill(dc, cl, ct, W, B, fixedBk);
    }
    if (ct < H && cr > W && cl < R) {
        Fill(dc, W - 1, ct, R, H, fixedBk);
    }
    // The part of the clip inside the extent is pushed right and down past the headings and filled
    // in the text background.
    const QRect both = extent.intersected(clipRect);
    if (!both.isEmpty()) {
        Fill(dc, std::max(W, both.left()), std::max(H, both.top()), both.right() + 1,
             both.bottom() + 1, GridColour(m_crTextBkColour));
    }
    const QColor bk = GridColour(m_crBkColour);
    // The area right of R, over the clip's full height, and the area below B, left of R, get the
    // window background.
    if (R < cr) {
        Fill(dc, R, ct, cr, cb, bk);
    }
    if (B < cb && cl < R) {
        Fill(dc, cl, B, R, cb, bk);
    }
}

// --- Single cells ---------------------------------------------------------------------------

bool CGridCtrl::RedrawCell(int row, int col) {
    QRect rect;
    // This returns false and invalidates nothing when drawing is off, the cell is out of view or
    // its rectangle can't be got.
    if (!m_bAllowDraw || !IsCellVisible(row, col) || !GetCellRect(row, col, &rect)) {
        return false;
    }
    Invalidate(rect);
    return true;
}

bool CGridCtrl::RedrawRow(int row) {
    bool all = true;
    for (int col = 0; col < m_nCols; ++col) {
        // RedrawCell is called before the && so every cell is still tried after a failure.
        // Example: if column 2 is out of view, the other cells are still invalidated and the row
        // returns false.
        all = RedrawCell(row, col) && all;
    }
    return all;
}

bool CGridCtrl::RedrawColumn(int col) {
    bool all = true;
    for (int row = 0; row < m_nRows; ++row) {
        all = RedrawCell(row, col) && all;
    }
    return all;
}

// A heading: raised, or sunken in the focus cell's row and column; never
// focused or selected.
bool CGridCtrl::DrawFixedCell(QPainter& dc, int row, int col, QRect rect, bool) {
    if (!m_bAllowDraw) {
        return false;
    }
    GridItemInfo item;
    item.row = row;
    item.col = col;
    // There is no state bit in the mask, because headings are never drawn focused or selected.
    item.mask = GVIF_TEXT | GVIF_IMAGE | GVIF_BKCLR | GVIF_FGCLR | GVIF_FORMAT;
    if (!GetItem(&item)) {
        return false;
    }
    int l = rect.left();
    int t = rect.top();
    int r = rect.right();
    int b = rect.bottom();
    // On paper the fill is skipped. Passing the inclusive r and b as exclusive ends leaves the
    // cell's last pixel column and row unfilled; the raised edge draws on them.
    if (!IsPrinting(dc)) {
        Fill(dc, l, t, r, b,
             GridColour(item.bkClr == CLR_DEFAULT ? m_crFixedBkColour : item.bkClr));
    }
    const QColor text = GridColour(item.fgClr == CLR_DEFAULT ? m_crFixedTextColour : item.fgClr);
    // save and restore bracket the font and pen changes, so the caller's painter comes back
    // unchanged.
    dc.save();
    dc.setFont(GetItemFont(row, col));
    const QPalette colours = ShownPalette(*this);
    const CGridPos focus = m_idCurrentCell;
    if (IsValid(focus) && (focus.row == row || focus.col == col)) {
        // Sunken inner edge on the rectangle widened to the cell's last pixels.
        ++r;
        ++b;
        const QColor dark = colours.color(QPalette::Active, QPalette::Shadow);
        const QColor light = colours.color(QPalette::Active, QPalette::Midlight);
        DrawHLine(dc, l, r - 2, t, dark);
        DrawVLine(dc, l, t, b - 2, dark);
        DrawHLine(dc, l, r - 1, b - 1, light);
        DrawVLine(dc, r - 1, t, b - 1, light);
    } else {
        const QColor light = colours.color(QPalette::Active, QPalette::Light);
        const QColor dark = colours.color(QPalette::Active, QPalette::Shadow);
        // Raised: light top and left, dark right and bottom on the cell's own last pixel column
        // and row.
        DrawHLine(dc, l + 1, r, t, light);
        DrawVLine(dc, l, t, b - 1, light);
        DrawVLine(dc, r, t, b - 1, dark);
        DrawHLine(dc, l + 1, r, b, dark);
    }
    // The text is inset one pixel from the edge on all sides. In the sunken case this brings r and
    // b back to the cell's right and bottom.
    ++l;
    ++t;
    --r;
    --b;
    DrawCellText(dc, item, text, l, t, r, b);
    dc.restore();
    return true;
}

// A scrollable cell by its state: framed when focused, in the highlight
// colours when selected, else plain; printing shows neither.
bool CGridCtrl::DrawCell(QPainter& dc, int row, int col, QRect rect, bool) {
    if (!m_bAllowDraw) {
        return false;
    }
    GridItemInfo item;
    item.row = row;
    item.col = col;
    item.mask = GVIF_TEXT | GVIF_IMAGE | GVIF_STATE | GVIF_BKCLR | GVIF_FGCLR | GVIF_FORMAT;
    if (!GetItem(&item)) {
        return false;
    }
    // Per-item colours win over the grid's defaults unless they are CLR_DEFAULT.
    const QColor bk = GridColour(item.bkClr == CLR_DEFAULT ? m_crTextBkColour : item.bkClr);
    const QColor fg = GridColour(item.fgClr == CLR_DEFAULT ? m_crTextColour : item.fgClr);
    int l = rect.left();
    int t = rect.top();
    int r = rect.right();
    int b = rect.bottom();
    const bool printing = IsPrinting(dc);
    dc.save();
    QColor text = fg;
    // Focus wins over selection. The fill covers the whole cell through its last pixels, the black
    // frame sits on l..r - 1 and t..b - 1, and the text moves in one pixel.
    if (!printing && (item.state & GVIS_FOCUSED)) {
        Fill(dc, l, t, r + 1, b + 1, bk);
        Frame(dc, l, t, r, b, Qt::black);
        ++l;
        ++t;
        --r;
        --b;
    } else if (!printing && (item.state & GVIS_SELECTED)) {
        // Selected cells take the widget palette's highlight pair instead of the item's colours.
        Fill(dc, l, t, r + 1, b + 1, palette().color(QPalette::Active, QPalette::Highlight));
        text = palette().color(QPalette::Active, QPalette::HighlightedText);
    } else {
        Fill(dc, l, t, r + 1, b + 1, bk);
    }
    // The drop-highlight frame lies over whichever fill was chosen, on the rectangle as it now
    // stands, which is inset if the cell is focused.
    if (!printing && (item.state & GVIS_DROPHILITED)) {
        Frame(dc, l, t, r, b, Qt::black);
    }
    dc.setFont(GetItemFont(row, col));
    DrawCellText(dc, item, text, l, t, r, b);
    dc.restore();
    return true;
}

// The margin on both sides, the image at the top-left, then the text.
void CGridCtrl::DrawCellText(QPainter& dc, const GridItemInfo& item, const QColor& colour, int l,
                             int t, int r, int b) {
    // Example: with a margin of 2, l 10 and a 16-pixel image, the image is drawn at x 12 and the
    // text starts at x 30.
    l += m_nMargin;
    r -= m_nMargin;
    // A negative or out-of-range image index means no image, and the text keeps the full width.
    if (m_pImageList && item.image >= 0 && item.image < static_cast<int>(m_pImageList->size())) {
        const QPixmap& image = (*m_pImageList)[static_cast<std::size_t>(item.image)];
        dc.drawPixmap(l, t, image);
        l += image.width() + m_nMargin;
    }
    dc.setPen(colour);
    DrawGridText(dc, item.text, l, t, r, b, item.format);
}

QPixmap CGridCtrl::CreateDragImage(QPoint* hotSpot) {
    QRect cell;
    // No image is made without a window or a focus cell whose rectangle can be got.
    if (!m_hasWindow || !GetCellRect(m_idCurrentCell, &cell)) {
        return {};
    }
    // The cell's rectangle moved to the origin, its right and bottom edges
    // being its last pixels.
    const QSize size(cell.width() - 1, cell.height() - 1);
    if (size.isEmpty()) {
        return {};
    }
    if (hotSpot) {
        *hotSpot = QPoint(size.width(), size.height());
    }
    QPixmap image(size);
    // The pixmap is prefilled with the text background, which the mask below turns transparent.
    // Any pixel the cell paints in that same colour becomes transparent too.
    image.fill(GridColour(m_crTextBkColour));
    {
        // The painter is scoped so that it ends before the mask is taken from the pixmap.
        QPainter dc(&image);
        DrawCell(dc, m_idCurrentCell.row, m_idCurrentCell.col,
                 QRect(QPoint(0, 0), QPoint(size.width(), size.height())));
    }
    image.setMask(image.createMaskFromColor(GridColour(m_crTextBkColour), Qt::MaskInColor));
    return image;
}
