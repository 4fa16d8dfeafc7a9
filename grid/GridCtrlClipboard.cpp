// The clipboard commands and drag and drop of CGridCtrl: copying the
// selection as text, cutting it, pasting text at a cell, taking dropped text
// and dragging the selection out.
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>

#include "controls/ControlMessages.h"
#include "grid/GridCtrl.h"

namespace {

// Separators of pasted fields.
bool IsFieldSeparator(QChar c) {
    // A run of these is treated as one separator by PasteLine.
    return c == QLatin1Char('\t') || c == QLatin1Char(',') || c == QLatin1Char('\n');
}

}  // namespace

// --- Commands ------------------------------------------------------------------------------

void CGridCtrl::OnCommand(int id) {
    // Each command runs only when its matching OnUpdate check allows it. Unknown ids are ignored.
    switch (id) {
        case ID_EDIT_COPY:
            if (OnUpdateEditCopy()) {
                OnEditCopy();
            }
            break;
        case ID_EDIT_CUT:
            if (OnUpdateEditCut()) {
                OnEditCut();
            }
            break;
        case ID_EDIT_PASTE:
            if (OnUpdateEditPaste()) {
                OnEditPaste();
            }
            break;
        case ID_EDIT_SELECT_ALL:
            if (OnUpdateEditSelectAll()) {
                OnEditSelectAll();
            }
            break;
        default:
            break;
    }
}

bool CGridCtrl::OnUpdateEditCopy() const {
    const CGridSpan range = GetSelectedRange();
    return range.Count() > 0 && IsValid(range);
}

bool CGridCtrl::OnUpdateEditCut() const {
    return m_bEditable && OnUpdateEditCopy();
}

bool CGridCtrl::OnUpdateEditPaste() const {
    // Paste needs a valid, editable focus cell and text on the clipboard.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return IsValid(m_idCurrentCell) && IsCellEditable(m_idCurrentCell) && data && data->hasText();
}

bool CGridCtrl::OnUpdateEditSelectAll() const {
    return m_bEnableSelection;
}

void CGridCtrl::OnEditCopy() {
    if (std::unique_ptr<QMimeData> source = CopySelectionToSource()) {
        // The clipboard takes ownership of the released data.
        QGuiApplication::clipboard()->setMimeData(source.release());
    }
}

void CGridCtrl::OnEditCut() {
    if (!m_bEditable) {
        return;
    }
    std::unique_ptr<QMimeData> source = CopySelectionToSource();
    if (!source) {
        return;
    }
    QGuiApplication::clipboard()->setMimeData(source.release());
    // The selection is copied before it is emptied, so the clipboard holds the old texts.
    CutSelectedText();
}

void CGridCtrl::OnEditPaste() {
    if (!m_bEditable) {
        return;
    }
    CGridPos cell = m_idCurrentCell;
    // Without a valid focus cell, pasting starts at the top-left non-fixed cell.
    if (!IsValid(cell)) {
        cell = GetTopLeftNonFixedCell();
    }
    if (!IsValid(cell)) {
        return;
    }
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
        PasteTextAt(cell.row, cell.col, data);
    }
}

void CGridCtrl::OnEditSelectAll() {
    SelectAllCells();
}

// --- Copy, cut, paste ----------------------------------------------------------------------

std::unique_ptr<QMimeData> CGridCtrl::CopySelectionToSource() {
    const CGridSpan range = GetSelectedRange();
    if (!IsValid(range)) {
        return nullptr;
    }
    QString text;
    // Walks the bounding rectangle of the selection. Unselected cells add no text but still get
    // their tab, so the text keeps the rectangle's layout, and a selected empty cell becomes a
    // single space. Example: a 2x2 range with (0,0) = "a" and an empty selected (1,1) gives
    // "a\t\n\t ". There is no newline after the last row.
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
        for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
            const CGridItem* cell = GetCell(row, col);
            if (cell && (cell->state & GVIS_SELECTED)) {
                const QString cellText = GetItemText(row, col);
                text += cellText.isEmpty() ? QStringLiteral(" ") : cellText;
            }
            if (col != range.GetMaxCol()) {
                text += QLatin1Char('\t');
            }
        }
        if (row != range.GetMaxRow()) {
            text += QLatin1Char('\n');
        }
    }
    auto source = std::make_unique<QMimeData>();
    source->setText(text);
    return source;
}

void CGridCtrl::CutSelectedText() {
    if (!m_bEditable) {
        return;
    }
    // A copy: emptying a cell takes it out of the map.
    const CellMap selected = m_SelectedCellMap;
    for (const auto& [key, cell] : selected) {
        CGridItem* item = GetCell(cell.row, cell.col);
        if (!item || !IsCellEditable(cell)) {
            continue;
        }
        // The owner is told before and after each cleared cell, as for an edit. The cell is also
        // marked modified. Cells that cannot be edited are skipped.
        NotifyOwner(cell.row, cell.col, LVN_BEGINLABELEDIT);
        EmptyCell(item, cell.row, cell.col);
        SetModified(true, cell.row, cell.col);
        NotifyOwner(cell.row, cell.col, LVN_ENDLABELEDIT);
    }
    Invalidate();
}

QString CGridCtrl::PastedText(const QMimeData* data) {
    QString text = data->text();
    // Only the text before the first NUL character is kept.
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0) {
        text.truncate(nul);
    }
    return text;
}

// Each line goes to the next row down, starting at (row, col). Example: "a,b\n\nc" at (1, 1) gives
// (1, 1) = a, (1, 2) = b, (2, 1) = empty and (3, 1) = c.
bool CGridCtrl::PasteTextAt(int row, int col, const QMimeData* data) {
    if (!IsValid(row, col) || !IsCellEditable(row, col) || !data || !data->hasText()) {
        return false;
    }
    const QString text = PastedText(data);
    // Lines below the last row have no cells to fill.
    qsizetype start = 0;
    for (int r = row; r < m_nRows; ++r) {
        const qsizetype feed = text.indexOf(QLatin1Char('\n'), start);
        QStringView line = QStringView(text).mid(start, feed < 0 ? -1 : feed - start);
        // An empty line that has a newline after it becomes " ". Trimmed, this writes an empty
        // text into the first cell. An empty text at the very end changes nothing.
        if (line.isEmpty() && feed >= 0) {
            line = u" ";
        }
        PasteLine(r, col, line);
        if (feed < 0) {
            break;
        }
        start = feed + 1;
    }
    Invalidate();
    return true;
}

// The fields of one line into (row, col), (row, col + 1) ...; runs of
// separators count as one, so empty fields are skipped.
void CGridCtrl::PasteLine(int row, int col, QStringView line) {
    int field = 0;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsFieldSeparator(line[i])) {
            ++i;
        }
        if (i >= line.size()) {
            break;
        }
        const qsizetype start = i;
        while (i < line.size() && !IsFieldSeparator(line[i])) {
            ++i;
        }
        // The field index advances even for a target outside the grid, so later fields never slide
        // left.
        const int target = col + field++;
        if (!IsValid(row, target)) {
            continue;
        }
        NotifyOwner(row, target, LVN_BEGINLABELEDIT);
        if (SetItemText(row, target, line.mid(start, i - start).trimmed().toString())) {
            SetModified(true, row, target);
        }
        NotifyOwner(row, target, LVN_ENDLABELEDIT);
        // Each pasted cell is deselected, and the map follows through SetItemState.
        SetItemState(row, target, GetItemState(row, target) & ~GVIS_SELECTED);
    }
}

// --- Drag and drop -------------------------------------------------------------------------

int CGridCtrl::OnDragEnter(const QMimeData* data, unsigned keyState, QPoint point) {
    if (!m_bAllowDragAndDrop || !data || !data->hasText()) {
        return DROPEFFECT_NONE;
    }
    // The hovered cell is remembered, because OnDrop pastes into it.
    m_LastDragOverCell = CellFromPoint(point, false);
    if (!IsValid(m_LastDragOverCell) || !IsCellEditable(m_LastDragOverCell)) {
        return DROPEFFECT_NONE;
    }
    const CGridPos cell = m_LastDragOverCell;
    SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_DROPHILITED);
    RedrawCell(cell);
    // With Ctrl held the drop copies. Otherwise it moves, and the source cells are then cut in
    // OnBeginDrag.
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

int CGridCtrl::OnDragOver(const QMimeData* data, unsigned keyState, QPoint point) {
    if (!m_bAllowDragAndDrop || !m_bEditable || !data || !data->hasText()) {
        return DROPEFFECT_NONE;
    }
    const CGridPos cell = CellFromPoint(point, false);
    // Leaving the cells removes the highlight and forgets the cell, so a drop there is refused.
    if (!IsValid(cell)) {
        OnDragLeave();
        m_LastDragOverCell = {-1, -1};
        return DROPEFFECT_NONE;
    }
    // A read-only cell refuses the drop but leaves the earlier highlight where it was.
    if (!IsCellEditable(cell)) {
        return DROPEFFECT_NONE;
    }
    // Moves the GVIS_DROPHILITED highlight from the last hovered cell to this one and redraws both
    // cells.
    if (cell != m_LastDragOverCell) {
        const CGridPos last = m_LastDragOverCell;
        if (IsValid(last)) {
            SetItemState(last.row, last.col, GetItemState(last.row, last.col) & ~GVIS_DROPHILITED);
            RedrawCell(last);
        }
        m_LastDragOverCell = cell;
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_DROPHILITED);
        RedrawCell(cell);
    }
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// Removes only the highlight. m_LastDragOverCell is kept, because OnDrop still needs it after
// calling this.
void CGridCtrl::OnDragLeave() {
    const CGridPos last = m_LastDragOverCell;
    if (IsValid(last)) {
        SetItemState(last.row, last.col, GetItemState(last.row, last.col) & ~GVIS_DROPHILITED);
        RedrawCell(last);
    }
}

// The key state and the point are ignored. The text goes to the last hovered cell.
bool CGridCtrl::OnDrop(const QMimeData* data, int, QPoint) {
    if (!m_bAllowDragAndDrop || !IsValid(m_LastDragOverCell) ||
        !IsCellEditable(m_LastDragOverCell)) {
        return false;
    }
    m_MouseMode = MouseMode::Nothing;
    OnDragLeave();
    return PasteTextAt(m_LastDragOverCell.row, m_LastDragOverCell.col, data);
}

void CGridCtrl::OnBeginDrag() {
    if (!m_bAllowDragAndDrop) {
        return;
    }
    std::unique_ptr<QMimeData> source = CopySelectionToSource();
    if (!source) {
        return;
    }
    // The owner is told with the top-left cell of the selected range.
    const CGridPos topLeft = GetSelectedRange().GetTopLeft();
    NotifyOwner(topLeft.row, topLeft.col, LVN_BEGINDRAG);
    m_MouseMode = MouseMode::Dragging;
    // Cuts the selected cells only when the target took a move.
    if (ExecDrag(std::move(source)) == Qt::MoveAction) {
        CutSelectedText();
    }
}

Qt::DropAction CGridCtrl::ExecDrag(std::unique_ptr<QMimeData> data) {
    auto* drag = new QDrag(this);  // deletes itself once the drag ends
    drag->setMimeData(data.release());
    // Returns once the drag ends, with the action the target chose.
    return drag->exec(Qt::CopyAction | Qt::MoveAction);
}
