// Row heights, column widths, measuring and fitting, visibility and sorting
// of CGridCtrl.
#include <algorithm>

#include "grid/GridCtrl.h"

// An index outside the stored heights gives -1 rather than failing, so a caller that adds heights
// has to keep its indexes inside the rows.
int CGridCtrl::GetRowHeight(int row) const {
    if (row < 0 || row >= static_cast<int>(m_arRowHeights.size())) {
        return -1;
    }
    return m_arRowHeights[static_cast<std::size_t>(row)];
}

int CGridCtrl::GetColumnWidth(int col) const {
    if (col < 0 || col >= static_cast<int>(m_arColWidths.size())) {
        return -1;
    }
    return m_arColWidths[static_cast<std::size_t>(col)];
}

// Only the stored value changes; scroll bars and painting are left to the caller. A height of 0 is
// accepted, a negative one refused.
bool CGridCtrl::SetRowHeight(int row, int height) {
    if (row < 0 || row >= static_cast<int>(m_arRowHeights.size()) || height < 0) {
        return false;
    }
    m_arRowHeights[static_cast<std::size_t>(row)] = height;
    return true;
}

bool CGridCtrl::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= static_cast<int>(m_arColWidths.size()) || width < 0) {
        return false;
    }
    m_arColWidths[static_cast<std::size_t>(col)] = width;
    return true;
}

// Adds every stored height, fixed rows included; with no rows the total is 0.
int CGridCtrl::GetTotalHeight() const {
    int height = 0;
    for (const int h : m_arRowHeights) {
        height += h;
    }
    return height;
}

int CGridCtrl::GetTotalWidth() const {
    int width = 0;
    for (const int w : m_arColWidths) {
        width += w;
    }
    return width;
}

// The fixed rows are the first m_nFixedRows rows, so their band always starts at the top of the
// grid.
int CGridCtrl::GetFixedRowHeight() const {
    int height = 0;
    for (int row = 0; row < m_nFixedRows; ++row) {
        height += GetRowHeight(row);
    }
    return height;
}

int CGridCtrl::GetFixedColumnWidth() const {
    int width = 0;
    for (int col = 0; col < m_nFixedCols; ++col) {
        width += GetColumnWidth(col);
    }
    return width;
}

// --- Measuring and fitting -------------------------------------------------------

QSize CGridCtrl::GetTextExtent(const QString& text, bool bold) const {
    // Measures with the grid's own font, not the cell's, and adds the margin on every side: a 40
    // by 12 text with a margin of 2 gives 44 by 16.
    QFont font = m_font;
    if (bold) {
        font.setWeight(QFont::DemiBold);
    }
    return m_metrics->TextExtent(font, text) + QSize(2 * m_nMargin, 2 * m_nMargin);
}

// Fixed cells are measured in the heavier weight they are drawn in. The horizontal margin here is
// twice that of GetTextExtent. With a 30 by 10 text, a margin of 2 and a 16 by 16 image, the text
// gives 38 by 14 and the cell 54 by 16.
QSize CGridCtrl::GetCellExtent(int row, int col) const {
    QFont font = GetItemFont(row, col);
    if (row < m_nFixedRows || col < m_nFixedCols) {
        font.setWeight(QFont::DemiBold);
    }
    const QSize size =
        m_metrics->TextExtent(font, GetItemText(row, col)) + QSize(4 * m_nMargin, 2 * m_nMargin);
    QSize image(0, 0);
    const int index = GetItemImage(row, col);
    // The image counts only when there is a list and the index falls inside it; any other index
    // adds nothing.
    if (m_pImageList && index >= 0 && index < static_cast<int>(m_pImageList->size())) {
        image = (*m_pImageList)[static_cast<std::size_t>(index)].size();
    }
    return {size.width() + image.width(), std::max(size.height(), image.height())};
}

// Takes the widest cell over all rows, fixed ones included; with no rows the column becomes 0
// wide. The vector is written directly, so it must hold at least m_nCols entries.
bool CGridCtrl::AutoSizeColumn(int col) {
    if (col < 0 || col >= m_nCols) {
        return false;
    }
    int width = 0;
    for (int row = 0; row < m_nRows; ++row) {
        width = std::max(width, GetCellExtent(row, col).width());
    }
    m_arColWidths[static_cast<std::size_t>(col)] = width;
    ResetScrollBars();
    return true;
}

bool CGridCtrl::AutoSizeRow(int row) {
    if (row < 0 || row >= m_nRows) {
        return false;
    }
    int height = 0;
    for (int col = 0; col < m_nCols; ++col) {
        height = std::max(height, GetCellExtent(row, col).height());
    }
    m_arRowHeights[static_cast<std::size_t>(row)] = height;
    ResetScrollBars();
    return true;
}

// Each column resets the scroll bars on its own; AutoSize does the same work with a single reset.
void CGridCtrl::AutoSizeColumns() {
    for (int col = 0; col < m_nCols; ++col) {
        AutoSizeColumn(col);
    }
}

void CGridCtrl::AutoSizeRows() {
    for (int row = 0; row < m_nRows; ++row) {
        AutoSizeRow(row);
    }
}

// Zeroing first lets one pass over every cell raise each width and height to its largest extent,
// so no earlier size survives.
void CGridCtrl::AutoSize() {
    std::fill(m_arColWidths.begin(), m_arColWidths.end(), 0);
    std::fill(m_arRowHeights.begin(), m_arRowHeights.end(), 0);
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            const QSize size = GetCellExtent(row, col);
            int& width = m_arColWidths[static_cast<std::size_t>(col)];
            int& height = m_arRowHeights[static_cast<std::size_t>(row)];
            width = std::max(width, size.width());
            height = std::max(height, size.height());
        }
    }
    if (m_bAllowDraw) {
        ResetScrollBars();
        Invalidate();
    }
}

namespace {

// Spreads the difference between the client size and the sum of the sizes
// over the sizes: each by difference / count, the remainder one pixel each
// on the first ones. A size never goes below 0.
void SpreadDifference(std::vector<int>& sizes, int difference) {
    // For example sizes 10, 10, 10 and a difference of 7 get 2 each and the first one 1 more: 13,
    // 12, 12. A difference of -7 gives -2 each, because the division truncates toward zero, and
    // the first one 1 less: 7, 8, 8.
    const int count = static_cast<int>(sizes.size());
    if (count == 0) {
        return;
    }
    for (int& size : sizes) {
        size += difference / count;
    }
    if (difference <= 0) {
        for (int i = 0; i < (-difference) % count; ++i) {
            sizes[static_cast<std::size_t>(i)] -= 1;
        }
    } else {
        for (int i = 0; i < difference % count; ++i) {
            sizes[static_cast<std::size_t>(i)] += 1;
        }
    }
    // Once a size has been clamped to 0, the sizes add up to more than the target.
    for (int& size : sizes) {
        size = std::max(size, 0);
    }
}

}  // namespace

// A negative difference shrinks the columns, fixed ones included, until they fill the client width
// exactly; the scroll bars are not reset here.
void CGridCtrl::ExpandColumnsToFit() {
    if (m_nCols <= 0) {
        return;
    }
    SpreadDifference(m_arColWidths, ClientRect().width() - GetTotalWidth());
    if (m_bAllowDraw) {
        Invalidate();
    }
}

void CGridCtrl::ExpandRowsToFit() {
    if (m_nRows <= 0) {
        return;
    }
    SpreadDifference(m_arRowHeights, ClientRect().height() - GetTotalHeight());
    if (m_bAllowDraw) {
        Invalidate();
    }
}

// The columns are fitted a second time against the client width as it is after the rows have been
// fitted.
void CGridCtrl::ExpandToFit() {
    ExpandColumnsToFit();
    ExpandRowsToFit();
    ExpandColumnsToFit();
}

// --- Visibility ----------------------------------------------------------------------

// Visible when its left and top edges lie inside the client area.
bool CGridCtrl::IsCellVisible(int row, int col) const {
    // Without a window nothing counts as visible.
    if (!m_hasWindow || !IsValid(row, col)) {
        return false;
    }
    const CGridPos topLeft = GetTopLeftNonFixedCell();
    // A scrollable cell before the top-left one is scrolled out of view.
    if (col >= m_nFixedCols && col < topLeft.col) {
        return false;
    }
    if (row >= m_nFixedRows && row < topLeft.row) {
        return false;
    }
    const QRect client = ClientRect();
    const bool fixedCol = col < m_nFixedCols;
    int x = fixedCol ? 0 : GetFixedColumnWidth();
    // The test comes before the width of each column is added, so at the cell's own column it
    // checks the cell's left edge. With a fixed width of 50, a first column 60 wide and a client
    // 100 wide, the next column starts at 110 and is not visible.
    for (int i = fixedCol ? 0 : topLeft.col; i <= col; ++i) {
        if (x >= client.width()) {
            return false;
        }
        x += GetColumnWidth(i);
    }
    const bool fixedRow = row < m_nFixedRows;
    int y = fixedRow ? 0 : GetFixedRowHeight();
    for (int i = fixedRow ? 0 : topLeft.row; i <= row; ++i) {
        if (y >= client.height()) {
            return false;
        }
        y += GetRowHeight(i);
    }
    return true;
}

// Each line scroll moves by the first visible item, so one line per row or column outside the
// visible span brings the cell in.
void CGridCtrl::EnsureVisible(int row, int col) {
    const CGridSpan visible = GetVisibleNonFixedRange();
    for (int i = col - visible.GetMaxCol(); i > 0; --i) {
        OnHScroll(SB_LINERIGHT);
    }
    for (int i = visible.GetMinCol() - col; i > 0; --i) {
        OnHScroll(SB_LINELEFT);
    }
    for (int i = row - visible.GetMaxRow(); i > 0; --i) {
        OnVScroll(SB_LINEDOWN);
    }
    for (int i = visible.GetMinRow() - row; i > 0; --i) {
        OnVScroll(SB_LINEUP);
    }
    QRect cell;
    // A cell still cut by the right or bottom edge gets one more line.
    if (GetCellRect(row, col, &cell)) {
        const QRect client = ClientRect();
        // The client's right and bottom as the edges just past its pixels.
        if (cell.right() > client.width()) {
            OnHScroll(SB_LINERIGHT);
        }
        if (cell.bottom() > client.height()) {
            OnVScroll(SB_LINEDOWN);
        }
    }
}

// Fails for cells scrolled or lying outside the client area, so only a rectangle that is on screen
// is ever repainted.
bool CGridCtrl::InvalidateCell(const CGridPos& cell) {
    if (!m_hasWindow || !m_bAllowDraw || !IsValid(cell) || !IsCellVisible(cell)) {
        return false;
    }
    QRect rect;
    if (!GetCellRect(cell, &rect)) {
        return false;
    }
    Invalidate(rect);
    return true;
}

bool CGridCtrl::InvalidateCellRange(const CGridSpan& range) {
    if (!IsValid(range) || !m_hasWindow || !m_bAllowDraw) {
        return false;
    }
    const CGridSpan visible = GetVisibleNonFixedRange();
    // The range is cut to the visible scrollable span, so fixed cells in it are not repainted.
    // Once the checks pass, the result is true even when no rectangle could be found.
    const CGridSpan part(std::max(range.GetMinRow(), visible.GetMinRow()),
                         std::max(range.GetMinCol(), visible.GetMinCol()),
                         std::min(range.GetMaxRow(), visible.GetMaxRow()),
                         std::min(range.GetMaxCol(), visible.GetMaxCol()));
    QRect rect;
    if (GetCellRangeRect(part, &rect)) {
        Invalidate(rect);
    }
    return true;
}

// --- Sorting ------------------------------------------------------------------------------

bool CGridCtrl::SortByText(int col, bool ascending) {
    // Sorts every scrollable row; the fixed rows stay where they are.
    ClearSelection();
    return SortByText(col, ascending, m_nFixedRows, -1);
}

bool CGridCtrl::SortByText(int col, bool ascending, int first, int last) {
    if (col >= m_nCols) {
        return false;
    }
    // A last of -1 stands for the final row. Because first must be below last, a range of a single
    // row is refused.
    if (last == -1) {
        last = m_nRows - 1;
    }
    // A range outside the rows would swap rows that do not exist.
    if (first >= last || first < 0 || last >= m_nRows) {
        return false;
    }
    SortTextRange(col, ascending, first, last);
    return true;
}

bool CGridCtrl::SortByData(CompareFunc compare, int col, bool ascending, std::intptr_t user) {
    ClearSelection();
    return SortByData(compare, col, ascending, user, m_nFixedRows, -1);
}

bool CGridCtrl::SortByData(CompareFunc compare, int col, bool ascending, std::intptr_t user,
                           int first, int last) {
    if (!compare || col >= m_nCols) {
        return false;
    }
    if (last == -1) {
        last = m_nRows - 1;
    }
    if (first >= last || first < 0 || last >= m_nRows) {
        return false;
    }
    SortDataRange(compare, col, ascending, user, first, last);
    return true;
}

// The height moves together with the data, so every row keeps its own height; column widths are
// untouched.
void CGridCtrl::SwapRows(int a, int b) {
    std::swap(m_RowData[static_cast<std::size_t>(a)], m_RowData[static_cast<std::size_t>(b)]);
    std::swap(m_arRowHeights[static_cast<std::size_t>(a)],
              m_arRowHeights[static_cast<std::size_t>(b)]);
}

// Partitions first..last around the middle row's text and sorts both parts;
// rows with equal texts are never swapped.
void CGridCtrl::SortTextRange(int col, bool ascending, int first, int last) {
    // The pivot is held as a value, so the swaps below cannot change it.
    const QString pivot = GetItemText((first + last) / 2, col);
    const auto before = [&](const QString& a, const QString& b) {
        return ascending ? a < b : a > b;
    };
    int lo = first;
    int hi = last;
    while (lo <= hi) {
        // The bounds keep both scans inside first..last, even when the pivot text is the largest
        // or the smallest.
        while (lo < last && before(GetItemText(lo, col), pivot)) {
            ++lo;
        }
        while (hi > first && before(pivot, GetItemText(hi, col))) {
            --hi;
        }
        if (lo <= hi) {
            if (GetItemText(lo, col) != GetItemText(hi, col)) {
                SwapRows(lo, hi);
            }
            ++lo;
            --hi;
        }
    }
    // After the loop hi is below lo, and the two parts are sorted apart.
    if (first < hi) {
        SortTextRange(col, ascending, first, hi);
    }
    if (lo < last) {
        SortTextRange(col, ascending, lo, last);
    }
}

void CGridCtrl::SortDataRange(CompareFunc compare, int col, bool ascending, std::intptr_t user,
                              int first, int last) {
    // The pivot's data is held as a value before any row moves.
    const std::intptr_t pivot = GetItemData((first + last) / 2, col);
    // Ascending: lo passes rows ordered before the pivot, hi rows after it.
    const auto before = [&](std::intptr_t data) {
        const int order = compare(data, pivot, user);
        return ascending ? order < 0 : order > 0;
    };
    const auto after = [&](std::intptr_t data) {
        const int order = compare(data, pivot, user);
        return ascending ? order > 0 : order < 0;
    };
    int lo = first;
    int hi = last;
    while (lo <= hi) {
        while (lo < last && before(GetItemData(lo, col))) {
            ++lo;
        }
        while (hi > first && after(GetItemData(hi, col))) {
            --hi;
        }
        if (lo <= hi) {
            // Rows the comparison finds equal stay where they are.
            if (compare(GetItemData(lo, col), GetItemData(hi, col), user) != 0) {
                SwapRows(lo, hi);
            }
            ++lo;
            --hi;
        }
    }
    if (first < hi) {
        SortDataRange(compare, col, ascending, user, first, hi);
    }
    if (lo < last) {
        SortDataRange(compare, col, ascending, user, lo, last);
    }
}
