#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>

#include "platform/core/MessageTarget.h"

// The message queue of one window on Qt. PostMessage may come from any thread;
// the messages are handled later on the thread that built the receiver (the
// GUI thread), in posting order, each by the handler registered for its
// number. Messages without a handler are dropped, as the default window
// procedure would. A window holds one as a member (or derives from it) and
// must outlive everyone who posts to it.
class MessageReceiver : public MessageTarget {
public:
    using Handler = std::function<std::intptr_t(std::intptr_t wParam, std::intptr_t lParam)>;

    MessageReceiver();
    ~MessageReceiver() override;
    MessageReceiver(const MessageReceiver&) = delete;
    MessageReceiver& operator=(const MessageReceiver&) = delete;

    void PostMessage(std::uint32_t msg, std::intptr_t wParam = 0,
                     std::intptr_t lParam = 0) override;
    // Receiver's thread only: runs the handler now; 0 when there is none.
    std::intptr_t SendMessage(std::uint32_t msg, std::intptr_t wParam = 0,
                              std::intptr_t lParam = 0) override;

    // Receiver's thread only: handles now, in posting order, the messages
    // that were waiting when it was called, dropping those numbered dropped
    // unhandled; what they post meanwhile waits for the event loop.
    void DrainViewMessages(std::uint32_t dropped);

    // Receiver's thread only; replaces an earlier handler of msg.
    void OnMessage(std::uint32_t msg, Handler handler);

    // Receiver's thread only: the window is closing. The messages waiting
    // and every later post are dropped; SendMessage still runs handlers.
    void Close();
    // For handlers with nothing to return.
    template <class F>
    requires std::is_void_v<std::invoke_result_t<F, std::intptr_t, std::intptr_t>>
    void OnMessage(std::uint32_t msg, F handler) {
        OnMessage(msg, Handler([h = std::move(handler)](std::intptr_t w, std::intptr_t l) {
                      h(w, l);
                      return std::intptr_t{0};
                  }));
    }

private:
    class Relay;
    friend class Relay;

    // The oldest waiting message, or none.
    std::optional<Message> TakeNext();

    std::unordered_map<std::uint32_t, Handler> m_handlers;
    std::mutex m_mutex;  // guards m_waiting: posts from any thread, takes on the receiver's
    std::deque<Message> m_waiting;
    std::atomic<bool> m_closed{false};  // read by posting threads
    std::unique_ptr<Relay> m_relay;  // receives the posted events on the owning thread
};
