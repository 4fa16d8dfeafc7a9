/*
 * Moves the widget's whole window with a left-button drag that starts inside the area. The press
 * stores the offset and grabs the mouse, each move places the window at the cursor less that
 * offset, and the release ends the drag. Every event still goes on to the widget.
 */
#include "app/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

void WindowDrag::SetArea(const QRect& area) {
    m_area = area;
    m_dragging = false;
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_widget) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton && m_area.contains(press->position().toPoint())) {
                m_start = press->position().toPoint();
                m_dragging = true;
                // The grab keeps the moves and the release coming to this widget even after the
                // cursor leaves it.
                m_widget.grabMouse();
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging) {
                if (QWidget* main = m_widget.window()) {
                    main->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() -
                               m_start);
                }
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragging) {
                m_dragging = false;
                m_widget.releaseMouse();
            }
            break;
        default:
            break;
    }
    return false;
}
