// Mouse handling and the preset context menu of CGridCtrl.
#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <cstdlib>

#include "controls/ControlMessages.h"
#include "grid/GridCtrl.h"
#include "res/ProgramTexts.h"

namespace {

// Standard wheel units per notch.
constexpr int kWheelDelta = 120;

}  // namespace

// The menu at the cursor for the cell under a right click, its command
// posted to the owner. The heading row never shows it.
void CGridCtrl::OnRButtonDown(unsigned flags, QPoint point) {
    // The press point and cell are recorded as for a left click. Row 0 and invalid cells return
    // here, with the mode left at SelectRows.
    m_MouseMode = MouseMode::SelectRows;
    m_LeftClickDownPoint = point;
    m_LeftClickDownCell = CellFromPoint(point, true);
    const CGridPos cell = m_LeftClickDownCell;
    if (cell.row == 0 || !IsValid(cell)) {
        return;
    }
    // With Shift held, the selection is anchored at the current focus.
    m_SelectionStartCell = (flags & MK_SHIFT) ? m_idCurrentCell : cell;
    TakeFocus();
    // A right click on the focus cell prepares an edit; on any other cell, the focus is cleared
    // and the cell selected.
    if (cell == m_idCurrentCell) {
        m_MouseMode = MouseMode::PrepareEdit;
    } else {
        SetFocusCellAt(-1, -1);
        OnSelecting(cell);
    }
    const QPoint cursor = QCursor::pos();
    m_MenuCell = cell;
    // The item at index 2 gets its translated text each time the menu is shown. m_MenuCell keeps
    // the cell for the posted command, and a result of 0 posts nothing.
    m_menu[2].text = std::string(Tr(g_strDeleteMachinePreset));
    if (const int chosen = Ask::Current().TrackMenu(m_menu, cursor.x(), cursor.y())) {
        PostCommand(chosen);
    }
}

void CGridCtrl::OnLButtonDown(unsigned flags, QPoint point) {
    // Focus is read before TakeFocus changes it, so dragging starts only when the grid was already
    // focused.
    const bool hadFocus = QApplication::focusWidget() == this;
    m_MouseMode = MouseMode::SelectRows;
    m_LeftClickDownPoint = point;
    m_LeftClickDownCell = CellFromPoint(point, true);
    if (m_LeftClickDownCell.row == 0) {
        return;
    }
    // A click on the heading column acts on column 1 of its row.
    if (m_LeftClickDownCell.col == 0) {
        m_LeftClickDownCell.col = 1;
    }
    const CGridPos cell = m_LeftClickDownCell;
    if (!IsValid(cell)) {
        return;
    }
    m_SelectionStartCell = (flags & MK_SHIFT) ? m_idCurrentCell : cell;
    TakeFocus();
    SetFocusCellAt(-1, -1);
    SetFocusCell(cell);
    SetItemState(cell.row, cell.col, GVIS_SELECTED);
    Invalidate();
    if (m_bAllowDragAndDrop && hadFocus && (GetItemState(cell.row, cell.col) & GVIS_SELECTED)) {
        m_MouseMode = MouseMode::PrepareDrag;
        return;
    }
    SetCapture();
    // With Ctrl held, the current selection becomes the base that SetSelectedRange adds to.
    m_PrevSelectedCellMap.clear();
    if (flags & MK_CONTROL) {
        m_PrevSelectedCellMap = m_SelectedCellMap;
    }
    // Fixed-row clicks go to OnFixedRowClick. Fixed-column clicks end here, with capture held.
    if (cell.row < m_nFixedRows) {
        OnFixedRowClick(cell);
        return;
    }
    if (cell.col < m_nFixedCols) {
        return;
    }
    m_MouseMode = m_bListMode ? MouseMode::SelectRows : MouseMode::SelectCells;
    OnSelecting(cell);
}

void CGridCtrl::OnLButtonUp(unsigned, QPoint) {
    // On release, capture and auto-scroll end. A pending edit opens, and a drag that never started
    // clears the selection.
    if (m_hasCapture) {
        ReleaseCapture();
        m_timers.KillTimer(kAutoScrollTimer);
        m_nTimerID = 0;
    }
    if (m_MouseMode == MouseMode::PrepareEdit) {
        StartEdit(m_idCurrentCell.row, m_idCurrentCell.col, VK_LBUTTON);
    } else if (m_MouseMode == MouseMode::PrepareDrag) {
        ClearSelection();
    }
    m_MouseMode = MouseMode::Nothing;
    viewport()->setCursor(Qt::ArrowCursor);
    // The owner gets the grid's own id as a command whenever the press landed on a valid cell.
    if (IsValid(m_LeftClickDownCell) && m_hasWindow) {
        PostCommand(m_id);
    }
}

void CGridCtrl::OnLButtonDblClk(unsigned, QPoint point) {
    const CGridPos cell = CellFromPoint(point, true);
    // A double-click is ignored while a mouse action is under way.
    if (!IsValid(cell) || m_MouseMode != MouseMode::Nothing) {
        return;
    }
    if (m_bEditable) {
        const CGridPos down = m_LeftClickDownCell;
        // In editable mode, a double-click on a scrollable cell only focuses it, clamped out of
        // the headings, and prepares an edit that opens on button release.
        if (down.row >= m_nFixedRows && IsValid(down) && down.col >= m_nFixedCols) {
            TakeFocus();
            SetCapture();
            SetFocusCellAt(std::max(cell.row, m_nFixedRows), std::max(cell.col, m_nFixedCols));
            m_MouseMode = MouseMode::PrepareEdit;
        }
        return;
    }
    if (cell.row >= m_nFixedRows && cell.col <= m_nFixedCols) {
        StartEdit(cell.row, cell.col, VK_LBUTTON);
        m_idCurrentCell = m_LeftClickDownCell;
        NotifyOwner(cell.row, cell.col, NM_DBLCLK);
    }
}

// Lines (or pages, with -1 lines a notch) posted to the grid itself.
void CGridCtrl::OnMouseWheel(unsigned, int delta, QPoint) {
    int n = 0;
    int up = SB_LINEUP;
    int down = SB_LINEDOWN;
    if (m_nRowsPerWheelNotch == -1) {
        // A positive delta scrolls up. Example: delta 240 with 3 rows per notch posts 6 line-ups,
        // and with -1 posts 2 page-ups; delta 60 with -1 posts nothing.
        n = delta / kWheelDelta;
        up = SB_PAGEUP;
        down = SB_PAGEDOWN;
    } else {
        n = delta * m_nRowsPerWheelNotch / kWheelDelta;
    }
    for (int i = 0; i < std::abs(n); ++i) {
        m_receiver.PostMessage(WM_VSCROLL, n > 0 ? up : down, 0);
    }
}

void CGridCtrl::OnFixedRowClick(CGridPos cell) {
    if (!IsValid(cell)) {
        return;
    }
    // Outside list mode, a heading click selects its column, or everything from the corner.
    if (!m_bListMode) {
        m_MouseMode = cell.col < m_nFixedCols ? MouseMode::SelectAll : MouseMode::SelectColumns;
        OnSelecting(cell);
        return;
    }
    if (!m_bSortOnClick) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Clicking the sorted column again reverses the order; a new column starts ascending. The wait
    // cursor stays up during the sort.
    if (cell.col == m_SortColumn) {
        m_bAscending = !m_bAscending;
    } else {
        m_bAscending = true;
        m_SortColumn = cell.col;
    }
    SortByText(m_SortColumn, m_bAscending);
    Invalidate();
    QApplication::restoreOverrideCursor();
}

void CGridCtrl::OnFixedColumnClick(CGridPos cell) {
    if (!IsValid(cell)) {
        return;
    }
    // A row-heading click selects rows, or everything from the corner.
    m_MouseMode = cell.row < m_nFixedRows ? MouseMode::SelectAll : MouseMode::SelectRows;
    OnSelecting(cell);
}
