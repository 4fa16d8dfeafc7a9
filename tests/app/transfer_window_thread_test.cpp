// The transfer window of the main view against the simulated device (loopback
// TCP): the link worker reports a transfer's packets to a progress that is no
// widget, which the window shows, so the preset panel may end the window
// while the worker still holds the progress it found.
#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>

#include <thread>

#include "app/AddSet_Dlg.h"
#include "app/DisplayDlg.h"
#include "app/ShellGlobals.h"
#include "controls/BitButton.h"
#include "controls/GradientProgressCtrl.h"
#include "platform/core/TransferProgress.h"
#include "tests/app/sim_view_fixture.h"

namespace {

class TransferWindowLink : public SimViewTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SimViewTest::SetUp());
        hid.Unplug();  // the module on loopback is the one device
        StartView();
        ASSERT_TRUE(Ready());  // the start-up read's transfer window gone
    }
};

}  // namespace

TEST_F(TransferWindowLink, TheWindowShowsWhatTheWorkerReported) {
    ASSERT_NE(g_pDisplayDlg, nullptr);
    const TransferProgress* progress = g_pTransferProgress.load();
    ASSERT_NE(progress, nullptr);
    view->ReadPresetFromDevice(2, 0);
    ASSERT_TRUE(Ready());
    // The window hides on the timer tick that shows the end.
    ASSERT_TRUE(WaitFor([&] { return !view->TransferWindowShown(); }));
    EXPECT_GT(progress->GetPos(), 0);
    EXPECT_EQ(g_pDisplayDlg->Progress().GetUpper(), progress->GetUpper());
    EXPECT_EQ(g_pDisplayDlg->Progress().GetPos(), progress->GetPos());
}

// The worker's report of a packet: it finds the progress, and may be held up
// before it moves it while the panel's close ends the window.
TEST_F(TransferWindowLink, ThePanelsCloseLeavesTheWorkerAProgressToMove) {
    TransferProgress* found = g_pTransferProgress.load();
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(dynamic_cast<QObject*>(found), nullptr) << "the worker would move a widget";

    CAddSet_Dlg panel(*view);
    panel.show();
    panel.Button(CAddSet_Dlg::kIdClose)->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g_pDisplayDlg, nullptr);
    EXPECT_EQ(g_pTransferProgress.load(), nullptr);

    std::thread worker([found] { found->SetPos(found->GetPos() + 1); });
    worker.join();
    QApplication::processEvents();
}
