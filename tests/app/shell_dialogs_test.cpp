// The small windows nothing opens (the application's about box, the exit
// prompt, the one-button message, the splash window, the data monitor), and
// the art every dialog of the settings menu needs.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "app/AboutDlg.h"
#include "app/CVersionDlg.h"
#include "app/DefSourceDlg.h"
#include "app/InputNoiseDlg.h"
#include "app/LockDataDlg.h"
#include "app/SaveData_Dlg.h"
#include "app/SplashWnd.h"
#include "app/Veltro.h"
#include "app/WarnDlg.h"
#include "controls/TransparentStatic.h"
#include "platform/core/Ask.h"
#include "platform/core/ManualClock.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ResourceStore.h"
#include "tests/device/link_fixture.h"

namespace {

class ShellDialogs : public ::testing::Test {
protected:
    // Closes any splash a test left open and lets events run once. Language is reset to English so
    // each test starts from it.
    void TearDown() override {
        if (CSplashWnd* splash = CSplashWnd::Current()) {
            splash->close();
        }
        QTest::qWait(1);
        g_bChinese = 0;
    }

    // Two pictures to show: 40 x 30 (file) and 50 x 20 (otherFile).
    void WritePictures() {
        QPixmap picture(40, 30);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(QString::fromStdString(file)));
        QPixmap other(50, 20);
        other.fill(Qt::darkRed);
        ASSERT_TRUE(other.save(QString::fromStdString(otherFile)));
    }
    // Shows the splash from the 40 x 30 picture with the anchor as its owner; the tests expect 1
    // when it is shown.
    int ShowSplash(int timeoutMs) {
        return CSplashWnd::ShowSplashScreen(timeoutMs, QString::fromStdString(file), &anchor);
    }
    // Polls for up to 5 s until no splash is current.
    static bool SplashGone() {
        return QTest::qWaitFor([] { return CSplashWnd::Current() == nullptr; }, 5000);
    }

    // Declared before file and otherFile because their initializers read folder.path; members are
    // built in declaration order.
    TempFolder folder;
    std::string file = folder.path + "/splash.png";
    std::string otherFile = folder.path + "/other.png";
    QWidget anchor;  // stands for the main window
};

}  // namespace

// Check returns the art entries that are missing or in the wrong size. front() is only evaluated
// when the check fails, so the list then has an entry.
TEST_F(ShellDialogs, EveryDialogFindsItsArtInItsSize) {
    ResourceStore& store = ResourceStore::Instance();
    for (const auto& needs : {std::span<const ArtNeed>(CCVersionDlg::kArt),
                              std::span<const ArtNeed>(CInputNoiseDlg::kArt),
                              std::span<const ArtNeed>(CDefSourceDlg::kArt)}) {
        const auto missing = store.Check(needs);
        EXPECT_TRUE(missing.empty()) << missing.front();
    }
    for (const int id : {1261, 1262}) {
        EXPECT_FALSE(store.Bitmap(id).isNull()) << id;
    }
}

TEST_F(ShellDialogs, TheApplicationsAboutBox) {
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        // The handler receives the dialog OnAppAbout opens modally and presses OK inside it.
        // Count() of 1 shows exactly one dialog was opened.
        ModalHandler handler([&](QDialog& shown) {
            auto* about = dynamic_cast<CAboutDlg*>(&shown);
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->windowTitle().toStdString(), chinese ? "帮助" : "About");
            EXPECT_EQ(about->VersionLine().text().toStdString(), "Corvane Version 2.02");
            about->OkButton().click();
            EXPECT_EQ(about->result(), QDialog::Accepted);
        });
        theApp.OnAppAbout();
        EXPECT_EQ(handler.Count(), 1);
    }
}

TEST_F(ShellDialogs, TheExitPromptInBothLanguagesAndItsAnswers) {
    struct Texts {
        int chinese;
        const char* caption;
        const char* question;
        const char* yes;
        const char* no;
        const char* cancel;
    };
    for (const Texts t :
         {Texts{0, "Prompting", "Whether to save the current Presets file?", "YES", "NO", "Cancel"},
          Texts{1, "提示", "是否保存当前场景文件?", "是", "否", "取消"}}) {
        // Set before the dialog is built, so the texts checked next follow this language.
        g_bChinese = t.chinese;
        const CSaveData_Dlg dialog;
        EXPECT_EQ(dialog.windowTitle().toStdString(), t.caption);
        EXPECT_EQ(dialog.Prompt().text().toStdString(), t.question);
        EXPECT_EQ(dialog.YesButton().text().toStdString(), t.yes);
        EXPECT_EQ(dialog.NoButton().text().toStdString(), t.no);
        EXPECT_EQ(dialog.CancelButton().text().toStdString(), t.cancel);
    }
    struct Answer {
        const char* name;
        // Pointer to the accessor of the button to press; a null pointer marks the Escape case.
        QPushButton& (CSaveData_Dlg::*button)() const;
        int answer;
    };
    // The result of RunModal and the dialog's stored Answer must agree. Escape gives IDCANCEL,
    // like the Cancel button.
    for (const Answer a : {Answer{"yes", &CSaveData_Dlg::YesButton, IDYES},
                           Answer{"no", &CSaveData_Dlg::NoButton, IDNO},
                           Answer{"cancel", &CSaveData_Dlg::CancelButton, IDCANCEL},
                           Answer{"escape", nullptr, IDCANCEL}}) {
        SCOPED_TRACE(a.name);
        CSaveData_Dlg dialog;
        // Runs while RunModal is showing the dialog; without a press or key there, RunModal would
        // not return.
        ModalHandler handler([&](QDialog&) {
            if (a.button) {
                (dialog.*a.button)().click();
            } else {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(RunModal(dialog), a.answer);
        EXPECT_EQ(dialog.Answer(), a.answer);
    }
}

TEST_F(ShellDialogs, TheOneButtonMessage) {
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        CWarnDlg dialog(QStringLiteral("Check the cable"));
        EXPECT_EQ(dialog.Message().Text(), QStringLiteral("Check the cable"));
        // Only the button text follows the language; the message keeps the text it was given.
        EXPECT_EQ(dialog.OkButton().text().toStdString(), chinese ? "退出" : "Quit");
        ModalHandler handler([&](QDialog&) { dialog.OkButton().click(); });
        EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
    }
}

TEST_F(ShellDialogs, TheSplashShowsItsPictureUntilAKeyAPressOrItsTimeOut) {
    WritePictures();
    struct Case {
        const char* name;
        int timeoutMs;
        std::function<void(QWidget&)> end;
    };
    // The three input cases use a 60 s timeout, so only the key or press can end them. The last
    // case ends by its own 20 ms timeout.
    const Case cases[] = {
        {"key", 60000, [](QWidget& w) { QTest::keyClick(&w, Qt::Key_A); }},
        {"mouse press", 60000, [](QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton); }},
        {"right press elsewhere", 60000,
         [this](QWidget&) { QTest::mouseClick(&anchor, Qt::RightButton); }},
        {"time-out", 20, [](QWidget&) {}},
    };
    anchor.resize(300, 200);
    anchor.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ShowSplash(c.timeoutMs), 1);
        // QPointer goes null when the splash is deleted. The check below can therefore tell real
        // destruction apart from Current() merely being cleared.
        QPointer<CSplashWnd> splash = CSplashWnd::Current();
        ASSERT_TRUE(splash);
        EXPECT_TRUE(splash->isVisible());
        // The window takes the picture's size, 40 x 30.
        EXPECT_EQ(splash->size(), QSize(40, 30));
        c.end(*splash);
        EXPECT_TRUE(SplashGone());
        EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 5000)) << "destroyed";
    }
}

TEST_F(ShellDialogs, TheSplashNeedsAPictureThatCanBeChanged) {
    WritePictures();
    // A missing picture gives 0 and no splash. Changing the picture also gives 0 while no splash
    // is shown.
    EXPECT_EQ(CSplashWnd::ShowSplashScreen(100, QString::fromStdString(folder.path + "/none.bmp")),
              0);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(CSplashWnd::SetSplashBitmapFile(QString::fromStdString(otherFile)), 0);

    ASSERT_EQ(ShowSplash(60000), 1);
    // With a splash shown, the change succeeds and the window resizes to the other picture's 50 x
    // 20.
    EXPECT_EQ(CSplashWnd::SetSplashBitmapFile(QString::fromStdString(otherFile)), 1);
    EXPECT_EQ(CSplashWnd::Current()->size(), QSize(50, 20));
    CSplashWnd::EnableSplashScreen(true);
    EXPECT_TRUE(CSplashWnd::IsSplashEnabled());
    CSplashWnd::EnableSplashScreen(false);
}

TEST_F(ShellDialogs, TheDataMonitorAppendsAndClears) {
    ManualClock clock;
    clock.Advance(std::chrono::milliseconds(1500));
    // The clock stands at 1500 ms before the monitor is built.
    CLockDataDlg monitor(nullptr, clock);
    EXPECT_FALSE(monitor.isVisible()) << "made hidden";
    EXPECT_EQ(monitor.windowTitle(), QStringLiteral("Lock"));

    // The first flag adds the clock's time in seconds to the frame, and 1500 ms is shown as
    // 1.500000. With that flag false, the second frame is written bare; each written frame ends in
    // a newline.
    monitor.AppendWritten("A1 09 08", true, true);
    monitor.AppendWritten("A1 09 05", false, true);
    monitor.AppendRead("51", false, false);
    // Read entries are joined with no separator, so the leading space here makes the "51 53"
    // expected below.
    monitor.AppendRead(" 53", false, false);
    EXPECT_EQ(monitor.WrittenLog().toPlainText().toStdString(),
              "A1 09 08 (延时(秒)=1.500000 )\nA1 09 05\n");
    EXPECT_EQ(monitor.ReadLog().toPlainText().toStdString(), "51 53");

    monitor.ClearButton().click();
    EXPECT_TRUE(monitor.WrittenLog().toPlainText().isEmpty());
    EXPECT_TRUE(monitor.ReadLog().toPlainText().isEmpty());

    // Appended just before ShowCleared, which must show the monitor and still empty the logs.
    monitor.AppendRead("x", false, true);
    monitor.ShowCleared();
    EXPECT_TRUE(monitor.isVisible());
    EXPECT_TRUE(monitor.ReadLog().toPlainText().isEmpty());
}
