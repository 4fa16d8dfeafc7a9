#pragma once

#include <QColor>
#include <QFont>
#include <QListWidget>

// The owner-drawn list inside a drop-down list window: dark rows with a teal
// highlight that follows the pointer, optional group headings in bold, and
// the row last picked, which the list returns to when it closes without a
// pick.
class CDropListBox : public QListWidget {
    Q_OBJECT

public:
    explicit CDropListBox(QWidget* parent = nullptr);

    // Only the first call counts: the row font, its bold copy for headings and
    // the row height (the font's cell height).
    void SetFont(const QFont& font, int cellHeight);
    // Plain rows in white. Adding the second row selects the remembered pick.
    int AddString(const QString& text);
    int InsertString(int index, const QString& text);
    // A row of a group; the first row of a new group (group count + 1) is
    // its heading. -1 when group would skip a group number.
    int AddItem(const QString& text, int group, const QColor& textColour,
                const QColor& highlightedTextColour);
    // Removes a row; a heading takes the rows of its group with it. -1 for
    // an index past the last row; else the rows left.
    int DeleteString(int index);
    // Empties the list; group count and remembered pick return to 0.
    void ResetContent();
    void SetBkColor(const QColor& colour);
    void SetHighlightColor(const QColor& colour);
    void SetPick(int index) { m_pick = index; }
    int GetPick() const { return m_pick; }

    int RowHeight() const { return m_rowHeight; }
    // The width a row's text has, and the font a plain row's text is drawn
    // in: the row font, set narrower where the text would not fit.
    int RowTextWidth() const;
    QFont RowFont(int row) const;
    bool IsHeading(int row) const;
    QString Text(int row) const;
    QColor Background() const { return m_background; }
    QColor Highlight() const { return m_highlight; }

signals:
    // The user changed the selection: a click on a row, or a key.
    void SelChange(bool byMouse);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class RowPainter;
    friend class RowPainter;

    QListWidgetItem* MakeRow(const QString& text, bool heading, const QColor& colour,
                             const QColor& highlighted) const;
    void ApplyBackground();

    int m_groups = 0;
    int m_pick = 0;
    int m_rowHeight = 16;
    bool m_fontSet = false;
    QFont m_font;
    QFont m_bold;
    QColor m_background{27, 34, 50};
    QColor m_highlight{13, 133, 138};
};
