#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

// A borderless window dragged by its background: a left press inside the
// area on the widget itself (not on one of its controls) grabs the mouse,
// each move takes the whole window along, the release lets go. Installed on
// the widget; the widget's own mouse handling still runs. GUI thread.
class WindowDrag final : public QObject {
    Q_OBJECT

public:
    // widget: where the presses land (not owned, outlives the drag).
    explicit WindowDrag(QWidget& widget) : m_widget(widget) {}

    // The part of the widget that drags (empty before start-up: none).
    void SetArea(const QRect& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_widget;
    QRect m_area;
    QPoint m_start;
    bool m_dragging = false;
};
