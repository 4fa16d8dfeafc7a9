#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Ask.h"

class QObject;

// The Ask of the desktop program. On the GUI thread it runs the presenter (the
// program's own message box) and returns its answer. From any other thread it
// never waits for the GUI: the box is queued to the GUI thread, shown there
// when the event loop gets to it, and the caller gets DefaultAnswer(type) at
// once. Built and destroyed on the GUI thread; installs itself while it lives.
class QtAsk final : public Ask {
public:
    // Shows one box modally and returns its answer.
    using Presenter = std::function<int(const std::string& text, unsigned type, int code)>;

    explicit QtAsk(Presenter presenter);
    ~QtAsk() override;
    QtAsk(const QtAsk&) = delete;
    QtAsk& operator=(const QtAsk&) = delete;

    int MessageBox(std::string_view text, unsigned type, int code) override;

    // For tests: the next box due on the GUI thread is not shown and answers
    // answer instead; several calls answer several boxes in order.
    void AnswerNext(int answer);

private:
    int Present(const std::string& text, unsigned type, int code);

    Ask* m_previous;
    Presenter m_presenter;
    std::mutex m_mutex;  // guards m_answers
    std::deque<int> m_answers;
    // Boxes queued from other threads run on it; they die with it.
    std::unique_ptr<QObject> m_context;
};
