#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/core/PeriodicThread.h"

class HidBackend;
class MessageTarget;

// Tells the main view when a device's USB interface arrives or leaves: on
// its own thread it enumerates the matching interfaces every tick (a
// directory walk, no device is opened), keeps what changed since the last
// tick and posts WM_DEVICECHANGE once per tick with changes. The view takes
// the changes on the GUI thread. Start and Stop belong to the owner's thread.
class CHidWatch {
public:
    struct Change {
        bool arrived = false;  // else removed
        std::string path;
    };

    explicit CHidWatch(HidBackend& backend) : m_backend(backend) {}
    ~CHidWatch() { Stop(); }
    CHidWatch(const CHidWatch&) = delete;
    CHidWatch& operator=(const CHidWatch&) = delete;

    // Takes the present interfaces as known, then checks every period and
    // posts to target (not owned). A running watch starts over.
    void Start(MessageTarget& target, std::chrono::milliseconds period);
    void Stop();
    bool IsRunning() const { return m_thread.IsRunning(); }

    // The changes since the last call, oldest first. Any thread.
    std::vector<Change> TakeChanges();

private:
    std::vector<std::string> Enumerate();
    void Tick(MessageTarget& target);

    HidBackend& m_backend;
    std::vector<std::string> m_known;  // the tick thread's own once started
    std::mutex m_mutex;                // guards m_changes
    std::deque<Change> m_changes;
    PeriodicThread m_thread;  // last: its thread goes before the rest
};
