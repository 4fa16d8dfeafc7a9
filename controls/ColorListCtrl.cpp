/*
 * Keeps a list of per-cell colour rules and applies them through an item delegate: at each cell
 * paint the delegate asks ColorOf, which starts from the shown palette's text and base colours and
 * lets each matching rule overwrite them in order. Adding or clearing rules repaints the viewport
 * at once.
 */
#include "controls/ColorListCtrl.h"
#include "platform/qt/SkinLook.h"

#include <QStyledItemDelegate>

#include <algorithm>

class CColorListCtrl::CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(CColorListCtrl& list) : QStyledItemDelegate(&list), m_list(list) {}

protected:
    // Runs for every painted cell, so rules need no change to the items themselves.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const CellColor colours = m_list.ColorOf(index.row(), index.column());
        option->backgroundBrush = colours.background;
        option->palette.setColor(QPalette::Text, colours.text);
    }

private:
    CColorListCtrl& m_list;
};

CColorListCtrl::CColorListCtrl(QWidget* parent) : ReportList(parent) {
    setItemDelegate(new CellPainter(*this));
}

int CColorListCtrl::InsertColumn(int column, const QString& heading, int width) {
    // An out-of-range position is pulled into range: -1 inserts first, anything past the end
    // appends.
    column = std::clamp(column, 0, columnCount());
    insertColumn(column);
    setHorizontalHeaderItem(column, new QTableWidgetItem(heading));
    setColumnWidth(column, width);
    return column;
}

void CColorListCtrl::SetItemColor(int row, int column, const QColor& text,
                                  const QColor& background) {
    const auto last = std::find_if(m_colors.rbegin(), m_colors.rend(), [&](const CellColor& c) {
        return c.row == row && c.column == column;
    });
    // Only the cell's newest rule is compared, so repeating the same colours adds nothing; red,
    // blue, then red again leaves three rules.
    if (last != m_colors.rend() && last->text == text && last->background == background) {
        return;
    }
    m_colors.push_back({row, column, text, background});
    viewport()->repaint();
}

void CColorListCtrl::SetRowColor(int row, const QColor& text, const QColor& background) {
    for (int column = 0; column < columnCount(); ++column) {
        SetItemColor(row, column, text, background);
    }
}

void CColorListCtrl::ClearColors() {
    m_colors.clear();
    viewport()->repaint();
}

void CColorListCtrl::DeleteAllItems() {
    setRowCount(0);
    ClearColors();
}

bool CColorListCtrl::DeleteItem(int row) {
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    removeRow(row);
    // Example: deleting row 2 drops its rules, and a rule for row 3 now colours the row that was
    // row 4.
    std::erase_if(m_colors, [row](const CellColor& c) { return c.row == row; });
    return true;
}

CColorListCtrl::CellColor CColorListCtrl::ColorOf(int row, int column) const {
    const QPalette colours = ShownPalette(*this);
    CellColor shown{row, column, colours.color(QPalette::Text), colours.color(QPalette::Base)};
    for (const CellColor& rule : m_colors) {
        if (rule.row == row && rule.column == column) {
            shown.text = rule.text;
            shown.background = rule.background;
        }
    }
    return shown;
}
