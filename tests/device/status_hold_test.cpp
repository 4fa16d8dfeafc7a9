/*
 * Checks that CStatusHold lets no status reply apply while unlinked, nor within one second of the
 * latest level edit, on a manual clock so the exact boundary can be reached.
 */
#include <gtest/gtest.h>

#include "device/StatusHold.h"
#include "platform/core/ManualClock.h"

using namespace std::chrono_literals;

TEST(StatusHold, StatusIsIgnoredUntilASecondAfterTheLastLevelEdit) {
    ManualClock clock;
    CStatusHold hold(clock);
    EXPECT_TRUE(hold.ShouldApplyStatus(true)) << "no edit: every reply applies";
    EXPECT_FALSE(hold.ShouldApplyStatus(false)) << "never while unlinked";

    hold.StartBusyTimer();
    clock.Advance(600ms);
    EXPECT_FALSE(hold.ShouldApplyStatus(true));
    hold.StartBusyTimer();  // the second edit starts the second again
    // 999 ms after the second edit, 1599 after the first: still held, so the second edit set the
    // start.
    clock.Advance(999ms);
    EXPECT_TRUE(hold.IsHeld());
    clock.Advance(1ms);
    EXPECT_FALSE(hold.IsHeld());
    EXPECT_TRUE(hold.ShouldApplyStatus(true));
}
