// The main frame's device-mode and start-page commands against the
// simulated device over loopback TCP: the old view's link ends before the
// new view connects, and the start page holds no link.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/CaptionView.h"
#include "app/ChildFrm.h"
#include "app/MainFrm.h"
#include "app/ShellGlobals.h"
#include "app/VeltroView.h"
#include "controls/ControlMessages.h"
#include "controls/xSkinButton.h"
#include "device/LinkController.h"
#include "pages/output/ViewMessages.h"
#include "tests/app/sim_view_fixture.h"

namespace {

// A main frame whose main views link to the simulated device; only its
// Wi-Fi module is there (USB unplugged).
class DeviceModeWire : public SimViewTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SimViewTest::SetUp());
        hid.Unplug();
        g_nDeviceMode = 1;
        g_bRelinkPending = 0;
        frame = std::make_unique<CMainFrame>();
        frame->SetViewMaker([this](CChildFrame& child) {
            child.CreateView(settings, ViewLinkParts{&hid, &claims, &probe, Timings()});
        });
        frame->CreateChildFrame();
        frame->show();
    }
    void TearDown() override {
        frame.reset();
        g_nDeviceMode = 1;
        g_bRelinkPending = 0;
        SimViewTest::TearDown();
    }

    void Command(int id) { frame->Receiver().SendMessage(WM_COMMAND, id); }
    // The first of the lines since mark that contains part, at or after
    // from; npos for none.
    std::size_t Find(const std::vector<std::string>& lines, std::string_view part,
                     std::size_t from = 0) const {
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (lines[i].find(part) != std::string::npos) {
                return i;
            }
        }
        return std::string::npos;
    }
    // The server saw the connection close, waited for without turning the
    // event loop (no view can connect meanwhile).
    bool ClosedSince(std::size_t mark) {
        return Eventually([&] {
            return Find(log.Since(mark), "tcp event peer closed") != std::string::npos;
        });
    }

    std::unique_ptr<CMainFrame> frame;
};

}  // namespace

TEST_F(DeviceModeWire, TheOldLinkEndsBeforeTheNewViewsHandshake) {
    ASSERT_TRUE(Synced());
    QPointer<CVeltroView> oldView(frame->ActiveChild()->View());
    const std::size_t mark = log.Total();

    Command(CMainFrame::kIdDeviceMode1);

    // At once: the old worker joined, the link state none, the connection
    // closed before the event loop has turned.
    ASSERT_FALSE(oldView.isNull());
    EXPECT_FALSE(oldView->HasLink());
    EXPECT_EQ(g_nLinkState, kLinkNone);
    EXPECT_EQ(g_bDeviceSynced, 0);
    ASSERT_TRUE(ClosedSince(mark));

    // The new view connects as the program does at start-up.
    ASSERT_TRUE(Synced());
    EXPECT_EQ(g_nLinkState, kLinkNet);
    EXPECT_TRUE(oldView.isNull());
    ASSERT_NE(frame->ActiveChild()->View(), nullptr);
    EXPECT_EQ(g_pMainView, frame->ActiveChild()->View());
    const std::vector<std::string> lines = log.Since(mark);
    const std::size_t closed = Find(lines, "tcp event peer closed");
    const std::size_t opened = Find(lines, "tcp event connect", closed);
    ASSERT_NE(opened, std::string::npos);
    for (std::size_t i = closed; i < opened; ++i) {
        EXPECT_EQ(lines[i].find(" in "), std::string::npos) << "after the close: " << lines[i];
    }
    const std::size_t handshake = Find(lines, "index=204 ", opened);
    ASSERT_NE(handshake, std::string::npos);
    EXPECT_NE(Find(lines, "index=4 ", handshake), std::string::npos) << "the version request";
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_F(DeviceModeWire, TheStartPageHoldsNoLinkAndItsButtonLinksANewView) {
    ASSERT_TRUE(Synced());
    std::size_t mark = log.Total();
    Command(CMainFrame::kIdShowCaptionView);
    ASSERT_TRUE(ClosedSince(mark));
    EXPECT_EQ(g_nLinkState, kLinkNone);
    EXPECT_EQ(g_pNotifyView, nullptr);
    CCaptionView* page = frame->ActiveChild()->CaptionView();
    ASSERT_NE(page, nullptr);
    // The watches would have found the module many times over.
    QTest::qWait(20 * static_cast<int>(Timings().watchTick.count()));
    EXPECT_EQ(Find(log.Since(mark), "tcp event connect"), std::string::npos);

    mark = log.Total();
    QPointer<CCaptionView> watch(page);
    QTest::mouseClick(&page->Button(CCaptionView::kIdMode1), Qt::LeftButton);
    EXPECT_EQ(g_nDeviceMode, 1);
    ASSERT_TRUE(Synced());
    EXPECT_EQ(g_nLinkState, kLinkNet);
    EXPECT_TRUE(watch.isNull());
    EXPECT_NE(Find(log.Since(mark), "index=204 "), std::string::npos);
}

// A pending relink reopens the USB link the old view held for the new view
// at once; the new view's own start-up connect then finds it taken.
TEST_F(DeviceModeWire, APendingRelinkReopensTheUsbLinkOnceForTheNewView) {
    hid.Replug();  // before the first view's start-up connect
    ASSERT_TRUE(Synced());
    ASSERT_EQ(g_nLinkState, kLinkUsb);
    const std::size_t mark = log.Total();
    g_bRelinkPending = 1;

    Command(CMainFrame::kIdDeviceMode2);

    EXPECT_EQ(g_bRelinkPending, 0);
    EXPECT_EQ(g_nDeviceMode, 2);
    CVeltroView* view = frame->ActiveChild()->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(g_nLinkState, kLinkUsb);
    EXPECT_TRUE(view->Controller().IsLinked());
    ASSERT_TRUE(Synced());
    QTest::qWait(20 * static_cast<int>(Timings().watchTick.count()));
    EXPECT_TRUE(view->Controller().IsLinked());
    EXPECT_EQ(SentSince(mark, {"index=204 "}).size(), 1u) << "one handshake";
    EXPECT_TRUE(ask.Boxes().empty());
}
