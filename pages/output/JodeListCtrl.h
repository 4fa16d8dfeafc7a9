#pragma once

#include <QColor>
#include <QTableWidget>

// A report list that ignores the mouse: presses, double clicks and moves
// over it do nothing and go no further, so a click selects nothing. It
// carries three colours (opaque black) and a number for its owner. Nothing
// makes one yet.
class CJodeListCtrl : public QTableWidget {
    Q_OBJECT

public:
    explicit CJodeListCtrl(QWidget* parent = nullptr);

    QColor m_colour1{0, 0, 0, 255};
    QColor m_colour2{0, 0, 0, 255};
    QColor m_colour3{0, 0, 0, 255};
    int m_nValue = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
