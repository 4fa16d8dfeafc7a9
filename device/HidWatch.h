#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/PeriodicThread.h"

class DeviceNodeWatch;
class HidBackend;
class MessageTarget;

// Tells the main view when a device's USB interface arrives or leaves: on
// its own thread it enumerates the matching interfaces (a directory walk, no
// device is opened), keeps what changed since the last look and posts
// WM_DEVICECHANGE once per look with changes. It looks when the backend's
// device nodes change, and sleeps otherwise; a backend whose nodes cannot be
// watched is looked at every period. The view takes the changes on the GUI
// thread. Start and Stop belong to the owner's thread.
class CHidWatch {
public:
    struct Change {
        bool arrived = false;  // else removed
        std::string path;
    };

    explicit CHidWatch(HidBackend& backend);
    ~CHidWatch();
    CHidWatch(const CHidWatch&) = delete;
    CHidWatch& operator=(const CHidWatch&) = delete;

    // Takes the present interfaces as known, then watches and posts to
    // target (not owned). A running watch starts over.
    void Start(MessageTarget& target, std::chrono::milliseconds period);
    void Stop();
    bool IsRunning() const { return m_timer.IsRunning() || m_thread.joinable(); }

    // The changes since the last call, oldest first. Any thread.
    std::vector<Change> TakeChanges();

private:
    std::vector<std::string> Enumerate();
    void Tick(MessageTarget& target);

    HidBackend& m_backend;
    std::vector<std::string> m_known;  // the watching thread's own once started
    std::mutex m_mutex;                // guards m_changes
    std::deque<Change> m_changes;
    // Either the node watch and its thread, or the timer. Last: their
    // threads go before the rest.
    std::unique_ptr<DeviceNodeWatch> m_nodes;
    std::thread m_thread;
    PeriodicThread m_timer;
};
