#pragma once

#include <QPoint>

#include <cstdint>
#include <optional>

class MessageTarget;
class QMouseEvent;

// The mouse key flags (MK_*) of a mouse event.
std::intptr_t MouseKeyFlags(const QMouseEvent& event);

// The move-notify option of a control: tells the owner (WM_CTRL_MOUSEMOVE,
// sent) when the pointer reaches a point other than the last one reported.
class MoveNotifier {
public:
    void SetOn(bool on) { m_on = on; }
    bool IsOn() const { return m_on; }
    // True, and the point remembered, when the option is on and the point is
    // new; the caller then decides whether to send.
    bool IsNewPoint(QPoint at);
    static void Send(MessageTarget* owner, int id, std::intptr_t keyFlags);
    // IsNewPoint, then Send with the event's key flags.
    void Notify(MessageTarget* owner, int id, const QMouseEvent& event);

private:
    bool m_on = false;
    std::optional<QPoint> m_last;
};
