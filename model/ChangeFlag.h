#pragma once

#include <atomic>
#include <cstdint>

// The changed mark of one parameter group or filter, as the change poller
// reads it: 0 for nothing pending, else pending. The value is guarded by
// g_ModelMutex like the rest of its channel.
//
// Every assignment of a non-zero value also advances a program-wide mark
// count (Epoch), after the value is stored. A poller that reads the count
// before a walk over every mark that finds nothing may skip its next walks
// while the count stays the same: any mark made since, even one made during
// that walk, has moved it. The count is shared by every model and atomic,
// released by a bump and acquired by a read, so a reader that sees a new
// count also sees the mark that moved it.
class ChangeFlag {
public:
    ChangeFlag() = default;
    // A mark belongs to its own group; it is never copied with one.
    ChangeFlag(const ChangeFlag&) = delete;
    ChangeFlag& operator=(const ChangeFlag&) = delete;

    ChangeFlag& operator=(int value) {
        m_nValue = value;
        if (value != 0) {
            s_nEpoch.fetch_add(1, std::memory_order_release);
        }
        return *this;
    }
    operator int() const { return m_nValue; }

    // The number of non-zero assignments so far, in every model.
    static std::uint64_t Epoch() { return s_nEpoch.load(std::memory_order_acquire); }

private:
    int m_nValue = 0;
    inline static std::atomic<std::uint64_t> s_nEpoch{0};
};
