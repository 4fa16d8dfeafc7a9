/*
 * Checks that making the view creates exactly one direct child window named after
 * CMsgBox::kWindowId, hidden and with an empty rectangle.
 */
#include <gtest/gtest.h>

#include "platform/qt/MsgBox.h"
#include "view_fixture.h"

namespace {

using TimedEnter = QuietViewTest<>;

}  // namespace

TEST_F(TimedEnter, TheViewsStartUpMakesTheHiddenWindow) {
    CVeltroView& started = MakeView();
    // The object name is the id as decimal text, and only direct children of the view are
    // searched.
    const auto windows = started.findChildren<QWidget*>(QString::number(CMsgBox::kWindowId),
                                                        Qt::FindDirectChildrenOnly);
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.front()->isHidden());
    EXPECT_TRUE(windows.front()->rect().isEmpty());
}
