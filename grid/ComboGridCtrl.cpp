/*
 * Keeps string lists for chosen columns and applies them in two places: each text setter checks
 * the text against the column's first list before the base grid stores it, and a listed column
 * gets a combo-box editor filled from that list. Fixed rows, fixed columns and unlisted columns go
 * straight to CGridCtrl.
 */
#include "grid/ComboGridCtrl.h"

#include "grid/InPlaceList.h"

// The grid starts with no rows, columns or fixed ones; the owner sets the counts after
// construction.
CComboGridCtrl::CComboGridCtrl() : CGridCtrl(0, 0, 0, 0) {}

int CComboGridCtrl::SetColumnList(int col, const QStringList& strings) {
    if (col < GetFixedColumnCount()) {
        return 0;
    }
    m_arColumnLists.push_back({col, strings});
    return 1;
}

int CComboGridCtrl::FindColumnList(int col) const {
    for (std::size_t i = 0; i < m_arColumnLists.size(); ++i) {
        if (m_arColumnLists[i].col == col) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const QStringList* CComboGridCtrl::ListOf(int col) const {
    const int index = FindColumnList(col);
    return index < 0 ? nullptr : &m_arColumnLists[static_cast<std::size_t>(index)].strings;
}

bool CComboGridCtrl::Accepts(int row, int col, const QString& text) const {
    const QStringList* list = ListOf(col);
    // The tests run in this order: a column without a list takes any text, then a fixed row (a
    // heading) takes any text, and only then must the text match a listed string exactly.
    return !list || row < GetFixedRowCount() || list->contains(text, Qt::CaseSensitive);
}

bool CComboGridCtrl::SetItem(const GridItemInfo* item) {
    // A missing cell is refused before the list check, so the base setter is never reached for it.
    if (!item || !GetCell(item->row, item->col)) {
        return false;
    }
    // Only records that carry text are checked; a record that changes only the format passes, even
    // in a listed column.
    if ((item->mask & GVIF_TEXT) && !Accepts(item->row, item->col, item->text)) {
        return false;
    }
    return CGridCtrl::SetItem(item);
}

bool CComboGridCtrl::SetItemText(int row, int col, const QString& text) {
    if (!Accepts(row, col, text)) {
        return false;
    }
    return CGridCtrl::SetItemText(row, col, text);
}

bool CComboGridCtrl::SetItemTextFromList(int row, int col, int index) {
    const QStringList* list = ListOf(col);
    // A bad index changes nothing. The base setter is called directly because a listed string
    // would pass Accepts anyway.
    if (!list || index < 0 || index >= list->size()) {
        return false;
    }
    return CGridCtrl::SetItemText(row, col, list->at(index));
}

void CComboGridCtrl::CreateCellEditor(const QRect& rect, unsigned style, int id, int row, int col,
                                      const QString& text, unsigned firstKey) {
    const QStringList* list = ListOf(col);
    if (!list) {
        CGridCtrl::CreateCellEditor(rect, style, id, row, col, text, firstKey);
        return;
    }
    // The combo box deletes itself when its edit ends; the grid's viewport
    // owns it until then.
    new CInPlaceList(this, rect, m_dwComboStyle, id, row, col, *list, text, firstKey);
}
