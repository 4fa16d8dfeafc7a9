// The input page the main view keeps: made without a window and never
// shown, and the view's side of it that a maker of its window would use.
#include <gtest/gtest.h>

#include <vector>

#include "device/ReplyMessages.h"
#include "pages/input/InPutDlg.h"
#include "pages/input/InputPageHost.h"
#include "pages/output/InputPageTarget.h"
#include "view_fixture.h"

namespace {

using ViewInputPage = QuietViewTest<>;

TEST_F(ViewInputPage, TheViewKeepsThePageWithoutAWindow) {
    CVeltroView& v = MakeView();
    EXPECT_EQ(v.InputPage().Window(), nullptr);
    EXPECT_EQ(v.InputPage().Channel(), nullptr);
    EXPECT_EQ(g_pInputPage, nullptr);
    EXPECT_EQ(g_pLevelDelayPage, nullptr);
}

// The drain handles the view's waiting messages now, in order, all but the
// status notices, which come back with the next poll.
TEST_F(ViewInputPage, TheDrainHandlesTheViewsMessagesButTheStatusNotices) {
    CVeltroView& v = MakeView();
    QCoreApplication::processEvents();
    constexpr std::uint32_t kOther = 0x7F00;
    std::vector<std::intptr_t> seen;
    v.Receiver().OnMessage(kOther, [&](std::intptr_t w, std::intptr_t) { seen.push_back(w); });
    v.Receiver().OnMessage(WM_DEVICE_STATUS,
                           [&](std::intptr_t w, std::intptr_t) { seen.push_back(100 + w); });
    v.Receiver().PostMessage(kOther, 1);
    v.Receiver().PostMessage(WM_DEVICE_STATUS, 1);
    v.Receiver().PostMessage(kOther, 2);
    v.InputHost().DrainViewMessages();
    EXPECT_EQ(seen, (std::vector<std::intptr_t>{1, 2}));
    v.Receiver().PostMessage(WM_DEVICE_STATUS, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<std::intptr_t>{1, 2, 102}));
}

}  // namespace
