#pragma once

#include <QStringList>

#include <vector>

#include "grid/GridCtrl.h"

// A grid whose owner may give any scrollable column a list of allowed
// strings. In such a column the cell editor is a combo box (CInPlaceList)
// filled with the list, and a text written into a scrollable row is taken
// only when it is one of the list's strings (exact, case counting).
// Columns without a list behave as the base grid's.
class CComboGridCtrl : public CGridCtrl {
    Q_OBJECT

public:
    CComboGridCtrl();

    // 0 for a fixed column; else the grid keeps a copy of strings for the
    // column and returns 1. A later list of the same column is kept but never
    // used: every lookup takes the first.
    int SetColumnList(int col, const QStringList& strings);
    // The index of the column's first list, or -1.
    int FindColumnList(int col) const;
    // CBS_DROPDOWN (the default) or CBS_DROPDOWNLIST for later editors.
    void SetComboStyle(unsigned style) { m_dwComboStyle = style; }
    unsigned GetComboStyle() const { return m_dwComboStyle; }

    // The item setter with the list rule: a refused text applies nothing of
    // the record and returns false. Nothing is repainted.
    bool SetItem(const GridItemInfo* item) override;
    // With a list for the column and a scrollable row, only a listed text is
    // stored; else the base setter.
    bool SetItemText(int row, int col, const QString& text) override;
    // The string at index of the column's list, fixed rows too.
    bool SetItemTextFromList(int row, int col, int index);

    void CreateCellEditor(const QRect& rect, unsigned style, int id, int row, int col,
                          const QString& text, unsigned firstKey) override;

private:
    struct ColumnList {
        int col;
        QStringList strings;
    };

    // The column's first list, or null.
    const QStringList* ListOf(int col) const;
    // No list, a fixed row, or a listed string.
    bool Accepts(int row, int col, const QString& text) const;

    std::vector<ColumnList> m_arColumnLists;  // in the order they were given
    unsigned m_dwComboStyle = CBS_DROPDOWN;
};
