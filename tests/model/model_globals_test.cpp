/*
 * Checks that SetLinkGroup and SetCurveShown ignore output indexes outside 0..11 and write only
 * the named entry for index 11.
 */
#include "model/ModelGlobals.h"

#include <gtest/gtest.h>

#include "image/Flags.h"
#include "tests/support/KeptGlobals.h"

// The per-output setters take an index from a caller; one outside the twelve
// outputs changes nothing.
TEST(ModelGlobals, AnOutputOutsideTheTwelveChangesNothing) {
    const KeptGlobals kept;
    // Each output gets a distinct link group, so a stray write to any slot shows.
    for (int i = 0; i < 12; ++i) {
        g_nLinkGroup[static_cast<std::size_t>(i)] = i;
        g_bShowCurve[static_cast<std::size_t>(i)] = 0;
    }
    for (const int output : {-1, 12, 1000}) {
        SCOPED_TRACE(output);
        SetLinkGroup(output, 7);
        SetCurveShown(output, 1);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(g_nLinkGroup[static_cast<std::size_t>(i)], i);
            EXPECT_EQ(g_bShowCurve[static_cast<std::size_t>(i)], 0);
        }
    }
    SetLinkGroup(11, 0);
    SetCurveShown(11, 1);
    EXPECT_EQ(g_nLinkGroup[11], 0);
    EXPECT_EQ(g_bShowCurve[11], 1);
    // Output 11 goes back to the pattern set above.
    g_nLinkGroup[11] = 11;
    g_bShowCurve[11] = 0;
}
