#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class CGridCtrl;

// A small frameless tip window that shows the whole text of a cell whose text
// is cut off, laid exactly over the cell. It shows without taking the focus
// and grabs the mouse; a press on it reaches the widget under the pointer, a
// move out of its hover rectangle hides it and reaches the widget below, and
// a key press hides it and reaches the grid. The grid makes its window and
// hides it whenever it scrolls; nothing in the grid shows it.
class CTitleTip : public QWidget {
    Q_OBJECT

public:
    CTitleTip();
    ~CTitleTip() override;

    // Makes the tip window for the grid it serves.
    virtual bool Create(CGridCtrl* parent);
    bool HasWindow() const { return m_parent != nullptr; }

    // titleRect and hoverRect are in the grid's client coordinates; without a
    // hover rectangle the title rectangle is one; without a font the grid's
    // font is used. Shows the tip over titleRect, the text's first xOffset
    // pixels left of it, only when the text does not fit titleRect. A tip
    // already visible, or no focused widget, keeps its place and takes only
    // the new hover rectangle.
    void Show(const QRect& titleRect, const QString& text, int xOffset = 0,
              const QRect* hoverRect = nullptr, const QFont* font = nullptr);
    // Releases the mouse and hides; nothing without a window.
    void Hide();

    // The area the pointer may move in without hiding the tip, in screen
    // coordinates.
    QRect HoverRect() const { return m_hoverRect; }
    const QString& Text() const { return m_text; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The widget under a screen point once the tip is out of the way; the
    // grid when there is none.
    QWidget* WidgetBelow(QPoint global) const;
    void PassPress(const QMouseEvent& e);

    CGridCtrl* m_parent = nullptr;  // the grid served; not owned
    // Kept in screen coordinates: the tip moves over its cell after the
    // rectangle is taken, and a move is judged where the tip then stands.
    QRect m_hoverRect;
    QString m_text;  // as shown, a space on either side
    QFont m_font;
    bool m_hasCapture = false;
};
