// Focus, selection and keyboard of CGridCtrl, and the end of an in-place
// edit.
#include <QCursor>

#include <algorithm>

#include "grid/GridCtrl.h"
#include "grid/GridEditEndRecord.h"

// --- Focus -------------------------------------------------------------------------------

// Editable: the focused bit joins the cell's state. Not editable: the state
// becomes exactly "selected", so the focus cell shows as selected.
void CGridCtrl::MarkFocusCell(const CGridPos& cell) {
    // In non-editable mode, every other bit, including focused, is dropped.
    if (m_bEditable) {
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_FOCUSED);
    } else {
        SetItemState(cell.row, cell.col, GVIS_SELECTED);
    }
}

// The headings of the cell's column (fixed rows) and of its row (fixed
// columns), which show the focus sunken.
void CGridCtrl::RedrawHeadingsOf(const CGridPos& cell, bool column, bool row) {
    if (column) {
        for (int r = 0; r < m_nFixedRows; ++r) {
            RedrawCell(r, cell.col);
        }
    }
    if (row) {
        for (int c = 0; c < m_nFixedCols; ++c) {
            RedrawCell(cell.row, c);
        }
    }
}

CGridPos CGridCtrl::SetFocusCell(CGridPos cell) {
    // Refocusing the current cell re-marks it and redraws it and its headings, but sends no owner
    // notification and returns the cell itself.
    if (cell == m_idCurrentCell) {
        if (IsValid(cell)) {
            MarkFocusCell(cell);
            RedrawCell(cell);
            RedrawHeadingsOf(cell, true, true);
        }
        return m_idCurrentCell;
    }
    const CGridPos previous = m_idCurrentCell;
    // The member changes before any redraw is queued, so the next paint sinks the headings of the
    // new focus and raises those of the old.
    m_idCurrentCell = cell;
    if (IsValid(previous)) {
        // The owner hears LVN_ITEMCHANGING before the old cell loses its focused bit, and
        // LVN_ITEMCHANGED after the new cell is marked.
        NotifyOwner(previous.row, previous.col, LVN_ITEMCHANGING);
        SetItemState(previous.row, previous.col,
                     GetItemState(previous.row, previous.col) & ~GVIS_FOCUSED);
        RedrawCell(previous);
        // Only the headings whose column or row changed are redrawn. Example: moving from (3,2) to
        // (3,5) redraws the column headings of columns 2 and 5, but not the row headings of row 3.
        RedrawHeadingsOf(previous, previous.col != cell.col, previous.row != cell.row);
    }
    if (IsValid(cell)) {
        MarkFocusCell(cell);
        RedrawCell(cell);
        RedrawHeadingsOf(cell, previous.col != cell.col, previous.row != cell.row);
        NotifyOwner(cell.row, cell.col, LVN_ITEMCHANGED);
    }
    // The previous focus is returned and may be invalid.
    return previous;
}

// --- Selection ----------------------------------------------------------------------------

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol,
                                 bool forceRepaint) {
    SetSelectedRange(CGridSpan(minRow, minCol, maxRow, maxCol), forceRepaint);
}

// Cells are repainted the same way whether forced or not: the next paint
// draws them.
void CGridCtrl::SetSelectedRange(const CGridSpan& range, bool) {
    if (!m_bEnableSelection) {
        return;
    }
    const auto inRange = [&](const CGridPos& cell) {
        return cell.row >= range.GetMinRow() && cell.row <= range.GetMaxRow() &&
               cell.col >= range.GetMinCol() && cell.col <= range.GetMaxCol();
    };
    // Copies: SetItemState changes the maps.
    const CellMap selected = m_SelectedCellMap;
    // Every selected cell loses its bit, but only those outside the new range are invalidated.
    // Cells inside the range get the bit back, and an invalidation, in the last loop.
    for (const auto& [key, cell] : selected) {
        if (IsValid(cell)) {
            SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~GVIS_SELECTED);
            if (!inRange(cell)) {
                InvalidateCell(cell);
            }
        }
    }
    // With multi-selection allowed, the cells saved as the Ctrl-click base are selected again, so
    // the new range adds to them.
    if (!m_bSingleSelection) {
        const CellMap previous = m_PrevSelectedCellMap;
        for (const auto& [key, cell] : previous) {
            if (IsValid(cell)) {
                SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_SELECTED);
                InvalidateCell(cell);
            }
        }
    }
    // An invalid range, such as the all -1 one from ClearSelection, leaves only the deselection.
    // Only cells not yet selected are changed and invalidated.
    if (IsValid(range)) {
        for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
            for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
                const unsigned state = GetItemState(row, col);
                if (!(state & GVIS_SELECTED)) {
                    SetItemState(row, col, state | GVIS_SELECTED);
                    InvalidateCell({row, col});
                }
            }
        }
    }
}

CGridSpan CGridCtrl::GetSelectedRange() const {
    // The range starts inverted, with the minimums at the counts and the maximums at -1, so an
    // empty selection stays inverted. Example: a 10 x 5 grid with nothing selected gives (10, 5,
    // -1, -1).
    CGridSpan range(m_nRows, m_nCols, -1, -1);
    for (const auto& [key, cell] : m_SelectedCellMap) {
        range.SetMinRow(std::min(range.GetMinRow(), cell.row));
        range.SetMinCol(std::min(range.GetMinCol(), cell.col));
        range.SetMaxRow(std::max(range.GetMaxRow(), cell.row));
        range.SetMaxCol(std::max(range.GetMaxCol(), cell.col));
    }
    return range;
}

void CGridCtrl::ClearSelection() {
    // A range of -1s selects nothing, so this only clears the selection; the focus is removed
    // afterwards.
    SetSelectedRange(-1, -1, -1, -1, false);
    SetFocusCellAt(-1, -1);
}

void CGridCtrl::SelectAllCells() {
    if (m_bEnableSelection) {
        // Everything but the fixed rows and columns is selected.
        SetSelectedRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1);
    }
}

void CGridCtrl::SelectColumns(CGridPos cell) {
    // Clicks in a fixed column are refused. The span runs from the anchor's column to this one,
    // over all scrollable rows.
    if (!m_bEnableSelection || cell.col < m_nFixedCols || !IsValid(cell)) {
        return;
    }
    SetSelectedRange(m_nFixedRows, std::min(m_SelectionStartCell.col, cell.col), m_nRows - 1,
                     std::max(m_SelectionStartCell.col, cell.col));
}

void CGridCtrl::SelectRows(CGridPos cell) {
    if (!m_bEnableSelection || cell.row < m_nFixedRows || !IsValid(cell)) {
        return;
    }
    // In list mode with single selection, only the clicked row is selected; otherwise every row
    // between the anchor and the cell, over the scrollable columns.
    if (m_bListMode && m_bSingleSelection) {
        SetSelectedRange(cell.row, m_nFixedCols, cell.row, m_nCols - 1);
    } else {
        SetSelectedRange(std::min(m_SelectionStartCell.row, cell.row), m_nFixedCols,
                         std::max(m_SelectionStartCell.row, cell.row), m_nCols - 1);
    }
}

void CGridCtrl::SelectCells(CGridPos cell) {
    if (!m_bEnableSelection || IsCellFixed(cell.row, cell.col) || !IsValid(cell)) {
        return;
    }
    // Example: anchor (5,4) and cell (2,6) select rows 2..5 and columns 4..6, whichever way the
    // pointer moved.
    SetSelectedRange(
        std::min(m_SelectionStartCell.row, cell.row), std::min(m_SelectionStartCell.col, cell.col),
        std::max(m_SelectionStartCell.row, cell.row), std::max(m_SelectionStartCell.col, cell.col));
}

void CGridCtrl::OnSelecting(const CGridPos& cell) {
    if (!m_bEnableSelection) {
        return;
    }
    // The current mouse mode picks the shape, and any other mode selects nothing.
    switch (m_MouseMode) {
        case MouseMode::SelectAll:
            SelectAllCells();
            break;
        case MouseMode::SelectColumns:
            SelectColumns(cell);
            break;
        case MouseMode::SelectRows:
            SelectRows(cell);
            break;
        case MouseMode::SelectCells:
            SelectCells(cell);
            break;
        default:
            break;
    }
}

// --- Keyboard -----------------------------------------------------------------------------------

unsigned CGridCtrl::OnGetDlgCode() const {
    unsigned code = 0x01 | 0x80;  // arrows and characters
    // The Tab bit is only added when the grid handles Tab itself and Ctrl is not held.
    if (m_bHandleTabKey && !(KeyModifiers() & Qt::ControlModifier)) {
        code |= 0x02;  // Tab
    }
    return code;
}

void CGridCtrl::OnKeyDown(unsigned key, unsigned, unsigned) {
    // Keys are ignored while there is no valid focus cell.
    if (!IsValid(m_idCurrentCell)) {
        return;
    }
    const CGridPos focus = m_idCurrentCell;
    CGridPos next = focus;
    bool changeLine = false;
    const Qt::KeyboardModifiers modifiers = KeyModifiers();
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    // After a Ctrl shortcut runs, the key still passes through the navigation switch below.
    if (modifiers & Qt::ControlModifier) {
        switch (key) {
            case 'A':
                OnEditSelectAll();
                break;
            case 'C':
                OnEditCopy();
                break;
            case 'V':
                OnEditPaste();
                break;
            case 'X':
                OnEditCut();
                break;
            default:
                break;
        }
    }
    switch (key) {
        case VK_DELETE:
            // Read-only cells ignore Delete. Since the focus stays put, the function returns at
            // the unchanged-focus check.
            if (!(GetItemState(focus.row, focus.col) & GVIS_READONLY)) {
                SetItemText(focus.row, focus.col, QString());
                SetModified(true, focus.row, focus.col);
                NotifyOwner(focus.row, focus.col, LVN_DELETEITEM);
                RedrawCell(focus);
            }
            break;
        case VK_TAB:
            // Shift+Tab steps left, and from the first scrollable column goes to the previous
            // row's last column, stopping at the top-left scrollable cell. changeLine marks a row
            // change for the scrolling below.
            if (shift) {
                if (next.col > m_nFixedCols) {
                    --next.col;
                } else if (next.col == m_nFixedCols && next.row > m_nFixedRows) {
                    --next.row;
                    next.col = m_nCols - 1;
                    changeLine = true;
                }
            } else if (next.col < m_nCols - 1) {
                ++next.col;
            } else if (next.row < m_nRows - 1) {
                ++next.row;
                next.col = m_nFixedCols;
                changeLine = true;
            } else {
                next.row = 1;
                next.col = m_nFixedCols;
                changeLine = true;
            }
            break;
        case VK_DOWN:
            next.row = next.row < m_nRows - 1 ? next.row + 1 : 1;
            break;
        case VK_UP:
            // Up from the first scrollable row wraps to the last row.
            next.row = next.row > m_nFixedRows ? next.row - 1 : m_nRows - 1;
            break;
        case VK_RIGHT:
            // Left and right stop at the ends and do not wrap.
            if (next.col < m_nCols - 1) {
                ++next.col;
            }
            break;
        case VK_LEFT:
            if (next.col > m_nFixedCols) {
                --next.col;
            }
            break;
        case VK_NEXT: {
            // Paging moves the focus by as many rows as the top row scrolled. Example: the top
            // goes 1 to 21 and focus 5 becomes 25, capped at the last row. If nothing scrolled,
            // the focus jumps straight to the last row.
            const int top = GetTopLeftNonFixedCell().row;
            OnVScroll(SB_PAGEDOWN);
            const int moved = GetTopLeftNonFixedCell().row - top;
            next.row = moved == 0 ? m_nRows - 1 : std::min(next.row + moved, m_nRows - 1);
            break;
        }
        case VK_PRIOR: {
            const int top = GetTopLeftNonFixedCell().row;
            OnVScroll(SB_PAGEUP);
            const int moved = GetTopLeftNonFixedCell().row - top;
            // Page up mirrors page down, capped at the first scrollable row, and goes there
            // directly when nothing scrolled.
            next.row = moved == 0 ? m_nFixedRows : std::max(next.row + moved, m_nFixedRows);
            break;
        }
        case VK_HOME:
            // Home and End scroll to the extreme end and change only the focus row.
            OnVScroll(SB_TOP);
            next.row = m_nFixedRows;
            break;
        case VK_END:
            OnVScroll(SB_BOTTOM);
            next.row = m_nRows - 1;
            break;
        default:
            break;
    }
    // An unchanged focus means no selection change and no scrolling.
    if (next == focus) {
        return;
    }
    // With no mouse action under way, a keyboard move selects the new cell, or its row in list
    // mode. The mode is set only for OnSelecting and then restored. The focus member is set
    // directly, so no focused bit or notification is added here.
    if (m_MouseMode == MouseMode::Nothing) {
        m_PrevSelectedCellMap.clear();
        m_MouseMode = m_bListMode ? MouseMode::SelectRows : MouseMode::SelectCells;
        m_SelectionStartCell = next;
        SetFocusCellAt(-1, -1);
        m_idCurrentCell = next;
        OnSelecting(next);
        m_MouseMode = MouseMode::Nothing;
    }
    // A target that is already visible needs no scrolling.
    if (IsCellVisible(next)) {
        return;
    }
    EnsureVisible(next.row, next.col);
    // After EnsureVisible, one more line is scrolled in the key's direction. A Tab that changed
    // rows instead scrolls a line and jumps the horizontal scroll to the matching end.
    switch (key) {
        case VK_LEFT:
            OnHScroll(SB_LINELEFT);
            break;
        case VK_RIGHT:
            OnHScroll(SB_LINERIGHT);
            break;
        case VK_UP:
            OnVScroll(SB_LINEUP);
            break;
        case VK_DOWN:
            OnVScroll(SB_LINEDOWN);
            break;
        case VK_TAB:
            if (shift && changeLine) {
                OnVScroll(SB_LINEUP);
                SetScrollPosition(SB_HORZ, m_nHScrollMax, true);
            } else if (shift) {
                OnHScroll(SB_LINELEFT);
            } else if (changeLine) {
                OnVScroll(SB_LINEDOWN);
                SetScrollPosition(SB_HORZ, 0, true);
            } else {
                OnHScroll(SB_LINERIGHT);
            }
            break;
        default:
            break;
    }
    // The whole view is invalidated after scrolling.
    Invalidate();
}

void CGridCtrl::OnChar(unsigned ch, unsigned, unsigned) {
    // A typed character opens the editor on the focus cell with that character as its first key.
    // This is skipped with Ctrl held, during a mouse action, or for Tab when the grid handles Tab.
    if (!(KeyModifiers() & Qt::ControlModifier) && m_MouseMode == MouseMode::Nothing &&
        (!m_bHandleTabKey || ch != VK_TAB)) {
        StartEdit(m_idCurrentCell.row, m_idCurrentCell.col, ch);
    }
}

std::intptr_t CGridCtrl::OnEndInPlaceEdit(const GridEditEndRecord& record) {
    // Without a window, the edit is dropped and nothing is stored.
    if (!m_hasWindow) {
        return 0;
    }
    const GridItemInfo& item = record.item;
    // CommitEdit stores the text only if it changed. The cell is then repainted and the owner told
    // the edit ended.
    CommitEdit(item.row, item.col, item.text);
    InvalidateCell({item.row, item.col});
    NotifyOwner(item.row, item.col, LVN_ENDLABELEDIT);
    // item.data carries the key that ended the edit. Tab, or a key from VK_PRIOR to VK_DOWN, moves
    // the focus as if pressed and reopens the editor on the new focus cell.
    const auto key = static_cast<unsigned>(item.data);
    if (key == VK_TAB || (key >= VK_PRIOR && key <= VK_DOWN)) {
        OnKeyDown(key, 0, 0);
        StartEdit(m_idCurrentCell.row, m_idCurrentCell.col, key);
    }
    return 0;
}

// --- Auto-scroll and capture -------------------------------------------------------------------

// Extends a selection toward the pointer while it is outside the window.
void CGridCtrl::OnTimer(int id) {
    // Any other timer id is ignored.
    if (id != kAutoScrollTimer) {
        return;
    }
    // The raw point decides the direction, while the clamped x and y keep the hit tests inside the
    // client area.
    const QPoint point = viewport()->mapFromGlobal(QCursor::pos());
    const QRect client = ClientRect();
    const int x = std::clamp(point.x(), 0, client.width());
    const int y = std::clamp(point.y(), 0, client.height());
    // Below the client area, the grid steps down and extends to the cell at the bottom edge. Above
    // the scrollable rows, it steps up and hits one pixel below the headings. Columns are checked
    // separately, so a diagonal pointer moves both ways in one tick.
    if (point.y() >= client.height()) {
        OnKeyDown(VK_DOWN);
        OnSelecting(CellFromPoint({x, client.height()}, true));
    } else if (point.y() < GetFixedRowHeight()) {
        OnKeyDown(VK_UP);
        OnSelecting(CellFromPoint({x, GetFixedRowHeight() + 1}, true));
    }
    if (point.x() >= client.width()) {
        OnKeyDown(VK_RIGHT);
        OnSelecting(CellFromPoint({client.width(), y}, true));
    } else if (point.x() < GetFixedColumnWidth()) {
        OnKeyDown(VK_LEFT);
        OnSelecting(CellFromPoint({GetFixedColumnWidth() + 1, y}, true));
    }
}

void CGridCtrl::OnCaptureChanged(QWidget* newCapture) {
    // Capture passing to the grid itself or its viewport changes nothing.
    if (newCapture == viewport() || newCapture == this) {
        return;
    }
    // Losing capture elsewhere stops auto-scroll and ends a drag; other mouse modes are kept.
    m_hasCapture = false;
    if (m_nTimerID != 0) {
        m_timers.KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    if (m_MouseMode == MouseMode::Dragging) {
        m_MouseMode = MouseMode::Nothing;
    }
}
