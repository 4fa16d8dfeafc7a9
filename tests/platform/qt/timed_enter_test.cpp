// The hidden window that answers a waiting message box as Enter would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <optional>
#include <string>

#include "platform/core/Ask.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/MsgBox.h"
#include "platform/qt/QtAsk.h"

namespace {

// Closes whatever modal box is still open after a long while, so a box that
// nothing answers fails the test instead of hanging it.
class Rescue {
public:
    Rescue() {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                m_used = true;
                box->close();
            }
        });
        m_timer.start(15000);
    }
    bool Used() const { return m_used; }

private:
    QTimer m_timer;
    bool m_used = false;
};

}  // namespace

// Made by CreateHidden or at once by the constructor with a parent: one
// invisible child, the same either way.
TEST(TimedEnter, TheHiddenWindowIsOneInvisibleChild) {
    for (const bool byConstructor : {false, true}) {
        SCOPED_TRACE(byConstructor ? "constructor" : "CreateHidden");
        QWidget parent;
        std::optional<CMsgBox> msgBox;
        if (byConstructor) {
            msgBox.emplace(&parent);
        } else {
            msgBox.emplace();
            EXPECT_EQ(msgBox->Window(), nullptr);
            msgBox->CreateHidden(&parent);
        }
        QWidget* window = msgBox->Window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->parentWidget(), &parent);
        EXPECT_EQ(window->objectName(), QStringLiteral("1000"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("{62BAB41D-B6BB-402C-89EF-5B86830DF68C}"));
        parent.show();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(window->rect().isEmpty());

        msgBox->CreateHidden(&parent);
        EXPECT_EQ(msgBox->Window(), window);
        EXPECT_EQ(parent.findChildren<QWidget*>().size(), 1);
    }
}

TEST(TimedEnter, ShowMessageShowsAnOkBoxThatAnswersItself) {
    std::string text;
    unsigned type = 99;
    int code = 99;
    int answer = 0;
    QtAsk ask([&](const std::string& t, unsigned ty, int c) {
        text = t;
        type = ty;
        code = c;
        CMessageBox box(t, ty, "Corvane", c);
        box.exec();
        answer = box.m_nResult;
        return answer;
    });
    QWidget parent;
    CMsgBox msgBox;
    msgBox.CreateHidden(&parent);
    Rescue rescue;
    msgBox.ShowMessage("Saved");
    EXPECT_FALSE(rescue.Used()) << "nothing answered the box";
    EXPECT_EQ(text, "Saved");
    EXPECT_EQ(type, MB_OK);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(answer, IDOK);
    EXPECT_FALSE(msgBox.IsTimerRunning());
}

// The user answers the OK box before its second is up: the press that would
// have answered it must not fall on the next box, a question the user
// answers No later.
TEST(TimedEnter, AnAnswerBeforeTheSecondLeavesTheNextBoxToTheUser) {
    QtAsk ask([](const std::string& t, unsigned ty, int c) {
        CMessageBox box(t, ty, "Corvane", c);
        QTimer::singleShot(0, &box, [&] { box.OkButton()->click(); });
        box.exec();
        return box.m_nResult;
    });
    QWidget parent;
    CMsgBox msgBox;
    msgBox.CreateHidden(&parent);
    Rescue rescue;
    msgBox.ShowMessage("Saved");
    EXPECT_FALSE(msgBox.IsTimerRunning());

    // The user's No comes after the second the timer would have waited.
    CMessageBox question("Go on?", MB_YESNO, "Corvane", -3);
    QTimer::singleShot(2 * CMsgBox::kEnterDelayMs, &question,
                       [&] { question.CancelButton()->click(); });
    question.exec();
    EXPECT_FALSE(rescue.Used()) << "nothing answered the question";
    EXPECT_EQ(question.m_nResult, IDNO);
}

// Enter presses the focused button when it takes Enter, else the default one.
TEST(TimedEnter, PressEnterAnswersTheOpenBoxWithItsEnterButton) {
    struct Case {
        bool focusNo;
        int answer;
    };
    for (const Case& c : {Case{false, IDYES}, Case{true, IDNO}}) {
        CMsgBox msgBox;
        CMessageBox box("Go on?", MB_YESNO, "Corvane", -3);
        Rescue rescue;
        QTimer::singleShot(0, &box, [&] {
            if (c.focusNo) {
                box.CancelButton()->setFocus();
            }
            msgBox.PressEnter();
        });
        box.exec();
        EXPECT_FALSE(rescue.Used()) << "nothing answered the box";
        EXPECT_EQ(box.m_nResult, c.answer) << c.focusNo;
    }
}

TEST(TimedEnter, PressEnterWithNoBoxOpenPressesNothing) {
    QDialog window;  // shown, not modal
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    button->setDefault(true);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    CMsgBox msgBox;
    msgBox.PressEnter();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(window.isVisible());
}
