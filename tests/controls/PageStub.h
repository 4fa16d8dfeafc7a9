#pragma once

#include <functional>
#include <vector>

#include "platform/core/MessageTarget.h"

// A page that owns controls in tests: keeps what is sent and what is posted
// apart, and can act inside a send as a page's handler would.
class PageStub final : public MessageTarget {
public:
    struct Record {
        bool sent;
        Message message;
    };

    void PostMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override {
        records.push_back({false, {msg, wParam, lParam}});
    }
    std::intptr_t SendMessage(std::uint32_t msg, std::intptr_t wParam,
                              std::intptr_t lParam) override {
        records.push_back({true, {msg, wParam, lParam}});
        if (onSend) {
            onSend(Message{msg, wParam, lParam});
        }
        return 0;
    }

    int Sent(std::uint32_t msg) const { return Count(true, msg); }
    int Posted(std::uint32_t msg) const { return Count(false, msg); }

    std::vector<Record> records;
    std::function<void(const Message&)> onSend;

private:
    int Count(bool sent, std::uint32_t msg) const {
        int n = 0;
        for (const Record& r : records) {
            n += r.sent == sent && r.message.msg == msg ? 1 : 0;
        }
        return n;
    }
};
