#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Delivers one mouse event to w straight away, as the platform would.
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons held = Qt::LeftButton) {
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
