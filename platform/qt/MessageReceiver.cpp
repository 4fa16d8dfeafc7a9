#include "platform/qt/MessageReceiver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

QEvent::Type PostedMessageType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// The one place a posted event is made, kept out of line and named alone so
// that the ThreadSanitizer suppression of the tests' Qt main (the posted-event
// hand-off) names it and nothing else.
[[gnu::noinline]] QEvent* NewPostedMessageEvent() {
    return new QEvent(PostedMessageType());
}

}  // namespace

// Qt delivers posted events to a QObject on its thread in posting order; the
// relay is that QObject. Each post queues its message and one event that
// hands the next waiting message on; a drain takes the waiting messages
// itself, and the events then find none left. Pending events die with it.
class MessageReceiver::Relay final : public QObject {
public:
    explicit Relay(MessageReceiver& owner) : m_owner(owner) {}

    bool event(QEvent* e) override {
        if (e->type() != PostedMessageType()) {
            return QObject::event(e);
        }
        // A post that raced with Close is dropped here.
        if (m_owner.m_closed) {
            return true;
        }
        if (const std::optional<Message> m = m_owner.TakeNext()) {
            m_owner.SendMessage(m->msg, m->wParam, m->lParam);
        }
        return true;
    }

private:
    MessageReceiver& m_owner;
};

MessageReceiver::MessageReceiver() : m_relay(std::make_unique<Relay>(*this)) {}

MessageReceiver::~MessageReceiver() = default;

void MessageReceiver::PostMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
    if (m_closed) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_waiting.push_back({msg, wParam, lParam});
    }
    QCoreApplication::postEvent(m_relay.get(), NewPostedMessageEvent());
}

std::optional<Message> MessageReceiver::TakeNext() {
    std::lock_guard lock(m_mutex);
    if (m_waiting.empty()) {
        return std::nullopt;
    }
    const Message m = m_waiting.front();
    m_waiting.pop_front();
    return m;
}

std::intptr_t MessageReceiver::SendMessage(std::uint32_t msg, std::intptr_t wParam,
                                           std::intptr_t lParam) {
    auto it = m_handlers.find(msg);
    if (it == m_handlers.end()) {
        return 0;
    }
    // A copy: the handler may replace itself while it runs.
    Handler handler = it->second;
    return handler(wParam, lParam);
}

void MessageReceiver::DrainViewMessages(std::uint32_t dropped) {
    std::deque<Message> taken;
    {
        std::lock_guard lock(m_mutex);
        taken.swap(m_waiting);
    }
    for (const Message& m : taken) {
        if (m.msg != dropped) {
            SendMessage(m.msg, m.wParam, m.lParam);
        }
    }
}

void MessageReceiver::OnMessage(std::uint32_t msg, Handler handler) {
    m_handlers[msg] = std::move(handler);
}

void MessageReceiver::Close() {
    m_closed = true;
    {
        std::lock_guard lock(m_mutex);
        m_waiting.clear();
    }
    QCoreApplication::removePostedEvents(m_relay.get(), PostedMessageType());
}
