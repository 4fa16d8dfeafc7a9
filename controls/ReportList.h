#pragma once

#include <QColor>
#include <QString>
#include <QTableWidget>

// What the report lists share: a table of text cells in rows 17 pixels high
// (unless told otherwise), selected by whole rows one at a time, with no row
// header, columns whose width the user cannot drag, no editing, and Tab left
// to the dialog. A click on a row is told through Clicked.
class ReportList : public QTableWidget {
    Q_OBJECT

public:
    explicit ReportList(QWidget* parent = nullptr);

    // A new row at row (limited to 0..count) with text in column 0.
    int InsertItem(int row, const QString& text);
    // false for a cell outside the table.
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    int GetItemCount() const { return rowCount(); }
    void SetBkColor(const QColor& colour);
    QColor GetBkColor() const;
    void SetGridLines(bool on) { setShowGrid(on); }
    // Selects the row and scrolls it into view.
    void SelectAndShow(int row);

signals:
    void Clicked(int row);

protected:
    // Rows keep their colours while only an ancestor is disabled.
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    // The header's sections keep their widths.
    void FixSections();
};
