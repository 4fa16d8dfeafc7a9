#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <QStringList>

#include "platform/core/Ask.h"

class QMenu;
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
    // QMenu::exec at (x, y) on the GUI thread; 0 elsewhere.
    int TrackMenu(const std::vector<MenuItem>& items, int x, int y) override;
    // QFileDialog on the GUI thread (a save asks nothing about an existing
    // file); "" elsewhere.
    std::string ChooseFile(const FileRequest& request) override;
    std::vector<std::string> ChooseFiles(const FileRequest& request) override;

    // Fills menu with items; each command's action carries its id as data.
    // A command disabled but not greyed gets an enabled action marked so that
    // TrackMenu never chooses it.
    static void FillMenu(QMenu& menu, const std::vector<MenuItem>& items);
    // "desc|*.a;*.b|desc2|*.c||" as a Qt name filter list.
    static QStringList NameFilters(std::string_view filter);

    // For tests: the next box due on the GUI thread is not shown and answers
    // answer instead; several calls answer several boxes in order.
    void AnswerNext(int answer);

private:
    // The chosen paths; none for Cancel or off the GUI thread.
    static QStringList RunChooser(const FileRequest& request);
    int Present(const std::string& text, unsigned type, int code);

    Ask* m_previous;
    Presenter m_presenter;
    std::mutex m_mutex;  // guards m_answers
    std::deque<int> m_answers;
    // Boxes queued from other threads run on it; they die with it.
    std::unique_ptr<QObject> m_context;
};
