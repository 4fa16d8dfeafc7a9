#include "platform/qt/MessageReceiver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

QEvent::Type PostedMessageType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class PostedMessageEvent final : public QEvent {
public:
    explicit PostedMessageEvent(const Message& message)
        : QEvent(PostedMessageType()), m_message(message) {}
    const Message& Get() const { return m_message; }

private:
    Message m_message;
};

// The one place a posted event is made, kept out of line and named alone so
// that the ThreadSanitizer suppression of the tests' Qt main (the posted-event
// hand-off) names it and nothing else.
[[gnu::noinline]] PostedMessageEvent* NewPostedMessageEvent(const Message& message) {
    return new PostedMessageEvent(message);
}

}  // namespace

// Qt delivers posted events to a QObject on its thread in posting order; the
// relay is that QObject. Pending events die with it.
class MessageReceiver::Relay final : public QObject {
public:
    explicit Relay(MessageReceiver& owner) : m_owner(owner) {}

    bool event(QEvent* e) override {
        if (e->type() != PostedMessageType()) {
            return QObject::event(e);
        }
        const Message& m = static_cast<PostedMessageEvent*>(e)->Get();
        // A post that raced with Close is dropped here.
        if (!m_owner.m_closed) {
            m_owner.SendMessage(m.msg, m.wParam, m.lParam);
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
    QCoreApplication::postEvent(m_relay.get(), NewPostedMessageEvent({msg, wParam, lParam}));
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

void MessageReceiver::OnMessage(std::uint32_t msg, Handler handler) {
    m_handlers[msg] = std::move(handler);
}

void MessageReceiver::Close() {
    m_closed = true;
    QCoreApplication::removePostedEvents(m_relay.get(), PostedMessageType());
}
