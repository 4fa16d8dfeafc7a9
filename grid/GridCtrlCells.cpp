// The cell store of CGridCtrl: cells, columns and rows, items and their
// attributes, modified marks and the search by state.
#include <new>

#include "grid/GridCtrl.h"

// Packs a cell position into one map key, with the column in the high 32 bits and the row in the
// low 32. Both go through uint32 first, so a negative index such as -1 becomes 0xFFFFFFFF and
// cannot spill into the other half. Example: row 2, col 3 gives 0x0000000300000002.
std::uint64_t CGridCtrl::MapKey(int row, int col) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(col)) << 32) |
           static_cast<std::uint32_t>(row);
}

// Allocates a cell without throwing and returns null if that fails, so callers can get an empty
// slot. A cell below row 0 takes its format from the cell above it in the same column, and every
// new cell takes the grid font.
std::unique_ptr<CGridItem> CGridCtrl::CreateCell(int row, int col) {
    std::unique_ptr<CGridItem> cell(new (std::nothrow) CGridItem);
    if (!cell) {
        return nullptr;
    }
    // The col < m_nCols check reads the count at the time of the call. InsertColumn calls this
    // before it raises m_nCols, so a column appended at the end gets no format here.
    if (row > 0 && col >= 0 && col < m_nCols) {
        cell->format = GetItemFormat(row - 1, col);
    }
    cell->font = m_font;
    return cell;
}

// Clears only the state and the text. The saved text, data, image, colours and font stay as they
// are.
void CGridCtrl::EmptyCell(CGridItem* cell, int row, int col) {
    if (!cell) {
        return;
    }
    // A selected cell is removed from m_SelectedCellMap before its state is zeroed, so the map
    // never keeps a key for a cell that is no longer selected.
    if (cell->state & GVIS_SELECTED) {
        m_SelectedCellMap.erase(MapKey(row, col));
    }
    cell->state = 0;
    cell->text.clear();
}

// Returns null for a position outside the grid, and also for a slot whose CreateCell allocation
// failed. Every accessor below treats both cases alike.
CGridItem* CGridCtrl::GetCell(int row, int col) const {
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols) {
        return nullptr;
    }
    return m_RowData[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].get();
}

// Swaps the pointers, so the caller's pointer gets the cell that was there before.
// m_SelectedCellMap is not updated.
bool CGridCtrl::SetCell(int row, int col, std::unique_ptr<CGridItem>& cell) {
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols) {
        return false;
    }
    m_RowData[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].swap(cell);
    return true;
}

// --- Shape ---------------------------------------------------------------------

bool CGridCtrl::SetColumnCount(int cols) {
    // A count equal to the current one returns true without touching anything.
    if (cols < 0) {
        return false;
    }
    if (cols == m_nCols) {
        return true;
    }
    try {
        // Reserving before any other change means an allocation failure returns false with the
        // grid still unchanged.
        m_arColWidths.reserve(static_cast<std::size_t>(cols));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (cols < m_nFixedCols) {
        m_nFixedCols = cols;
    }
    // Moves the focus off a column that is about to be removed.
    if (m_idCurrentCell.col >= cols) {
        SetFocusCellAt(-1, -1);
    }
    // When shrinking, the dropped cells are emptied first so that their selected entries leave the
    // map. The later resize then destroys them.
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = cols; col < m_nCols; ++col) {
            if (CGridItem* cell = GetCell(row, col)) {
                EmptyCell(cell, row, col);
            }
        }
    }
    // Keeps the old count so that only the added columns, old to cols - 1, get new cells.
    const int old = m_nCols;
    m_nCols = cols;
    m_arColWidths.resize(static_cast<std::size_t>(cols), m_nDefColWidth);
    for (auto& cells : m_RowData) {
        cells.resize(static_cast<std::size_t>(cols));
    }
    // m_nCols is already the new count here, so CreateCell's column check passes. Row r copies the
    // format of the new cell in row r - 1.
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = old; col < cols; ++col) {
            m_RowData[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] =
                CreateCell(row, col);
        }
    }
    // Without a window, or while drawing is off, the scroll bars and repaint are left to whoever
    // turns drawing back on.
    if (m_hasWindow && m_bAllowDraw) {
        ResetScrollBars();
        Invalidate();
    }
    return true;
}

// A negative col appends. A non-negative col must name an existing column, or the call returns -1.
// The returned value is the index the column took.
int CGridCtrl::InsertColumn(const QString& heading, unsigned format, int col) {
    if (col >= 0 && col >= m_nCols) {
        return -1;
    }
    ClearSelection();
    // Makes sure a heading row exists so the heading text has a cell to go into.
    if (m_nRows == 0) {
        SetRowCount(1);
    }
    if (col < 0) {
        col = m_nCols;
    }
    // A width of 0 holds the slot until the heading has been measured below.
    m_arColWidths.insert(m_arColWidths.begin() + col, 0);
    for (int row = 0; row < m_nRows; ++row) {
        auto& cells = m_RowData[static_cast<std::size_t>(row)];
        cells.insert(cells.begin() + col, CreateCell(row, col));
    }
    // The count is raised only after every row has its new cell, so GetCell and SetItemText can
    // reach the column.
    ++m_nCols;
    SetItemText(0, col, heading);
    // Overrides the inherited format on every row, the heading included.
    for (int row = 0; row < m_nRows; ++row) {
        if (CGridItem* cell = GetCell(row, col)) {
            cell->format = format;
        }
    }
    m_arColWidths[static_cast<std::size_t>(col)] = GetTextExtent(heading, true).width();
    ResetScrollBars();
    return col;
}

// A negative row appends. A non-negative row must name an existing row, or the call returns -1.
int CGridCtrl::InsertRow(const QString& heading, int row) {
    if (row >= 0 && row >= m_nRows) {
        return -1;
    }
    ClearSelection();
    if (m_nCols == 0) {
        SetColumnCount(1);
    }
    if (row < 0) {
        row = m_nRows;
    }
    m_arRowHeights.insert(m_arRowHeights.begin() + row, 0);
    // Builds the new row with m_nCols empty slots, then fills them.
    m_RowData.emplace(m_RowData.begin() + row, static_cast<std::size_t>(m_nCols));
    // Raised before the cells are created, so CreateCell can read the format of row - 1 through
    // GetCell.
    ++m_nRows;
    for (int col = 0; col < m_nCols; ++col) {
        m_RowData[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] =
            CreateCell(row, col);
    }
    SetItemText(row, 0, heading);
    m_arRowHeights[static_cast<std::size_t>(row)] = GetTextExtent(heading, true).height();
    ResetScrollBars();
    return row;
}

// Clears the selection before the shift, because the keys of the cells to the right would no
// longer match their positions.
bool CGridCtrl::DeleteColumn(int col) {
    if (col < 0 || col >= m_nCols) {
        return false;
    }
    ClearSelection();
    for (int row = 0; row < m_nRows; ++row) {
        auto& cells = m_RowData[static_cast<std::size_t>(row)];
        if (CGridItem* cell = cells[static_cast<std::size_t>(col)].get()) {
            EmptyCell(cell, row, col);
        }
        cells.erase(cells.begin() + col);
    }
    m_arColWidths.erase(m_arColWidths.begin() + col);
    --m_nCols;
    // Deleting a column inside the fixed area shrinks the fixed count, so the first non-fixed
    // column keeps its place.
    if (col < m_nFixedCols) {
        --m_nFixedCols;
    }
    ResetScrollBars();
    return true;
}

// Empties the row's cells first so their selected entries leave the map, then drops the row and
// its height.
bool CGridCtrl::DeleteRow(int row) {
    if (row < 0 || row >= m_nRows) {
        return false;
    }
    ClearSelection();
    auto& cells = m_RowData[static_cast<std::size_t>(row)];
    for (int col = 0; col < m_nCols; ++col) {
        if (CGridItem* cell = cells[static_cast<std::size_t>(col)].get()) {
            EmptyCell(cell, row, col);
        }
    }
    m_RowData.erase(m_RowData.begin() + row);
    m_arRowHeights.erase(m_arRowHeights.begin() + row);
    --m_nRows;
    if (row < m_nFixedRows) {
        --m_nFixedRows;
    }
    ResetScrollBars();
    return true;
}

// Deletes from the bottom up so that each remaining index stays valid. Each deletion resets the
// scroll bars on its own. The result is always true.
bool CGridCtrl::DeleteNonFixedRows() {
    for (int row = m_nRows - 1; row >= m_nFixedRows; --row) {
        DeleteRow(row);
    }
    return true;
}

// Resets the grid to zero rows and columns, fixed counts included, with no focus cell.
bool CGridCtrl::DeleteAllItems() {
    ClearSelection();
    m_arColWidths.clear();
    m_arRowHeights.clear();
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            if (CGridItem* cell = GetCell(row, col)) {
                EmptyCell(cell, row, col);
            }
        }
    }
    m_RowData.clear();
    m_idCurrentCell = {-1, -1};
    m_nRows = m_nFixedRows = m_nCols = m_nFixedCols = 0;
    ResetScrollBars();
    return true;
}

// --- Items ---------------------------------------------------------------------------

bool CGridCtrl::SetItem(const GridItemInfo* item) {
    if (!item) {
        return false;
    }
    CGridItem* cell = GetCell(item->row, item->col);
    if (!cell) {
        return false;
    }
    if (item->mask & GVIF_TEXT) {
        cell->text = item->text;
    }
    if (item->mask & GVIF_PARAM) {
        cell->data = item->data;
    }
    if (item->mask & GVIF_IMAGE) {
        cell->image = item->image;
    }
    // Unlike SetItemState, this writes the state without touching m_SelectedCellMap.
    if (item->mask & GVIF_STATE) {
        cell->state = item->state;
    }
    if (item->mask & GVIF_FORMAT) {
        cell->format = item->format;
    }
    if (item->mask & GVIF_BKCLR) {
        cell->bkClr = item->bkClr;
    }
    if (item->mask & GVIF_FGCLR) {
        cell->fgClr = item->fgClr;
    }
    if (item->mask & GVIF_FONT) {
        cell->font = item->font;
    }
    return true;
}

// Fills only the fields named in item->mask and leaves the others as the caller set them.
bool CGridCtrl::GetItem(GridItemInfo* item) const {
    if (!item) {
        return false;
    }
    const CGridItem* cell = GetCell(item->row, item->col);
    if (!cell) {
        return false;
    }
    if (item->mask & GVIF_TEXT) {
        item->text = GetItemText(item->row, item->col);
    }
    if (item->mask & GVIF_PARAM) {
        item->data = cell->data;
    }
    if (item->mask & GVIF_IMAGE) {
        item->image = cell->image;
    }
    if (item->mask & GVIF_STATE) {
        item->state = cell->state;
    }
    if (item->mask & GVIF_FORMAT) {
        item->format = cell->format;
    }
    if (item->mask & GVIF_BKCLR) {
        item->bkClr = cell->bkClr;
    }
    if (item->mask & GVIF_FGCLR) {
        item->fgClr = cell->fgClr;
    }
    if (item->mask & GVIF_FONT) {
        item->font = cell->font;
    }
    return true;
}

// Sets the shown text and the saved text together, then asks for a repaint on every call.
bool CGridCtrl::SetItemText(int row, int col, const QString& text) {
    CGridItem* cell = GetCell(row, col);
    if (!cell) {
        return false;
    }
    cell->text = text;
    cell->savedText = text;
    Invalidate();
    return true;
}

QString CGridCtrl::GetItemText(int row, int col) const {
    const CGridItem* cell = GetCell(row, col);
    return cell ? cell->text : QString();
}

bool CGridCtrl::SetItemSavedText(int row, int col, const QString& text) {
    CGridItem* cell = GetCell(row, col);
    if (!cell) {
        return false;
    }
    cell->savedText = text;
    return true;
}

QString CGridCtrl::GetItemSavedText(int row, int col) const {
    const CGridItem* cell = GetCell(row, col);
    return cell ? cell->savedText : QString();
}

bool CGridCtrl::SetItemData(int row, int col, std::intptr_t data) {
    CGridItem* cell = GetCell(row, col);
    if (!cell) {
        return false;
    }
    cell->data = data;
    return true;
}

std::intptr_t CGridCtrl::GetItemData(int row, int col) const {
    const CGridItem* cell = GetCell(row, col);
    return cell ? cell->data : 0;
}

bool CGridCtrl::SetItemImage(int row, int col, int image) {
    CGridItem* cell = GetCell(row, col);
    if (!cell) {
        return false;
    }
    cell->image = image;
    return true;
}

// -1 stands for no image when the cell does not exist.
int CGridCtrl::GetItemImage(int row, int col) const {
    const CGridItem* cell = GetCell(row, col);
    return cell ? cell->image : -1;
}

// Keeps m_SelectedCellMap in step with the GVIS_SELECTED bit. Example: a change from selected to
// unselected erases key MapKey(row, col), and the reverse adds {row, col}. Other bits are written
// without side effects.
bool CGridCtrl::SetItemState(int row, int col, unsigned state) {
    CGridItem* cell = GetCell(row, col);
    if (!cell) {
        return false;
    }
    const bool was = (cell->state & GVIS_SELECTED) != 0;
    const bool now = (state & GVIS_SELECTED) != 0;
    if (was && !now) {
        m_SelectedCellMap.erase(MapKey(row, col));
    } else if (!was && now) {
        m_SelectedCellMap[MapKey(row, col)] = {row, col};
    }
    cell->state = state;
    return true;
}

unsigned CGridCtrl::GetItemState(int row, int col) const {
    const CGridItem* cell = GetCell(row, col);
    return cell ? cell->state : 0;
}

bool CGridCtrl::SetItemFormat(int row, int col, unsigned format) {
    CGridItem* cell = GetCell(row, col);
    if (!cell) {
        return false;
    }
    cell->format = format;
    return true;
}

unsigned CGridCtrl::GetItemFormat(int row, int col) const {
    const CGridItem* cell = GetCell(row, col);
    return cell ? cell->format : 0;
}

bool CGridCtrl::SetItemBackColor(int row, int col, COLORREF colour) {
    CGridItem* cell = GetCell(row, col);
    if (!cell) {
        return false;
    }
    cell->bkClr = colour;
    return true;
}

COLORREF CGridCtrl::GetItemBackColor(int row, int col) const {
    const CGridItem* cell = GetCell(row, col);
    return cell ? cell->bkClr : 0;
}

bool CGridCtrl::SetItemTextColor(int row, int col, COLORREF colour) {
    CGridItem* cell = GetCell(row, col);
    if (!cell) {
        return false;
    }
    cell->fgClr = colour;
    return true;
}

COLORREF CGridCtrl::GetItemTextColor(int row, int col) const {
    const CGridItem* cell = GetCell(row, col);
    return cell ? cell->fgClr : 0;
}

bool CGridCtrl::SetItemFont(int row, int col, const QFont& font) {
    CGridItem* cell = GetCell(row, col);
    if (!cell) {
        return false;
    }
    cell->font = font;
    return true;
}

// Falls back to a reference to the grid font for a missing cell.
const QFont& CGridCtrl::GetItemFont(int row, int col) const {
    const CGridItem* cell = GetCell(row, col);
    return cell ? cell->font : m_font;
}

// Both row and col must be above 0 to address a single cell. Otherwise the call sets the grid-wide
// flag. Marking a cell as unmodified leaves m_bModified as it was.
void CGridCtrl::SetModified(bool modified, int row, int col) {
    if (row > 0 && col > 0) {
        if (CGridItem* cell = GetCell(row, col)) {
            cell->state = modified ? cell->state | GVIS_MODIFIED : cell->state & ~GVIS_MODIFIED;
        }
        if (modified) {
            m_bModified = true;
        }
    } else {
        m_bModified = modified;
    }
    // Once the grid as a whole is unmodified, every cell mark is cleared too. Example:
    // SetModified(false, -1, -1) clears m_bModified and every GVIS_MODIFIED bit.
    if (!m_bModified) {
        for (auto& cells : m_RowData) {
            for (auto& cell : cells) {
                if (cell) {
                    cell->state &= ~GVIS_MODIFIED;
                }
            }
        }
    }
}

// Uses the same split as SetModified. Row 0, column 0 or a negative index asks about the whole
// grid.
bool CGridCtrl::GetModified(int row, int col) const {
    if (row > 0 && col > 0) {
        return (GetItemState(row, col) & GVIS_MODIFIED) != 0;
    }
    return m_bModified;
}

bool CGridCtrl::IsCellFixed(int row, int col) const {
    return row < m_nFixedRows || col < m_nFixedCols;
}

// A position outside the grid reads state 0, so it counts as editable whenever the grid is.
bool CGridCtrl::IsCellEditable(int row, int col) const {
    return m_bEditable && !(GetItemState(row, col) & GVIS_READONLY);
}

CGridPos CGridCtrl::GetNextItem(const CGridPos& start, unsigned flags) const {
    // A cell matches when it has any one of the listed state bits that flags also asks for.
    const auto matches = [&](int row, int col) {
        const unsigned state = GetItemState(row, col);
        for (const unsigned bit :
             {GVIS_DROPHILITED, GVIS_FOCUSED, GVIS_SELECTED, GVIS_READONLY, GVIS_MODIFIED}) {
            if ((flags & bit) && (state & bit)) {
                return true;
            }
        }
        return false;
    };
    // All three directions scan the same way, row by row from the cell after start, and stop at
    // the first match.
    if (flags & (GVNI_BELOW | GVNI_TOLEFT | GVNI_TORIGHT)) {
        // A start row or column at or below -1 begins at the first non-fixed row and column.
        // Example: from (3, 5) the scan tries (3, 6) onward, then (4, m_nFixedCols) onward.
        const int firstRow = start.row <= 0 ? m_nFixedRows : start.row;
        const int firstCol = start.col + 1 <= 0 ? m_nFixedCols : start.col + 1;
        for (int row = firstRow; row < m_nRows; ++row) {
            for (int col = row == firstRow ? firstCol : m_nFixedCols; col < m_nCols; ++col) {
                if (matches(row, col)) {
                    return {row, col};
                }
            }
        }
    } else if (flags & GVNI_ABOVE) {
        // Walks up the start column, stopping before the fixed rows.
        for (int row = start.row - 1; row >= m_nFixedRows; --row) {
            if (matches(row, start.col)) {
                return {row, start.col};
            }
        }
    }
    return {-1, -1};
}
