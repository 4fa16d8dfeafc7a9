#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

#include "controls/ReportList.h"

class CHeaderCtrlCl;

// List column formats.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

// A report list that draws its own cells: rows of one height, text in the
// program's list font (bold in Chinese), cell colours from rules per column
// and per cell (the first matching rule wins, a cell rule over a column
// rule), a selected row on the highlight colour with the rule's text colour.
// Its header paints captions on a gradient. The arrows, Home, End, Page Down
// and Delete do nothing in it; Page Up works.
class CListCtrlCl : public ReportList {
    Q_OBJECT

public:
    // The stock GUI font's height, which places the text in its row.
    static constexpr int kGuiFontHeight = 13;

    explicit CListCtrlCl(QWidget* parent = nullptr);

    // Appends the caption and the alignment digit to the header, then inserts
    // the column. Returns the column's index.
    int InsertColumn(int column, const QString& heading, int format, int width);
    // 0 keeps the default height.
    void SetRowHeight(int height);
    int GetRowHeight() const { return m_rowHeight; }
    bool SetDefaultTextColor(const QColor& colour);
    // The list's text background. Its cells are drawn over their own
    // backgrounds (the list's and the rules'), so no drawing reads it.
    void SetTextBkColor(const QColor& colour) { m_textBackground = colour; }
    QColor GetTextBkColor() const { return m_textBackground; }
    void SetColBkColor(int column, const QColor& colour);
    void SetColTextColor(int column, const QColor& colour);
    // One marked cell at a time: replaces every cell rule of its kind.
    void SetCellBkColor(int column, int row, const QColor& colour);
    void SetCellTextColor(int column, int row, const QColor& colour);
    // A cell rule for every column of the header.
    void SetRowBkColor(int row, const QColor& colour);
    void SetRowTextColor(int row, const QColor& colour);
    void SetHeaderBkColor(int red, int green, int blue, int step);
    void SetHeaderTextColor(const QColor& colour);
    void SetHeaderHeight(float factor);
    // A font height and width kept for the list's text and for its header;
    // the text and the captions are drawn in the program's list font
    // whatever they hold, and nothing is repainted.
    void SetFontHW(int height, int width);
    void SetHeaderFontHW(int height, int width);
    int FontHeight() const { return m_fontHeight; }
    int FontWidth() const { return m_fontWidth; }
    bool ClearColumnCaptions();

    CHeaderCtrlCl& Header() const { return *m_header; }
    // The colours a cell is drawn in when its row is not selected.
    QColor CellBackground(int column, int row) const;
    QColor CellTextColor(int column, int row) const;
    // The alignment of a column's text.
    Qt::Alignment ColumnAlignment(int column) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class CellPainter;

    struct Rule {
        int row;  // -1 for a column rule
        int column;
        QColor colour;
    };
    static std::optional<QColor> Find(const std::vector<Rule>& rules, int column, int row);
    // False when the rules already hold just this one.
    static bool ReplaceCellRule(std::vector<Rule>& rules, int column, int row,
                                const QColor& colour);
    void AddRowRules(std::vector<Rule>& rules, int row, const QColor& colour);

    CHeaderCtrlCl* m_header;  // child widget
    int m_rowHeight = 0;
    std::vector<Rule> m_columnBackgrounds;
    std::vector<Rule> m_cellBackgrounds;
    std::vector<Rule> m_columnTexts;
    std::vector<Rule> m_cellTexts;
    QColor m_defaultText{Qt::black};
    int m_fontHeight = 12;
    int m_fontWidth = 0;
    QColor m_textBackground{Qt::white};
};
