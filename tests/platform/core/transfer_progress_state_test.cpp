// A transfer's progress as the link worker moves it and the transfer window
// reads it.
#include <gtest/gtest.h>

#include "platform/core/TransferProgressState.h"

TEST(TransferProgressState, APositionStaysAtMostTheUpperBoundAndARangeStartsAtItsLower) {
    TransferProgressState progress;
    progress.SetRange(2, 40);
    EXPECT_EQ(progress.GetLower(), 2);
    EXPECT_EQ(progress.GetUpper(), 40);
    EXPECT_EQ(progress.GetPos(), 2);
    struct Step {
        int set;
        int shown;
    };
    // Above the upper bound is the upper bound; below the lower is kept.
    for (const Step s : {Step{17, 17}, Step{41, 40}, Step{0, 0}, Step{40, 40}}) {
        progress.SetPos(s.set);
        EXPECT_EQ(progress.GetPos(), s.shown) << s.set;
    }
    progress.SetRange(0, 10);
    EXPECT_EQ(progress.GetPos(), 0);
}
