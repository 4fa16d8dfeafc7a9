#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/MessageTarget.h"

// A receiver that keeps what is posted to it until someone takes it: the
// in-memory MessageTarget for tests and for code that runs without Qt.
class MessageQueue final : public MessageTarget {
public:
    void PostMessage(std::uint32_t msg, std::intptr_t wParam = 0,
                     std::intptr_t lParam = 0) override;
    // Queued like a post (there is no handler to run); returns 0.
    std::intptr_t SendMessage(std::uint32_t msg, std::intptr_t wParam = 0,
                              std::intptr_t lParam = 0) override;

    // The oldest message, if any.
    std::optional<Message> Take();
    // Every message so far, oldest first; the queue is left empty.
    std::vector<Message> TakeAll();
    // Waits up to timeout for a message with number msg and takes it (the
    // messages before it stay queued).
    std::optional<Message> WaitFor(std::uint32_t msg, std::chrono::milliseconds timeout);
    // How many queued messages carry number msg.
    std::size_t Count(std::uint32_t msg) const;

private:
    mutable std::mutex m_mutex;  // guards m_messages
    std::condition_variable m_posted;
    std::deque<Message> m_messages;
};
