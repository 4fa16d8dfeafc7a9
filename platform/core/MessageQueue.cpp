/*
 * Stores posted messages in a deque under a mutex and wakes every waiter on each post. Take and
 * TakeAll remove from the front, while WaitFor can remove a matching message from the middle and
 * leave older ones in place.
 */
#include "platform/core/MessageQueue.h"

#include <algorithm>

void MessageQueue::PostMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back({msg, wParam, lParam});
    }
    m_posted.notify_all();
}

std::intptr_t MessageQueue::SendMessage(std::uint32_t msg, std::intptr_t wParam,
                                        std::intptr_t lParam) {
    // A send here is only a post, so a caller that expects a handler's result always gets 0.
    PostMessage(msg, wParam, lParam);
    return 0;
}

std::optional<Message> MessageQueue::Take() {
    std::lock_guard lock(m_mutex);
    if (m_messages.empty()) {
        return std::nullopt;
    }
    Message m = m_messages.front();
    m_messages.pop_front();
    return m;
}

std::vector<Message> MessageQueue::TakeAll() {
    std::lock_guard lock(m_mutex);
    std::vector<Message> all(m_messages.begin(), m_messages.end());
    m_messages.clear();
    return all;
}

std::optional<Message> MessageQueue::WaitFor(std::uint32_t msg, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    auto matches = [msg](const Message& m) { return m.msg == msg; };
    std::optional<Message> found;
    // The predicate runs with the lock held, first at once and then on each wake, so a message
    // posted before the call is found without waiting; on a time-out found stays empty.
    m_posted.wait_for(lock, timeout, [&] {
        auto it = std::find_if(m_messages.begin(), m_messages.end(), matches);
        if (it == m_messages.end()) {
            return false;
        }
        found = *it;
        // The match is erased inside the predicate, still under the lock, so only one waiter can
        // take a given message.
        m_messages.erase(it);
        return true;
    });
    return found;
}

std::size_t MessageQueue::Count(std::uint32_t msg) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(
        m_messages.begin(), m_messages.end(), [msg](const Message& m) { return m.msg == msg; }));
}
