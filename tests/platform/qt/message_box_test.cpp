/*
 * Tests CMessageBox, the program's own message box, both directly and behind QtAsk. The type
 * chooses which of its two buttons show and how they are labelled. The code and g_bChinese choose
 * the caption. A positive code closes the box by itself with the type's time-out answer. After
 * exec returns, m_nResult holds the answer. RunBox queues an action on a zero-delay timer so it
 * runs inside exec's event loop, then returns the result.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>

#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtAsk.h"

namespace {

// Runs box modally; act runs once it shows.
int RunBox(CMessageBox& box, const std::function<void()>& act) {
    // The box is the timer's context object, so the action is dropped if the box is destroyed
    // first.
    QTimer::singleShot(0, &box, act);
    box.exec();
    return box.m_nResult;
}

void Press(CMessageBox& box, int key) {
    QTest::keyClick(&box, static_cast<Qt::Key>(key));
}

// Sets the language for one case and puts g_bChinese back to 0 when the case ends, even if a check
// in it failed.
struct LanguageGuard {
    explicit LanguageGuard(int chinese) { g_bChinese = chinese; }
    ~LanguageGuard() { g_bChinese = 0; }
};

}  // namespace

TEST(CMessageBox, CaptionsLabelsAndLayoutByTypeCodeAndLanguage) {
    struct Case {
        int chinese;
        unsigned type;
        int code;
        const char* caption;
        const char* ok;      // nullptr: hidden
        const char* cancel;  // nullptr: hidden
    };
    // From these cases: code 0 keeps the caption passed in. Codes 2000 and 2001 give a prompt
    // caption and a warning caption in the language set. The negative codes give the prompt or
    // warning caption in the other language, for example -2 with English set gives "提示".
    const Case cases[] = {
        {0, MB_OK, 0, "Corvane", "OK", nullptr},
        {1, MB_OK, 2000, "提示", "确定", nullptr},
        {0, MB_OK, 2001, "Warning", "OK", nullptr},
        {0, MB_OKCANCEL, 0, "Corvane", "OK", "Cancel"},
        {1, MB_YESNO, -3, "Prompting", "是", "否"},
        {0, MB_YESNO, -2, "提示", "YES", "NO"},
        {0, MB_YESNO, -4, "警告", "YES", "NO"},
        {1, MB_YESNO, -5, "Warning", "是", "否"},
        {1, MB_QUIT, 0, "Corvane", nullptr, "退出"},
        {0, MB_OK | 0x30, 0, "Corvane", "OK", "Cancel"},  // icon bits: template as it is
    };
    for (const Case& c : cases) {
        LanguageGuard language(c.chinese);
        CMessageBox box("text", c.type, "Corvane", c.code);
        box.show();
        SCOPED_TRACE(testing::Message() << "type " << c.type << " code " << c.code);
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(box.OkButton()->isVisible(), c.ok != nullptr);
        EXPECT_EQ(box.CancelButton()->isVisible(), c.cancel != nullptr);
        for (auto [button, label] :
             {std::pair{box.OkButton(), c.ok}, {box.CancelButton(), c.cancel}}) {
            if (label) {
                EXPECT_EQ(button->text(), QString::fromUtf8(label));
            }
            // When only one button shows, it sits centred: its x equals (box width − button width)
            // / 2.
            if (label && (c.ok == nullptr || c.cancel == nullptr)) {
                const int left = button->x();
                EXPECT_EQ(left, (box.width() - button->width()) / 2) << "centred";
            }
        }
        EXPECT_EQ(box.Text(), QStringLiteral("text"));
        box.hide();
    }
}

TEST(CMessageBox, AnswersOfButtonsKeysAndTheCloseBox) {
    struct Case {
        unsigned type;
        int how;  // 0 OK button, 1 Cancel button, 2 Enter, 3 Escape, 4 close
        int answer;
    };
    // On MB_OK, Escape and closing answer IDOK. On MB_YESNO they answer IDNO. MB_QUIT is answered
    // through its cancel-side button.
    const Case cases[] = {
        {MB_OK, 0, IDOK},       {MB_OK, 3, IDOK},           {MB_OK, 4, IDOK},
        {MB_OKCANCEL, 2, IDOK}, {MB_OKCANCEL, 1, IDCANCEL}, {MB_YESNO, 0, IDYES},
        {MB_YESNO, 2, IDYES},   {MB_YESNO, 3, IDNO},        {MB_YESNO, 4, IDNO},
        {MB_QUIT, 1, IDCANCEL}, {MB_QUIT, 3, IDCANCEL},
    };
    for (const Case& c : cases) {
        CMessageBox box("question", c.type, "Corvane", 0);
        const int answer = RunBox(box, [&] {
            switch (c.how) {
                case 0:
                    box.OkButton()->click();
                    break;
                case 1:
                    box.CancelButton()->click();
                    break;
                case 2:
                    Press(box, Qt::Key_Return);
                    break;
                case 3:
                    Press(box, Qt::Key_Escape);
                    break;
                default:
                    box.close();
                    break;
            }
        });
        EXPECT_EQ(answer, c.answer) << "type " << c.type << " how " << c.how;
    }
}

TEST(CMessageBox, TimeOutClosesWithTheTimerAnswer) {
    struct Case {
        unsigned type;
        int answer;
    };
    for (const Case& c : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL, IDCANCEL}, Case{MB_YESNO, IDNO},
                          Case{MB_QUIT, IDCANCEL}}) {
        // The code 30 is positive, so the box closes by itself. Each answer matches DefaultAnswer
        // for its type.
        CMessageBox box("wait", c.type, "Corvane", 30);
        box.exec();  // ends by itself
        EXPECT_EQ(box.m_nResult, c.answer) << "type " << c.type;
    }
}

TEST(CMessageBox, SelfClosingPromptThroughTheWrapperTakesItsTime) {
    QtAsk ask([](const std::string& text, unsigned type, int code) {
        CMessageBox box(text, type, "Corvane", code);
        box.exec();
        return box.m_nResult;
    });
    const auto start = std::chrono::steady_clock::now();
    // The call must block for about the 2000 passed, taking at least 1990 ms and under 6 s, and
    // answer IDNO, the MB_YESNO time-out answer. The "ignored" caption gives way to the
    // presenter's "Corvane".
    EXPECT_EQ(MessageBoxWithTimeout(nullptr, "Saved", "ignored", MB_YESNO, 1, 2000), IDNO);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(1990));
    EXPECT_LT(took, std::chrono::milliseconds(6000));
}

TEST(CMessageBox, NegativeCodesStartNoTimerAndUnansweredBoxesHaveAnAnswer) {
    CMessageBox question("never closes by itself", MB_YESNO, "Corvane", -3);
    bool stillOpen = false;
    RunBox(question, [&] {
        // qWait keeps handling events for 100 ms. A negative code must not have closed the box in
        // that time.
        QTest::qWait(100);
        stillOpen = question.isVisible();
        question.CancelButton()->click();
    });
    EXPECT_TRUE(stillOpen);
    // The cancel-side button of MB_YESNO answers IDNO.
    EXPECT_EQ(question.m_nResult, IDNO);

    // Boxes with icon bits set no answer of their own: they keep the
    // unanswered one.
    CMessageBox icon("icon", MB_YESNO | 0x40, "Corvane", 0);
    // With icon bits set, clicking OK leaves the answer the box held before any click, IDCANCEL.
    EXPECT_EQ(RunBox(icon, [&] { icon.OkButton()->click(); }), IDCANCEL);
    CMessageBox okIcon("icon", MB_OK | 0x10, "Corvane", 0);
    // An MB_OK box that was never shown already holds IDOK.
    EXPECT_EQ(okIcon.m_nResult, IDOK);
}

TEST(CMessageBox, SetMessageTakesTheProductNameAsCaption) {
    CMessageBox box(static_cast<QWidget*>(nullptr));
    box.SetMessage("text", MB_YESNO, "other caption", 0);
    box.show();
    // With code 0, SetMessage captions the box with the product name and not with the caption
    // passed in.
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Corvane"));
    box.hide();
}
