// The left/right link dialog and the output-map reset dialog, run modally
// through the ask layer's modal entry: layout, texts in both languages and
// what each way of closing gives the caller.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "controls/ButtonRadio.h"
#include "controls/TransparentStatic.h"
#include "model/InitData.h"
#include "pages/output/All_Link_Dlg.h"
#include "pages/output/ReMap_Dlg.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/support/KeptGlobals.h"

namespace {

// Each test starts in English with the program fonts built. TearDown sets g_bChinese back to 0, so
// a case that switches to Chinese does not carry over into later tests.
class LinkDialogs : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        // The fonts are built before any dialog is constructed, because the layout tests compare
        // exact pixel rectangles.
        CreateProgramFonts();
        g_bChinese = 0;
    }
    void TearDown() override { g_bChinese = 0; }

    // Converting to std::string lets EXPECT_EQ compare against the UTF-8 literals below and print
    // a readable difference when they do not match.
    static std::string Str(const QString& s) { return s.toStdString(); }
};

// These two fixtures add nothing to LinkDialogs; they only group the test names by dialog.
class AllLinkDlg : public LinkDialogs {};
class ReMapDlg : public LinkDialogs {};

// The ways a dialog can be left without its own buttons.
const std::function<void(QDialog&)> kEscape = [](QDialog& d) {
    // This sends a real Escape key press to the dialog, so QDialog's own key handling ends it.
    QTest::keyClick(&d, Qt::Key_Escape);
};
// Calling close() on the dialog stands for a click on the window's close box.
const std::function<void(QDialog&)> kCloseBox = [](QDialog& d) { d.close(); };
// The handler does nothing, so the dialog is still open when it returns. The cases below expect
// IDCANCEL even then.
const std::function<void(QDialog&)> kLeftOpen = [](QDialog&) {};

}  // namespace

TEST_F(AllLinkDlg, LaidOutInTheUnitsOfArial9) {
    CAll_Link_Dlg dialog;
    // Both dialogs share this 320 by 137 size. ReMapDlg checks the same numbers.
    EXPECT_EQ(dialog.size(), QSize(320, 137));
    EXPECT_EQ(dialog.Prompt().geometry(), QRect(14, 9, 298, 28));
    EXPECT_EQ(dialog.LeftToRight().geometry(), QRect(102, 44, 159, 18));
    EXPECT_EQ(dialog.RightToLeft().geometry(), QRect(102, 68, 159, 18));
    EXPECT_EQ(dialog.OkButton().geometry(), QRect(65, 98, 88, 25));
    EXPECT_EQ(dialog.CancelButton().geometry(), QRect(177, 98, 88, 25));
    // OK is the default button, so Enter in this dialog ends it as OK.
    EXPECT_TRUE(dialog.OkButton().isDefault());
}

TEST_F(AllLinkDlg, TextsInBothLanguagesAndThePromptingCaption) {
    // The English right-to-left label keeps its trailing space, because the comparison is exact.
    const struct {
        int chinese;
        const char* caption;
        const char* prompt;
        const char* left;
        const char* right;
        const char* ok;
        const char* cancel;
    } cases[] = {
        {0, "Prompting", "Need to synchronize the data transfer, \nplease select sync mode",
         "Copy from left to right", "Copy from right to left ", "OK", "Cancel"},
        {1, "提示", "联调前需要同步左右通道的数据,\n请选择同步方式", "从左复制到右",
         "从右复制到左", "确定", "取消"},
    };
    // A new dialog is built for each case after g_bChinese is set. The texts are checked without
    // showing the dialog, so they are already in place once it is constructed.
    for (const auto& c : cases) {
        g_bChinese = c.chinese;
        CAll_Link_Dlg dialog;
        EXPECT_EQ(Str(dialog.windowTitle()), c.caption);
        EXPECT_EQ(Str(dialog.Prompt().Text()), c.prompt);
        EXPECT_EQ(Str(dialog.LeftToRight().text()), c.left);
        EXPECT_EQ(Str(dialog.RightToLeft().text()), c.right);
        EXPECT_EQ(Str(dialog.OkButton().text()), c.ok);
        EXPECT_EQ(Str(dialog.CancelButton().text()), c.cancel);
    }
}

TEST_F(AllLinkDlg, OkGivesTheDirectionTheRadiosShow) {
    {
        CAll_Link_Dlg dialog;
        // The handler runs while the dialog is in its modal loop. With no click, left-to-right is
        // the checked radio.
        ModalHandler handler([&](QDialog&) {
            EXPECT_EQ(dialog.LeftToRight().GetCheck(), 1);
            EXPECT_EQ(dialog.RightToLeft().GetCheck(), 0);
            dialog.OkButton().click();
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // With the radio left at its default, OK leaves m_nDirection at 0, which means left to
        // right.
        EXPECT_EQ(dialog.m_nDirection, 0);
    }
    {
        CAll_Link_Dlg dialog;
        ModalHandler handler([&](QDialog&) {
            dialog.RightToLeft().click();
            EXPECT_EQ(dialog.m_nDirection, 1) << "a radio click saves at once";
            // Switching back and forth checks that the last radio clicked decides the direction.
            dialog.LeftToRight().click();
            dialog.RightToLeft().click();
            dialog.OkButton().click();
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // A direction of 1 matches the right-to-left radio.
        EXPECT_EQ(dialog.m_nDirection, 1);
    }
}

TEST_F(AllLinkDlg, CancelEscapeAndTheCloseBoxGiveCancel) {
    // Clicking right-to-left before Cancel shows that a choice made before cancelling does not
    // change the result. The cast works because the handler receives the dialog itself.
    const std::function<void(QDialog&)> cancel = [](QDialog& d) {
        static_cast<CAll_Link_Dlg&>(d).RightToLeft().click();
        static_cast<CAll_Link_Dlg&>(d).CancelButton().click();
    };
    for (const auto& leave : {cancel, kEscape, kCloseBox, kLeftOpen}) {
        CAll_Link_Dlg dialog;
        ModalHandler handler(leave);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Whichever way the dialog is left, it is hidden again by the time DoModal returns.
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(ReMapDlg, LaidOutLikeTheLinkDialog) {
    CReMap_Dlg dialog;
    EXPECT_EQ(dialog.size(), QSize(320, 137));
    // The text spans almost the full 320-pixel width, and its centring comes from the style flag
    // checked below.
    EXPECT_EQ(dialog.Text().geometry(), QRect(2, 53, 315, 28));
    EXPECT_EQ(dialog.EmptyButton().geometry(), QRect(16, 98, 88, 25));
    EXPECT_EQ(dialog.DefaultButton().geometry(), QRect(117, 98, 88, 25));
    EXPECT_EQ(dialog.CancelButton().geometry(), QRect(219, 98, 88, 25));
    // Masking with SS_CENTER only checks that the centre bit is present among the style's other
    // bits.
    EXPECT_EQ(dialog.Text().Style() & SS_CENTER, SS_CENTER);
}

TEST_F(ReMapDlg, TextsInBothLanguages) {
    const struct {
        int chinese;
        const char* texts[5];
    } cases[] = {
        {0, {"Prompting", "The output map emptied or restore default", "Emptied", "Default",
             "Cancel"}},
        {1, {"提示", "输出配置清空或恢复默认", "清空", "默认", "取消"}},
    };
    for (const auto& c : cases) {
        g_bChinese = c.chinese;
        CReMap_Dlg dialog;
        EXPECT_EQ(Str(dialog.windowTitle()), c.texts[0]);
        EXPECT_EQ(Str(dialog.Text().Text()), c.texts[1]);
        EXPECT_EQ(Str(dialog.EmptyButton().text()), c.texts[2]);
        EXPECT_EQ(Str(dialog.DefaultButton().text()), c.texts[3]);
        EXPECT_EQ(Str(dialog.CancelButton().text()), c.texts[4]);
    }
}

// The result starts at "Emptied"; every way out but the two buttons gives 0,
// the close box and Escape included.
TEST_F(ReMapDlg, EachWayOutGivesItsResult) {
    const std::function<void(QDialog&)> emptied = [](QDialog& d) {
        static_cast<CReMap_Dlg&>(d).EmptyButton().click();
    };
    const std::function<void(QDialog&)> restore = [](QDialog& d) {
        static_cast<CReMap_Dlg&>(d).DefaultButton().click();
    };
    const std::function<void(QDialog&)> cancel = [](QDialog& d) {
        static_cast<CReMap_Dlg&>(d).CancelButton().click();
    };
    const struct {
        const char* name;
        std::function<void(QDialog&)> leave;
        int code;
        int result;
    } cases[] = {
        {"emptied", emptied, IDOK, 1},     {"default", restore, IDOK, 2},
        {"cancel", cancel, IDCANCEL, 0},   {"escape", kEscape, IDCANCEL, 0},
        {"close box", kCloseBox, IDCANCEL, 0}, {"left open", kLeftOpen, IDCANCEL, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CReMap_Dlg dialog;
        // Before the dialog runs, m_nResult is 1, the same value the Emptied button gives.
        EXPECT_EQ(dialog.m_nResult, 1);
        ModalHandler handler(c.leave);
        EXPECT_EQ(dialog.DoModal(), c.code);
        // Emptied gives 1 and Default gives 2. Every other way out replaces the starting 1 with 0.
        EXPECT_EQ(dialog.m_nResult, c.result);
    }
}
