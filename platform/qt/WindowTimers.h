#pragma once

#include <functional>
#include <map>
#include <memory>

class QTimer;

// The timers of one window, by id: SetTimer starts (or restarts with a new
// period) timer id, which then fires handler(id) every period on the owner's
// thread until KillTimer. Timers stop when the object goes.
class WindowTimers {
public:
    explicit WindowTimers(std::function<void(int id)> handler);
    ~WindowTimers();
    WindowTimers(const WindowTimers&) = delete;
    WindowTimers& operator=(const WindowTimers&) = delete;

    // milliseconds must be > 0.
    void SetTimer(int id, int milliseconds);
    void KillTimer(int id);
    bool IsRunning(int id) const;

private:
    std::function<void(int)> m_handler;
    // Stopped timers stay allocated, so a handler may kill its own timer.
    std::map<int, std::unique_ptr<QTimer>> m_timers;
};
