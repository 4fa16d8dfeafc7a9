#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Ask.h"

// An Ask for tests: records every box and answers from a script, then with
// each box's default answer. Installs itself while it lives.
class ScriptedAsk final : public Ask {
public:
    struct Box {
        std::string text;
        unsigned type = 0;
        int code = 0;
    };

    ScriptedAsk();
    ~ScriptedAsk() override;
    ScriptedAsk(const ScriptedAsk&) = delete;
    ScriptedAsk& operator=(const ScriptedAsk&) = delete;

    int MessageBox(std::string_view text, unsigned type, int code) override;

    // The next boxes get these answers, in order.
    void Answer(int answer);
    std::vector<Box> Boxes() const;
    // The text of the last box, or "" when none was shown.
    std::string LastText() const;
    void Clear();

private:
    Ask* m_previous;
    mutable std::mutex m_mutex;  // guards m_answers and m_boxes
    std::deque<int> m_answers;
    std::vector<Box> m_boxes;
};
