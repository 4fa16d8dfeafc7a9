// In-place editing of CGridCtrl: starting an editor over a cell and storing
// what it ends with.
#include "grid/GridCtrl.h"
#include "grid/InPlaceEdit.h"

namespace {

constexpr unsigned kDtCenter = 0x0001;
constexpr unsigned kDtRight = 0x0002;

}  // namespace

void CGridCtrl::StartEdit(int row, int col, unsigned firstKey) {
    EnsureVisible(row, col);
    if (!IsValid(row, col) || !IsCellEditable(row, col) || !IsCellVisible(row, col)) {
        return;
    }
    QRect cell;
    if (!GetCellRect(row, col, &cell)) {
        return;
    }
    NotifyOwner(row, col, LVN_BEGINLABELEDIT);
    GridItemInfo item;
    item.row = row;
    item.col = col;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    if (!GetItem(&item)) {
        return;
    }
    unsigned style = 0;
    if (item.format & kDtRight) {
        style = ES_RIGHT;
    } else if (item.format & kDtCenter) {
        style = ES_CENTER;
    }
    // The editor covers the cell but its right and bottom line.
    const QRect place(cell.topLeft(), QSize(cell.width() - 1, cell.height() - 1));
    CreateCellEditor(place, style, kInPlaceEditId, row, col, item.text, firstKey);
}

void CGridCtrl::CommitEdit(int row, int col, const QString& text) {
    if (GetItemText(row, col) != text && SetItemText(row, col, text)) {
        SetModified(true, row, col);
    }
}

void CGridCtrl::CreateCellEditor(const QRect& rect, unsigned style, int id, int row, int col,
                                 const QString& text, unsigned firstKey) {
    // The editor deletes itself when its edit ends; the grid's viewport owns
    // it until then.
    new CInPlaceEdit(this, rect, style, id, row, col, text, firstKey);
}
