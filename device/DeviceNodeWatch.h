#pragma once

#include <chrono>
#include <string>

// Wakes its caller when a device node whose name starts with a prefix
// appears in a folder, leaves it, or has its attributes changed (the system
// gives a new node its owner and permissions just after making it): an
// inotify watch, so nothing runs while nothing changes. A change is told
// once the folder has been quiet for a moment, so that the node is ready
// to be opened when the caller looks. Wait belongs to one thread; Interrupt
// may come from any.
class DeviceNodeWatch {
public:
    // Quiet this long after a change before it is told.
    static constexpr std::chrono::milliseconds kSettle{250};

    enum class Woken { Change, Interrupted, Failed };

    DeviceNodeWatch(const std::string& folder, std::string prefix);
    ~DeviceNodeWatch();
    DeviceNodeWatch(const DeviceNodeWatch&) = delete;
    DeviceNodeWatch& operator=(const DeviceNodeWatch&) = delete;

    // The folder is watched; false when the system refused (the caller then
    // looks on a timer).
    bool IsOpen() const { return m_inotify >= 0 && m_wake >= 0; }
    // Blocks until a change of a matching node has settled, or an interrupt.
    Woken Wait();
    // Sleeps for duration unless interrupted first; false when it was.
    bool Sleep(std::chrono::milliseconds duration);
    // Ends a Wait or Sleep under way, and every later one.
    void Interrupt();

private:
    enum class Event { Match, Other, None, Interrupted, Failed };
    // The next batch of events within waitMs (-1: no limit).
    Event Next(int waitMs);
    Woken Settle();

    std::string m_prefix;
    int m_inotify = -1;
    int m_wake = -1;  // an eventfd, written by Interrupt
};
