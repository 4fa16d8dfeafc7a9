// Scrolling and the mapping between cells and client pixels of CGridCtrl.
#include <QScrollBar>

#include <algorithm>

#include "grid/GridCtrl.h"

// --- Scroll bars ---------------------------------------------------------------------

QScrollBar* CGridCtrl::Bar(int bar) const {
    // Any bar value other than SB_VERT selects the horizontal bar.
    return bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
}

int CGridCtrl::GetScrollPosition(int bar, bool track) const {
    const QScrollBar* scrollBar = Bar(bar);
    // The slider position follows a drag at once, while the value is the committed position.
    return track ? scrollBar->sliderPosition() : scrollBar->value();
}

// The bar keeps the position inside 0 .. maximum - page + 1.
bool CGridCtrl::SetScrollPosition(int bar, int position, bool) {
    // The result is true even when the bar clamps the position; OnScroll finds a clamp by reading
    // the position back.
    Bar(bar)->setValue(position);
    return true;
}

// A bar's own action becomes the grid's scroll code; the grid moves the bar.
void CGridCtrl::OnBarAction(Qt::Orientation orientation, int action) {
    QScrollBar* bar = orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    int code = -1;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        case QAbstractSlider::SliderMove:
            code = SB_THUMBTRACK;
            break;
        default:
            break;
    }
    // The bar has already moved its slider for this action; putting it back at the value cancels
    // that step, so only OnScroll moves the bar. A drag keeps its slider position, which the
    // thumb-track code reads.
    if (action != QAbstractSlider::SliderMove) {
        bar->setSliderPosition(bar->value());
    }
    // Actions with no matching code end here, after the reset.
    if (code < 0) {
        return;
    }
    OnScroll(orientation, code);
}

// Showing or hiding a bar resizes the client area later; the resize resets
// the bars again.
void CGridCtrl::ResetScrollBars() {
    if (!m_bAllowDraw || !m_hasWindow) {
        return;
    }
    const QSize client = ClientRect().size();
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();
    const int visibleWidth = client.width() - fixedWidth;
    const int visibleHeight = client.height() - fixedHeight;
    // When the fixed cells fill the client area, the bars keep their old settings.
    if (visibleWidth <= 0 || visibleHeight <= 0) {
        return;
    }
    const int virtualWidth = GetTotalWidth() - fixedWidth;
    const int virtualHeight = GetTotalHeight() - fixedHeight;
    if (!IsValid(GetFullyVisibleNonFixedRange())) {
        return;
    }
    verticalScrollBar()->setPageStep(visibleHeight);
    horizontalScrollBar()->setPageStep(visibleWidth);
    // The maximum is the last pixel of the scrollable content. With 300 pixels visible out of
    // 1000, m_nVScrollMax is 999, the bar's range 0 to 700 and its page 300; content that fits
    // gives 0 and a range of 0 to 0.
    m_nVScrollMax = visibleHeight < virtualHeight ? virtualHeight - 1 : 0;
    m_nHScrollMax = visibleWidth < virtualWidth ? virtualWidth - 1 : 0;
    verticalScrollBar()->setRange(0, m_nVScrollMax ? m_nVScrollMax - visibleHeight + 1 : 0);
    horizontalScrollBar()->setRange(0, m_nHScrollMax ? m_nHScrollMax - visibleWidth + 1 : 0);
}

// --- Scrolling ---------------------------------------------------------------------------

void CGridCtrl::OnVScroll(int code) {
    OnScroll(Qt::Vertical, code);
}

void CGridCtrl::OnHScroll(int code) {
    OnScroll(Qt::Horizontal, code);
}

// One handler for both bars: "along" is down the rows for the vertical bar
// and across the columns for the horizontal one, whose codes have the same
// numbers (a line right is a line down, the right end the bottom).
void CGridCtrl::OnScroll(Qt::Orientation orientation, int code) {
    // Focus is taken and the title tip hidden before any scroll, even one that does not move.
    TakeFocus();
    m_TitleTip.Hide();
    const bool vertical = orientation == Qt::Vertical;
    const int bar = vertical ? SB_VERT : SB_HORZ;
    const int maximum = vertical ? m_nVScrollMax : m_nHScrollMax;
    const int position = GetScrollPosition(bar);
    const CGridPos topLeft = GetTopLeftNonFixedCell();
    const int first = vertical ? topLeft.row : topLeft.col;
    const int fixedItems = vertical ? m_nFixedRows : m_nFixedCols;
    const auto size = [&](int item) {
        return vertical ? GetRowHeight(item) : GetColumnWidth(item);
    };
    const QRect client = ClientRect();
    const int length = vertical ? client.height() : client.width();
    const int breadth = vertical ? client.width() : client.height();
    const int fixed = vertical ? GetFixedRowHeight() : GetFixedColumnWidth();
    // The strip from along to along + extent, across the whole client area.
    const auto strip = [&](int from, int extent) {
        return vertical ? QRect(0, from, breadth, extent) : QRect(from, 0, extent, breadth);
    };
    const auto shift = [&](int by, const QRect& area) {
        if (m_hasWindow && !area.isEmpty()) {
            viewport()->scroll(vertical ? 0 : by, vertical ? by : 0, area);
        }
    };
    // The fixed band is left out of the scrolled area, so fixed rows or columns never move.
    const QRect scrolled = strip(fixed, length - fixed);
    const int page = length - fixed;
    switch (code) {
        case SB_LINEDOWN:
            if (position < maximum) {
                // The step is the size of the first visible item, so a line moves the top-left
                // cell by exactly one item.
                const int step = size(first);
                SetScrollPosition(bar, position + step);
                // The bar's range can end below maximum: with a range of 0 to 700 and maximum 999,
                // a position of 700 is clamped back to 700, and nothing is shifted.
                if (GetScrollPosition(bar) == position) {
                    break;
                }
                // The pixels already drawn are moved, and only the strip uncovered at the far end
                // is repainted.
                shift(-step, scrolled);
                Invalidate(strip(length - step, step));
            }
            break;
        case SB_LINEUP:
            // The item before the first visible one is used as the step; there is none once the
            // first scrollable item is showing.
            if (position > 0 && first > fixedItems) {
                const int step = size(first - 1);
                SetScrollPosition(bar, std::max(position - step, 0));
                shift(step, scrolled);
                Invalidate(strip(fixed, step));
            }
            break;
        case SB_PAGEDOWN:
            if (position < maximum) {
                // A page moves by the length of the area past the fixed band, and everything in
                // that area is repainted rather than shifted.
                SetScrollPosition(bar, std::min(position + page, maximum));
                Invalidate(scrolled);
            }
            break;
        case SB_PAGEUP:
            if (position > 0) {
                SetScrollPosition(bar, std::max(position - page, 0));
                Invalidate(scrolled);
            }
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // A drag that leaves the same top-left cell repaints nothing, because the cells drawn
            // stay the same.
            SetScrollPosition(bar, GetScrollPosition(bar, true));
            if (GetTopLeftNonFixedCell() != topLeft) {
                Invalidate(scrolled);
            }
            break;
        case SB_TOP:
            if (position > 0) {
                SetScrollPosition(bar, 0);
                Invalidate();
            }
            break;
        case SB_BOTTOM:
            if (position < maximum) {
                // The bar clamps maximum to the end of its range.
                SetScrollPosition(bar, maximum);
                Invalidate();
            }
            break;
        default:
            break;
    }
}

// --- Geometry -------------------------------------------------------------------------------

// The first scrollable column whose start is not left of the horizontal
// position (a position inside a column shows the next one), never beyond
// the last column; the row likewise.
CGridPos CGridCtrl::GetTopLeftNonFixedCell() const {
    // With one fixed column, scrollable columns 50 wide and a position of 30, the first column is
    // passed and the second one becomes the first shown. A position of 0 shows the first
    // scrollable column.
    const int hpos = GetScrollPosition(SB_HORZ);
    int col = m_nFixedCols;
    for (int x = 0; x < hpos && col < m_nCols - 1; ++col) {
        x += GetColumnWidth(col);
    }
    const int vpos = GetScrollPosition(SB_VERT);
    int row = m_nFixedRows;
    for (int y = 0; y < vpos && row < m_nRows - 1; ++row) {
        y += GetRowHeight(row);
    }
    return {row, col};
}

CGridSpan CGridCtrl::GetVisibleNonFixedRange(QRect* extent) const {
    const QRect client = ClientRect();
    const CGridPos topLeft = GetTopLeftNonFixedCell();
    int bottom = GetFixedRowHeight();
    int row = topLeft.row;
    // The last row counted is the one that reaches or crosses the client's bottom, even when it is
    // only partly shown; the extent is cut at the client's edge.
    for (; row < m_nRows; ++row) {
        bottom += GetRowHeight(row);
        if (bottom >= client.height()) {
            bottom = client.height();
            break;
        }
    }
    // When the rows run out before the bottom, the loop ends one past the last row, which is
    // pulled back here.
    const int maxRow = std::min(row, m_nRows - 1);
    int right = GetFixedColumnWidth();
    int col = topLeft.col;
    for (; col < m_nCols; ++col) {
        right += GetColumnWidth(col);
        if (right >= client.width()) {
            right = client.width();
            break;
        }
    }
    const int maxCol = std::min(col, m_nCols - 1);
    if (extent) {
        *extent = QRect(0, 0, right, bottom);
    }
    return {topLeft.row, topLeft.col, maxRow, maxCol};
}

CGridSpan CGridCtrl::GetFullyVisibleNonFixedRange() const {
    const QRect client = ClientRect();
    const CGridPos topLeft = GetTopLeftNonFixedCell();
    int bottom = GetFixedRowHeight();
    int row = topLeft.row;
    for (; row < m_nRows; ++row) {
        bottom += GetRowHeight(row);
        if (bottom >= client.height()) {
            break;
        }
    }
    int maxRow = std::min(row, m_nRows - 1);
    // The row that crosses the bottom edge is dropped; a row that ends exactly at the edge is
    // kept.
    if (maxRow > 0 && bottom > client.height()) {
        --maxRow;
    }
    int right = GetFixedColumnWidth();
    int col = topLeft.col;
    for (; col < m_nCols; ++col) {
        right += GetColumnWidth(col);
        if (right >= client.width()) {
            break;
        }
    }
    int maxCol = std::min(col, m_nCols - 1);
    if (maxCol > 0 && right > client.width()) {
        --maxCol;
    }
    return {topLeft.row, topLeft.col, maxRow, maxCol};
}

CGridSpan CGridCtrl::GetCellRange() const {
    return {0, 0, m_nRows - 1, m_nCols - 1};
}

CGridPos CGridCtrl::CellFromPoint(QPoint point, bool allowFixed) const {
    const CGridPos topLeft = GetTopLeftNonFixedCell();
    const auto find = [&](int at, int fixedCount, int fixedSize, int first, int count, auto size) {
        // A negative coordinate, or one in the fixed band when fixed cells are not allowed, is no
        // cell. A point past the last item also gives -1.
        if (at < 0 || (!allowFixed && at < fixedSize)) {
            return -1;
        }
        if (at < fixedSize) {
            int edge = 0;
            for (int i = 0; i < fixedCount; ++i) {
                edge += size(i);
                // A point on an item's end pixel belongs to the next item, because the edge must
                // lie beyond it.
                if (edge > at) {
                    return i;
                }
            }
            return -1;
        }
        int edge = fixedSize;
        for (int i = first; i < count; ++i) {
            edge += size(i);
            if (edge > at) {
                return i;
            }
        }
        return -1;
    };
    const int col = find(point.x(), m_nFixedCols, GetFixedColumnWidth(), topLeft.col, m_nCols,
                         [this](int i) { return GetColumnWidth(i); });
    const int row = find(point.y(), m_nFixedRows, GetFixedRowHeight(), topLeft.row, m_nRows,
                         [this](int i) { return GetRowHeight(i); });
    return {row, col};
}

bool CGridCtrl::GetCellOrigin(int row, int col, QPoint* origin) const {
    if (!IsValid(row, col)) {
        return false;
    }
    // Fixed cells are measured from 0 and scrollable ones from the end of the fixed band; a
    // scrolled-out cell has no origin, while a cell beyond the client area still gets one.
    const CGridPos topLeft = GetTopLeftNonFixedCell();
    if ((row >= m_nFixedRows && row < topLeft.row) || (col >= m_nFixedCols && col < topLeft.col)) {
        return false;
    }
    int x = 0;
    if (col < m_nFixedCols) {
        for (int i = 0; i < col; ++i) {
            x += GetColumnWidth(i);
        }
    } else {
        x = GetFixedColumnWidth();
        for (int i = topLeft.col; i < col; ++i) {
            x += GetColumnWidth(i);
        }
    }
    int y = 0;
    if (row < m_nFixedRows) {
        for (int i = 0; i < row; ++i) {
            y += GetRowHeight(i);
        }
    } else {
        y = GetFixedRowHeight();
        for (int i = topLeft.row; i < row; ++i) {
            y += GetRowHeight(i);
        }
    }
    if (origin) {
        *origin = {x, y};
    }
    return true;
}

bool CGridCtrl::GetCellRect(int row, int col, QRect* rect) const {
    QPoint origin;
    if (!GetCellOrigin(row, col, &origin)) {
        return false;
    }
    if (rect) {
        *rect = QRect(origin, QSize(GetColumnWidth(col), GetRowHeight(row)));
    }
    return true;
}

bool CGridCtrl::GetTextRect(int row, int col, QRect* rect) const {
    GridItemInfo item;
    item.row = row;
    item.col = col;
    item.mask = GVIF_IMAGE;
    // Only the image index is requested from the item.
    if (!GetItem(&item)) {
        return false;
    }
    QRect cell;
    if (!GetCellRect(row, col, &cell)) {
        return false;
    }
    if (m_pImageList && item.image >= 0 && item.image < static_cast<int>(m_pImageList->size())) {
        const QPixmap& image = (*m_pImageList)[static_cast<std::size_t>(item.image)];
        // The text starts after the image and one margin.
        cell.setLeft(cell.left() + image.width() + m_nMargin);
    }
    if (rect) {
        *rect = cell;
    }
    return true;
}

bool CGridCtrl::GetCellRangeRect(const CGridSpan& range, QRect* rect) const {
    QPoint topLeft;
    QPoint bottomRight;
    if (!GetCellOrigin(range.GetMinRow(), range.GetMinCol(), &topLeft) ||
        !GetCellOrigin(range.GetMaxRow(), range.GetMaxCol(), &bottomRight)) {
        return false;
    }
    // The bottom-right is inclusive: a last cell at 100, 40 that is 50 wide and 20 high gives a
    // corner at 149, 59.
    if (rect) {
        *rect = QRect(topLeft, QPoint(bottomRight.x() + GetColumnWidth(range.GetMaxCol()) - 1,
                                      bottomRight.y() + GetRowHeight(range.GetMaxRow()) - 1));
    }
    return true;
}

bool CGridCtrl::IsOverRowDivider(QPoint point) const {
    // Rows are resized only from the fixed column band.
    if (point.x() >= GetFixedColumnWidth()) {
        return false;
    }
    const CGridPos cell = CellFromPoint(point, true);
    QPoint origin;
    // A point with no cell under it has no origin, and the test fails.
    if (!GetCellOrigin(cell, &origin)) {
        return false;
    }
    // Row 0 has no divider above it; any other row's top edge, like every bottom edge, is caught
    // within m_nResizeCaptureRange.
    if (cell.row != 0 && point.y() - origin.y() <= m_nResizeCaptureRange) {
        return true;
    }
    return origin.y() + GetRowHeight(cell.row) - point.y() <= m_nResizeCaptureRange;
}

bool CGridCtrl::IsOverColumnDivider(QPoint point) const {
    // Columns are resized only from the fixed row band.
    if (point.y() >= GetFixedRowHeight()) {
        return false;
    }
    const CGridPos cell = CellFromPoint(point, true);
    QPoint origin;
    if (!GetCellOrigin(cell, &origin)) {
        return false;
    }
    if (cell.col != 0 && point.x() - origin.x() <= m_nResizeCaptureRange) {
        return true;
    }
    return origin.x() + GetColumnWidth(cell.col) - point.x() <= m_nResizeCaptureRange;
}

void CGridCtrl::OnSetCursor() {
    switch (m_MouseMode) {
        case MouseMode::OverRowDivider:
            viewport()->setCursor(Qt::SizeVerCursor);
            break;
        case MouseMode::OverColumnDivider:
            viewport()->setCursor(Qt::SizeHorCursor);
            break;
        // While dragging, the cursor set by the drag stays as it is.
        case MouseMode::Dragging:
            break;
        default:
            viewport()->setCursor(Qt::ArrowCursor);
            break;
    }
}

void CGridCtrl::SetRedraw(bool allow, bool resetScrollBars) {
    // The whole grid is repainted only when drawing changes from off to on.
    if (allow && !m_bAllowDraw) {
        m_bAllowDraw = true;
        Invalidate();
    }
    m_bAllowDraw = allow;
    // ResetScrollBars does nothing while drawing is off, so the reset only has an effect when
    // drawing is allowed.
    if (resetScrollBars) {
        ResetScrollBars();
    }
}

// --- Validity ------------------------------------------------------------------------------

bool CGridCtrl::IsValid(int row, int col) const {
    return row >= 0 && row < m_nRows && col >= 0 && col < m_nCols;
}

bool CGridCtrl::IsValid(const CGridSpan& range) const {
    // A range must be in order, min no greater than max; a max below the row and column counts
    // then bounds the min as well.
    return range.GetMinRow() >= 0 && range.GetMinCol() >= 0 && range.GetMaxRow() >= 0 &&
           range.GetMaxCol() >= 0 && range.GetMaxRow() < m_nRows && range.GetMaxCol() < m_nCols &&
           range.GetMinRow() <= range.GetMaxRow() && range.GetMinCol() <= range.GetMaxCol();
}
