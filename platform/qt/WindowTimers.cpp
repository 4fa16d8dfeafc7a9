/*
 * Keeps one QTimer per id, made at the first SetTimer for that id and reused after, each calling
 * the one shared handler with its id.
 */
#include "platform/qt/WindowTimers.h"

#include <QTimer>

WindowTimers::WindowTimers(std::function<void(int id)> handler) : m_handler(std::move(handler)) {}

WindowTimers::~WindowTimers() = default;

void WindowTimers::SetTimer(int id, int milliseconds) {
    auto& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        // Capturing this holds because the timers are owned by the object and destroyed with it.
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] { m_handler(id); });
    }
    timer->start(milliseconds);
}

void WindowTimers::KillTimer(int id) {
    if (auto it = m_timers.find(id); it != m_timers.end()) {
        it->second->stop();
    }
}

bool WindowTimers::IsRunning(int id) const {
    auto it = m_timers.find(id);
    return it != m_timers.end() && it->second->isActive();
}
