#pragma once

#include <QColor>

#include <vector>

#include "controls/ReportList.h"

// A report list whose cells take their text and background colours from
// (row, column) rules: the last rule of a cell wins; a cell without one has
// the window's colours. Rules keep their row numbers when rows are deleted.
class CColorListCtrl : public ReportList {
    Q_OBJECT

public:
    struct CellColor {
        int row = -1;
        int column = -1;
        QColor text;
        QColor background;
    };

    explicit CColorListCtrl(QWidget* parent = nullptr);

    int InsertColumn(int column, const QString& heading, int width);
    // Adds a rule; an earlier one of the same cell stays behind it.
    void SetItemColor(int row, int column, const QColor& text, const QColor& background);
    // A rule for every column (none without columns).
    void SetRowColor(int row, const QColor& text, const QColor& background);
    void ClearColors();
    void DeleteAllItems();
    // Deletes the row and the rules of its number; false for no such row.
    bool DeleteItem(int row);

    const std::vector<CellColor>& Colors() const { return m_colors; }
    // The colours a cell is drawn in when its row is not selected.
    CellColor ColorOf(int row, int column) const;

private:
    class CellPainter;

    std::vector<CellColor> m_colors;
};
