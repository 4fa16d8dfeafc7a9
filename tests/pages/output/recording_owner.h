/*
 * Records every message handed to an owner, in arrival order, so tests can compare whole post
 * lists with EXPECT_EQ and print any mismatch readably; SendMessage is recorded exactly like a
 * post and always answers 0.
 */
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/core/MessageTarget.h"

// An owner or receiver as the tests see it: every posted (or sent) message,
// in order.
class RecordingOwner final : public MessageTarget {
public:
    void PostMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override {
        posts.push_back({msg, wParam, lParam});
    }
    std::intptr_t SendMessage(std::uint32_t msg, std::intptr_t wParam,
                              std::intptr_t lParam) override {
        PostMessage(msg, wParam, lParam);
        return 0;
    }
    std::vector<Message> posts;
};

// Compares all three fields, so a post vector equals another only if message, wParam and lParam
// match entry by entry.
inline bool operator==(const Message& a, const Message& b) {
    return a.msg == b.msg && a.wParam == b.wParam && a.lParam == b.lParam;
}
inline std::ostream& operator<<(std::ostream& out, const Message& m) {
    return out << std::hex << "{0x" << m.msg << std::dec << ", " << m.wParam << ", " << m.lParam
               << "}";
}
