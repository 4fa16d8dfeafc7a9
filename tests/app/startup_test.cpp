/*
 * Tests start the whole application over an empty temporary settings folder and quiet device
 * links, then check the main frame's borderless fixed window and its child, the stored language
 * and switching it, the program's own message box, the device-mode switch that replaces the child
 * frame, the search for a free link group, and the shell's art. In the Started fixture, SetUp
 * points the settings folder, start address, language and link parts before Start calls
 * InitInstance. TearDown calls ExitInstance before the settings variable is removed.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "app/ChildFrm.h"
#include "app/LanguageChoice.h"
#include "app/MainFrm.h"
#include "app/ShellArt.h"
#include "app/ShellGlobals.h"
#include "app/Veltro.h"
#include "app/VeltroView.h"
#include "device/LinkOptions.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtSettingsStore.h"
#include "tests/support/KeptGlobals.h"
#include "view_fixture.h"

namespace {

// A started application over an empty settings folder.
class Started : public testing::Test {
protected:
    // Declared first, so it is built before the settings folder, links and application, and
    // destroyed after all of them.
    KeptGlobals kept;

    void SetUp() override {
        // Set before InitInstance reads any settings. The language test relies on
        // QtSettingsStore::DefaultPath reaching the same store the started application uses.
        setenv("VELTRO_CONFIG_DIR", m_dir.path().toUtf8().constData(), 1);
        TheLinkOptions().SetStartAddress("127.0.0.1");
        // Left empty so the language comes from the stored settings, not from a value an earlier
        // test left behind.
        g_strLanguage.clear();  // as a fresh start has it
        m_app.SetLinkParts(m_links.Parts());
    }
    void TearDown() override {
        m_app.ExitInstance();
        unsetenv("VELTRO_CONFIG_DIR");
        g_bChinese = 0;
    }
    void Start() {
        std::string error;
        ASSERT_TRUE(m_app.InitInstance(error)) << error;
    }

    QTemporaryDir m_dir;
    QuietLinks m_links;
    CVeltroApp m_app;
};

}  // namespace

// The mask is cut two pixels in from each edge: 1282 - 2 - 2 = 1278 wide and 732 - 2 - 2 = 728
// high, starting at (2, 2). After a display change the frame returns to (0, 0) at the same size,
// wherever it was moved.
TEST_F(Started, BorderlessFixedWindowCutTwoPixelsInsideWithItsChild) {
    Start();
    CMainFrame* frame = m_app.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->size(), QSize(1282, 732));
    EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame->mask().boundingRect(), QRect(2, 2, 1278, 728));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Corvane"));
    EXPECT_FALSE(frame->windowIcon().isNull());
    CChildFrame* child = frame->ActiveChild();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->IsMaximized());
    EXPECT_EQ(child->geometry(), QRect(0, 0, 1282, 732));
    ASSERT_NE(child->View(), nullptr);
    EXPECT_EQ(child->View()->geometry(), QRect(0, 0, 1282, 732));
    EXPECT_EQ(m_app.MainView(), child->View());
    EXPECT_EQ(g_szProgramDir, QCoreApplication::applicationDirPath().toStdString());
    EXPECT_NE(m_app.GetDocument(), nullptr);

    frame->move(300, 200);
    frame->OnDisplayChange();
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    EXPECT_EQ(frame->size(), QSize(1282, 732));
}

TEST_F(Started, StoredLanguageWinsAndSwitchingRewritesWhatExists) {
    // Written through a separate store before Start, so the Chinese setting is already there when
    // the application reads it.
    QtSettingsStore(QtSettingsStore::DefaultPath()).WriteString("DspMcu", "Language", "Chinese");
    Start();
    EXPECT_EQ(g_bChinese, 1);
    CVeltroView* view = m_app.MainView();
    EXPECT_EQ(view->BackgroundId(), 285);

    // Each toggle flips g_bChinese, redraws the existing view's background (285 Chinese, 284
    // English), and writes the new language into the application's settings.
    m_app.ToggleLanguage(1);
    EXPECT_EQ(g_bChinese, 0);
    EXPECT_EQ(view->BackgroundId(), 284);
    EXPECT_EQ(m_app.Settings().ReadString("DspMcu", "Language", ""), "English");
    CMessageBox english("x", MB_YESNO, "Corvane", -2);
    english.show();
    EXPECT_EQ(english.OkButton()->text(), QStringLiteral("YES"));
    english.hide();

    m_app.ToggleLanguage(1);
    EXPECT_EQ(view->BackgroundId(), 285);
    // Read through a fresh store, so the second toggle must have reached the stored file, not only
    // memory.
    EXPECT_EQ(QtSettingsStore(QtSettingsStore::DefaultPath()).ReadString("DspMcu", "Language", ""),
              "Chinese");
}

TEST_F(Started, EveryMessageBoxRunsTheProgramsOwnBox) {
    Start();
    QString caption;
    // A zero-delay timer fires once the box's modal loop is turning, so it finds the box as the
    // active modal widget and presses its first button.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<CMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        box->OkButton()->click();
    });
    // The box's own answer, not the end of its modal run.
    EXPECT_EQ(AfxMessageBox("Whether Restore All EQ?", MB_YESNO, 0), IDYES);
    EXPECT_EQ(caption, QStringLiteral("Corvane"));
}

TEST_F(Started, DeviceModeCommandsMakeAFreshEnglishChild) {
    Start();
    g_bChinese = 1;
    CChildFrame* before = m_app.MainFrame()->ActiveChild();
    QPointer<CChildFrame> watch(before);
    QPointer<CVeltroView> oldView(before->View());
    // Switching to mode 2 also forces English. The old child is only hidden and its link stopped
    // here; its deletion waits for the event loop.
    m_app.MainFrame()->OnDeviceMode2();
    EXPECT_EQ(g_nDeviceMode, 2);
    EXPECT_EQ(g_bChinese, 0);
    // The old frame is hidden and its link stopped at once; it goes when the
    // event loop turns.
    ASSERT_FALSE(watch.isNull());
    EXPECT_TRUE(watch->isHidden());
    EXPECT_FALSE(oldView->HasLink());
    // Running the deferred deletes by hand makes the QPointers go null without waiting for the
    // event loop to turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(oldView.isNull());
    EXPECT_EQ(m_app.MainFrame()->ActiveChild()->geometry(), QRect(0, 0, 1282, 732));
    ASSERT_NE(m_app.MainView(), nullptr);
    EXPECT_EQ(g_pMainView, m_app.MainView());
    m_app.MainFrame()->OnDeviceMode1();
    EXPECT_EQ(g_nDeviceMode, 1);
}

// Returns the first group whose flag is 0. With every group in use it also returns 0, the same as
// when group 0 is free.
TEST(CVeltroApp, FindFreeLinkGroup) {
    CVeltroApp app;
    EXPECT_EQ(app.FindFreeLinkGroup(), 0);
    app.m_bGroupInUse.fill(1);
    app.m_bGroupInUse[5] = 0;
    EXPECT_EQ(app.FindFreeLinkGroup(), 5);
    app.m_bGroupInUse[5] = 1;
    EXPECT_EQ(app.FindFreeLinkGroup(), 0);
}

TEST(ShellArt, EveryImageTheShellAndItsDialogsAskForIsThereInItsSize) {
    const std::vector<std::string> problems = MissingShellArt();
    // PrintToString puts the whole list of problems into the failure message.
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}
