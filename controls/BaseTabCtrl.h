#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;

// What one drawing call of a tab control is about: the tab (or, for the main
// border, the whole frame), whether it is the selected tab, and where.
struct TabDrawItem {
    int itemId = 0;
    bool selected = false;
    QRect rect;
};

// A tab control that can paint itself: its erase fills the strips around the
// tab row in a background colour and otherwise leaves the parent showing
// through; the pointer over a tab that can be chosen shows the hand; in draw
// mode 2 it paints the main border and every tab through the virtual
// operations, which a subclass supplies (the base only marks them as to be
// overridden). Draw modes: 0 the plain drawing, 1 the plain frame with the
// tabs owner-drawn, 2 everything self-drawn. Tabs sit in one row at the top;
// a click selects one. GUI thread only.
class CBaseTabCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CBaseTabCtrl(int drawMode, QWidget* parent = nullptr);

    // The background of the erased strips; an invalid colour means the
    // button face. Repaints.
    void SetBkgndColor(const QColor& colour);
    QColor BkgndColor() const;
    // 0..2; another mode returns false and changes nothing.
    bool EnableDraw(int mode);
    int DrawMode() const { return m_drawMode; }

    // Tabs: inserted before index (at the end when past it); returns the
    // new tab's index.
    int InsertItem(int index, const QString& text);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    QString GetItemText(int index) const;
    // Selects a tab (-1: none); returns the one selected before.
    int SetCurSel(int index);
    int GetCurSel() const { return m_curSel; }
    // A width or height of 0 or less is taken from the text and the font.
    void SetItemSize(const QSize& size);
    // Where tab index sits; empty for no such tab.
    QRect GetItemRect(int index) const;
    // The area under the tab row that the pages fill.
    QRect DisplayRect() const;
    // The pointer is over a tab that can be chosen.
    bool ShowsHand() const { return m_showHand; }

    // The drawing operations of mode 2 (and of the tabs in mode 1).
    virtual void DrawItem(QPainter& painter, const TabDrawItem& item);
    virtual void DrawMainBorder(QPainter& painter, const TabDrawItem& item);
    virtual void DrawItemBorder(QPainter& painter, const TabDrawItem& item);
    virtual QColor GetTabColor(bool selected) const;
    virtual QColor GetTabTextColor(bool selected) const;

protected:
    // For the subclass that draws a tab's text.
    void SetItemText(int index, const QString& text);
    // The union of the tab rectangles; empty without tabs.
    QRect TabRow() const;

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void EraseBackground(QPainter& painter) const;
    void PaintPlain(QPainter& painter);
    void PaintSelfDrawn(QPainter& painter);
    int TabAt(const QPoint& point) const;

    struct Item {
        QString text;
    };
    std::vector<Item> m_items;
    QColor m_bkgnd;  // invalid: the button face
    int m_drawMode = 0;
    int m_curSel = -1;
    QSize m_itemSize{0, 0};
    bool m_showHand = false;
};

// COLORREF (0x00BBGGRR) as a colour.
QColor FromColorRef(unsigned colorRef);
// Each of red, green and blue times factor, truncated; 255 at most.
QColor DarkenColor(const QColor& colour, double factor);
QColor LightenColor(const QColor& colour, double factor);
