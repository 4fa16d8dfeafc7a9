#pragma once

#include <cstdint>

// A window message: number, wParam, lParam.
struct Message {
    std::uint32_t msg = 0;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// A receiver of window messages. The same number may mean different things to
// different receivers.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    // From any thread; never blocks on the receiver and returns at once. The
    // receiver handles posted messages later, in posting order, on its own
    // thread (the GUI thread for windows).
    virtual void PostMessage(std::uint32_t msg, std::intptr_t wParam = 0,
                             std::intptr_t lParam = 0) = 0;
    // Only on the receiver's own thread: handles the message now and returns
    // the handler's result (a control notifying its owner synchronously).
    virtual std::intptr_t SendMessage(std::uint32_t msg, std::intptr_t wParam = 0,
                                      std::intptr_t lParam = 0) = 0;
};
