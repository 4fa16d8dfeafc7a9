/*
 * Checks how QtAsk answers message boxes. Constructing a QtAsk makes it Ask::Current() while it
 * lives, and AfxMessageBox then goes to the presenter it was given. Answers queued with AnswerNext
 * are used first, without showing anything. A call from another thread returns the button set's
 * default answer at once, and the box is shown later on the GUI thread when events are processed.
 * With no presenter, the default answer is given.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <thread>

#include "platform/qt/QtAsk.h"

namespace {

// What one presenter call received, and whether it ran on the application's thread.
struct Shown {
    std::string text;
    unsigned type = 0;
    int code = 0;
    bool onGuiThread = false;
};

}  // namespace

TEST(QtAsk, OnTheGuiThreadThePresenterAnswers) {
    std::vector<Shown> shown;
    QtAsk ask([&](const std::string& text, unsigned type, int code) {
        shown.push_back({text, type, code, QThread::currentThread() == qApp->thread()});
        return IDYES;
    });
    EXPECT_EQ(AfxMessageBox("Save?", MB_YESNO, -3), IDYES);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Save?");
    EXPECT_EQ(shown[0].type, MB_YESNO);
    EXPECT_EQ(shown[0].code, -3);
}

TEST(QtAsk, AnswerNextAnswersWithoutShowing) {
    int presented = 0;
    // The comma operator counts the showing and then answers IDOK.
    QtAsk ask([&](const std::string&, unsigned, int) { return ++presented, IDOK; });
    ask.AnswerNext(IDNO);
    ask.AnswerNext(IDCANCEL);
    EXPECT_EQ(AfxMessageBox("a", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("b", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(presented, 0);
    // The two queued answers are used up in order, so the third box reaches the presenter.
    EXPECT_EQ(AfxMessageBox("c", MB_OK), IDOK);
    EXPECT_EQ(presented, 1);
}

TEST(QtAsk, FromAnotherThreadItNeverWaitsAndShowsTheBoxLater) {
    std::vector<Shown> shown;
    QtAsk ask([&](const std::string& text, unsigned type, int code) {
        shown.push_back({text, type, code, QThread::currentThread() == qApp->thread()});
        return IDYES;
    });
    std::atomic<int> answer{0};
    // The GUI thread is busy in join() and handles no events meanwhile: the
    // worker returns only because it does not wait for the GUI.
    std::thread worker([&] { answer = AfxMessageBox("Name too long", MB_YESNO, 2001); });
    worker.join();
    // IDNO is the MB_YESNO default, given without waiting. The presenter's later IDYES never
    // reaches the worker.
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(shown.empty());
    // The deferred showing runs here, on the GUI thread.
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Name too long");
    EXPECT_EQ(shown[0].code, 2001);
    EXPECT_TRUE(shown[0].onGuiThread);
}

TEST(QtAsk, RestoresTheAskBeforeIt) {
    Ask* before = &Ask::Current();
    {
        QtAsk ask(nullptr);
        EXPECT_EQ(&Ask::Current(), &ask);
        EXPECT_EQ(AfxMessageBox("x", MB_YESNO), IDNO);  // no presenter: the default
    }
    EXPECT_EQ(&Ask::Current(), before);
}
