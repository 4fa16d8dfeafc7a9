/*
 * Tests the transfer window a view creates. It follows progress that a worker thread writes
 * through the global progress pointer, and it disables the view or the advanced dialog while busy.
 * Its label blinks, the user cannot close it, and it has a factory-reset mode that fills on its
 * own. The fixture points the globals at the window before each test and clears the busy and
 * language flags afterwards.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <thread>

#include "app/DisplayDlg.h"
#include "app/ShellGlobals.h"
#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"
#include "platform/core/TransferProgressState.h"

namespace {

// A view with its transfer window, made the way the view makes it.
class Transfer : public testing::Test {
protected:
    void SetUp() override {
        m_view.resize(400, 300);
        m_view.show();
        // Parented to m_view, so destroying m_view deletes the window; TearDown never deletes it.
        m_dlg = new CDisplayDlg(&m_view);
        m_dlg->HideProgress();
        g_pDisplayDlg = m_dlg;
        // The pointer is atomic, which lets the worker thread below reach the progress state
        // without touching the widget.
        g_pTransferProgress = m_dlg->ProgressState().get();
    }
    void TearDown() override {
        g_bTransferBusy = 0;
        g_bChinese = 0;
    }

    QWidget m_view;
    CDisplayDlg* m_dlg = nullptr;  // owned by m_view
};

}  // namespace

TEST_F(Transfer, FollowsProgressFromTheWorkerAndHidesWhenTheTransferEnds) {
    m_dlg->ProgressState()->SetRange(0, 40);
    g_bTransferBusy = 1;
    m_dlg->ShowProgress(0);
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_FALSE(m_view.isEnabled());
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Data transmission"));
    EXPECT_EQ(m_dlg->Label().Text(), QStringLiteral("Data transmission"));

    std::thread worker([] {
        for (int packet = 1; packet <= 40; ++packet) {
            g_pTransferProgress.load()->SetPos(packet);
        }
        g_bTransferBusy = 0;  // the reply side's end of the transfer
    });
    // The worker finishes before any wait, so the window sees the final position and the cleared
    // busy flag only once qWaitFor turns the event loop.
    worker.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_dlg->isVisible(); }, 1000));
    EXPECT_EQ(m_dlg->Progress().GetPos(), 40);
    EXPECT_TRUE(m_view.isEnabled());
    EXPECT_EQ(m_dlg->Label().Text(), QStringLiteral("End of data transmission"));
}

TEST_F(Transfer, BlinksWhileBusyAndCannotBeClosedByTheUser) {
    g_bChinese = 1;
    g_bTransferBusy = 1;
    m_dlg->ShowProgress(1);  // no device-preset dialog open: nothing disabled
    EXPECT_TRUE(m_view.isEnabled());
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("数据传输"));
    EXPECT_EQ(m_dlg->Label().Text(), QStringLiteral("数据正在传输中"));
    // The label alternates between red (255,0,0) and navy (0,0,128); seeing both colours proves it
    // blinks.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_dlg->Label().TextColor() == QColor(255, 0, 0); }, 1000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_dlg->Label().TextColor() == QColor(0, 0, 128); }, 1000));

    // Escape, Return and close() all leave the window shown while the transfer is busy.
    QTest::keyClick(m_dlg, Qt::Key_Escape);
    QTest::keyClick(m_dlg, Qt::Key_Return);
    m_dlg->close();
    EXPECT_TRUE(m_dlg->isVisible());

    // Closing the link hides it at once.
    m_dlg->HideProgress();
    EXPECT_FALSE(m_dlg->isVisible());
}

TEST_F(Transfer, FactoryResetCreepsThenFillsAndHidesLater) {
    QWidget advanced;
    g_pAdvSetingDlg = &advanced;
    m_dlg->BeginFactoryReset(0);
    g_bTransferBusy = 1;
    m_dlg->ShowProgress(1);
    EXPECT_FALSE(advanced.isEnabled());
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Advanced"));
    EXPECT_EQ(m_dlg->Label().Text(), QStringLiteral("Load factory defaults"));
    // The factory-reset bar runs to 110, and the window sets that itself, not the test.
    EXPECT_EQ(m_dlg->Progress().GetUpper(), 110);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dlg->Progress().GetPos() >= 2; }, 1000));

    g_bTransferBusy = 0;
    // After busy clears, the bar fills to 110 at once but hides only later, within four seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dlg->Progress().GetPos() == 110; }, 1000));
    EXPECT_TRUE(m_dlg->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_dlg->isVisible(); }, 4000));
    EXPECT_TRUE(advanced.isEnabled());
    EXPECT_EQ(m_dlg->Label().Text(), QStringLiteral("Load factory default success"));
    g_pAdvSetingDlg = nullptr;

    // The next transfer is an ordinary one again.
    g_bTransferBusy = 1;
    m_dlg->ShowProgress(0);
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Data transmission"));
    m_dlg->HideProgress();
}

TEST_F(Transfer, TheGlobalsForgetADestroyedWindow) {
    // Deleting the window clears both globals, so nothing keeps pointing at it.
    delete m_dlg;
    EXPECT_EQ(g_pDisplayDlg, nullptr);
    EXPECT_EQ(g_pTransferProgress.load(), nullptr);
}
