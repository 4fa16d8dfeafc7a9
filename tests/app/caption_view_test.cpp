// The main frame's commands: the start page (32774) and the two device modes
// (8000, 8001) that its buttons send, each replacing the child frame.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <utility>

#include "app/CaptionView.h"
#include "app/ChildFrm.h"
#include "app/MainFrm.h"
#include "app/ShellGlobals.h"
#include "app/VeltroView.h"
#include "controls/ControlMessages.h"
#include "controls/xSkinButton.h"
#include "doc/VeltroDoc.h"
#include "pages/output/ViewMessages.h"
#include "tests/support/KeptGlobals.h"
#include "view_fixture.h"

namespace {

// A main frame as start-up leaves it: one child frame with the main view,
// over a memory settings store (English) and nothing to link to.
class CaptionView : public ::testing::Test {
protected:
    // Declared first, so it is built before and destroyed after the frame and its views.
    KeptGlobals kept;

    void SetUp() override {
        Init_Data();
        g_bChinese = 0;
        // SetUp starts in mode 1 and English, and TearDown puts both back.
        g_nDeviceMode = 1;
        TheLinkOptions().SetStartAddress("127.0.0.1");
        settings.WriteString("DspMcu", "Language", "English");
        // Runs each time a child frame is created, giving the new frame a view over this test's
        // settings store and quiet links.
        frame.SetViewMaker(
            [this](CChildFrame& child) { child.CreateView(settings, links.Parts()); });
        frame.CreateChildFrame();
        frame.show();
    }
    void TearDown() override {
        g_bChinese = 0;
        g_nDeviceMode = 1;
    }

    // Sends the id to the frame's receiver, as its menu or a button's command would.
    void Command(int id) { frame.Receiver().SendMessage(WM_COMMAND, id); }
    // What the event loop's next turn does to the frames closed so far.
    static void TurnEventLoop() {
        // Only deferred deletes are delivered here, so the replaced frames go while other posted
        // events stay queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Null while the active child holds the main view instead of the start page.
    CCaptionView* StartPage() const { return frame.ActiveChild()->CaptionView(); }

    ScriptedAsk ask;
    QuietLinks links;
    MemorySettingsStore settings;
    CMainFrame frame;  // gone before what its views use
};

// Pixels of image whose colour pred accepts.
template <class Pred>
int CountPixels(const QImage& image, Pred pred) {
    // Visits every pixel, so the count is zero for an empty image.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += pred(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool IsDark(const QColor& c) {
    // Dark means all three channels are below 90, as in a black caption.
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

bool IsRed(const QColor& c) {
    // Red means red above 160 with green and blue below 90.
    return c.red() > 160 && c.green() < 90 && c.blue() < 90;
}

}  // namespace

TEST_F(CaptionView, TheStartPageReplacesTheMainViewAndKeepsModeAndLanguage) {
    CChildFrame* before = frame.ActiveChild();
    QPointer<CChildFrame> oldFrame(before);
    QPointer<CVeltroView> oldView(before->View());
    CVeltroDoc* oldDoc = before->Document();
    // A non-default mode and language, so the test can show that the start page keeps both.
    g_nDeviceMode = 2;
    g_bChinese = 1;
    frame.setWindowTitle(QStringLiteral("before"));

    Command(CMainFrame::kIdShowCaptionView);

    // The main view closed at once: hidden, its link gone, nothing points to
    // it; its frame and document stay until the event loop turns.
    ASSERT_FALSE(oldFrame.isNull());
    EXPECT_TRUE(oldFrame->isHidden());
    EXPECT_FALSE(oldView->HasLink());
    EXPECT_EQ(oldFrame->Document(), oldDoc);
    EXPECT_EQ(g_pMainView, nullptr);
    EXPECT_EQ(g_pNotifyView, nullptr);

    // The new child holds a fresh document and only the start page, with no main view.
    CChildFrame* child = frame.ActiveChild();
    ASSERT_NE(child, before);
    EXPECT_TRUE(child->IsMaximized());
    ASSERT_NE(child->Document(), nullptr);
    EXPECT_NE(child->Document(), oldDoc);
    EXPECT_EQ(child->View(), nullptr);
    CCaptionView* page = child->CaptionView();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->geometry(), QRect(0, 0, 1282, 732));
    for (auto [id, caption] : {std::pair{CCaptionView::kIdMode2, "Mode 2"},
                               std::pair{CCaptionView::kIdMode1, "Mode 1"}}) {
        const CxSkinButton& button = page->Button(id);
        EXPECT_EQ(button.Id(), id);
        EXPECT_EQ(button.parentWidget(), page);
        EXPECT_TRUE(button.isVisible());
        EXPECT_EQ(button.Kind(), CxSkinButton::kPush);
        EXPECT_EQ(button.text(), QString::fromLatin1(caption));
    }
    EXPECT_EQ(g_nDeviceMode, 2);
    EXPECT_EQ(g_bChinese, 1);
    // The title set before the command is replaced.
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Corvane"));

    // Once the deferred deletes run, the old frame and view are gone and the new child is still
    // the active one.
    TurnEventLoop();
    EXPECT_TRUE(oldFrame.isNull());
    EXPECT_TRUE(oldView.isNull());
    EXPECT_EQ(frame.ActiveChild(), child);
}

// The button's click replaces the frame that holds the button while the
// button still handles its release: the page is hidden at once and deleted
// once the event loop turns.
TEST_F(CaptionView, AModeButtonMakesAFreshEnglishMainViewInItsMode) {
    for (auto [id, mode] : {std::pair{CCaptionView::kIdMode1, 1},
                            std::pair{CCaptionView::kIdMode2, 2}}) {
        SCOPED_TRACE(id);
        Command(CMainFrame::kIdShowCaptionView);
        TurnEventLoop();
        // 3 - mode is the other mode, and Chinese is turned on, so the click has to change both.
        g_nDeviceMode = 3 - mode;
        g_bChinese = 1;
        QPointer<CChildFrame> startFrame(frame.ActiveChild());
        const CVeltroDoc* startDoc = startFrame->Document();

        // A real click on the real button: the frame that holds it is replaced while the button
        // still handles the release.
        QTest::mouseClick(&StartPage()->Button(id), Qt::LeftButton);

        EXPECT_EQ(g_nDeviceMode, mode);
        EXPECT_EQ(g_bChinese, 0);
        CChildFrame* child = frame.ActiveChild();
        CVeltroView* view = child->View();
        ASSERT_NE(view, nullptr);
        // The new view is linked, registered in both global pointers and built over the fresh
        // document's model.
        EXPECT_TRUE(view->HasLink());
        EXPECT_EQ(g_pMainView, view);
        EXPECT_EQ(g_pNotifyView, &view->Receiver());
        EXPECT_NE(child->Document(), startDoc);
        EXPECT_EQ(view->Model(), &child->Document()->m_KTVData);
        EXPECT_EQ(view->geometry(), QRect(0, 0, 1282, 732));
        ASSERT_FALSE(startFrame.isNull());
        EXPECT_TRUE(startFrame->isHidden());
        TurnEventLoop();
        EXPECT_TRUE(startFrame.isNull());
    }
}

TEST_F(CaptionView, DeviceModeCommandsReplaceAShownMainViewAndOtherIdsDoNothing) {
    for (auto [id, mode] : {std::pair{CMainFrame::kIdDeviceMode1, 1},
                            std::pair{CMainFrame::kIdDeviceMode2, 2}}) {
        // Starting in the other mode shows that the command sets it.
        g_nDeviceMode = 3 - mode;
        QPointer<CChildFrame> before(frame.ActiveChild());
        QPointer<CVeltroView> oldView(before->View());
        Command(id);
        EXPECT_EQ(g_nDeviceMode, mode) << id;
        EXPECT_TRUE(before->isHidden()) << id;
        EXPECT_FALSE(oldView->HasLink()) << id;
        ASSERT_NE(frame.ActiveChild()->View(), nullptr) << id;
        EXPECT_EQ(g_pMainView, frame.ActiveChild()->View()) << id;
        TurnEventLoop();
        EXPECT_TRUE(before.isNull()) << id;
    }

    CChildFrame* child = frame.ActiveChild();
    // Start page ids, unknown ids and these other commands leave the frame, its visibility and
    // mode 2 as they are.
    for (int id : {CCaptionView::kIdMode1, 8002, 32775, 57602}) {
        Command(id);
        EXPECT_EQ(frame.ActiveChild(), child) << id;
        EXPECT_FALSE(child->isHidden()) << id;
        EXPECT_EQ(g_nDeviceMode, 2) << id;
    }
}

TEST_F(CaptionView, UnskinnedButtonsShowTheFaceABlackCaptionRedUnderThePointerAndNoPicture) {
    Command(CMainFrame::kIdShowCaptionView);
    CCaptionView* page = StartPage();
    const QImage shot = page->grab().toImage();
    // Three points spread over the page's background all show the button face colour.
    for (QPoint corner : {QPoint(3, 3), QPoint(1278, 728), QPoint(640, 20)}) {
        EXPECT_EQ(shot.pixelColor(corner), CxSkinButton::kFace) << corner.x();
    }

    CxSkinButton& button = page->Button(CCaptionView::kIdMode1);
    const QImage plain = button.grab().toImage();
    EXPECT_EQ(plain.pixelColor(2, 2), CxSkinButton::kFace);
    // Not under the pointer, the caption is dark with no red pixels.
    EXPECT_GT(CountPixels(plain, IsDark), 0);
    EXPECT_EQ(CountPixels(plain, IsRed), 0);

    const QPointF centre = QRectF(button.rect()).center();
    // The move is sent straight to the button, putting the pointer over its centre. This turns the
    // caption red with no dark pixels left.
    QMouseEvent move(QEvent::MouseMove, centre, button.mapToGlobal(centre), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &move);
    const QImage hovered = button.grab().toImage();
    EXPECT_GT(CountPixels(hovered, IsRed), 0);
    EXPECT_EQ(CountPixels(hovered, IsDark), 0);

    // Held, and let go off the button: red while held, no command.
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_GT(CountPixels(button.grab().toImage(), IsRed), 0);
    // Released outside the button, so no command is sent and the page is not replaced.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-10, -10));
    EXPECT_EQ(StartPage(), page);
}
