#pragma once

#include <cstdint>

// A window message: number, wParam, lParam.
struct Message {
    std::uint32_t msg = 0;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// A receiver of posted messages. PostMessage may be called from any thread,
// never blocks on the receiver and returns at once; the receiver handles the
// messages later, in posting order, on its own thread (the GUI thread for
// windows). The same number may mean different things to different receivers.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual void PostMessage(std::uint32_t msg, std::intptr_t wParam = 0,
                             std::intptr_t lParam = 0) = 0;
};
