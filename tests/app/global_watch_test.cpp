// The guard of the program-wide values watches those of every layer a test
// program links: this program links them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "tests/support/GlobalWatchList.h"

namespace {

TEST(GlobalWatch, TheProgramWatchesTheValuesOfEveryLayer) {
    const auto& entries = GlobalWatchList::Instance().Entries();
    const auto watched = [&](std::string_view name) {
        return std::ranges::any_of(entries, [&](const auto& e) { return e.name == name; });
    };
    for (const char* name : {"g_bChinese", "g_nFlags", "g_nCurPage", "g_LinkFlags", "g_fontText16",
                             "CEnTabCtrl's look options", "g_pInputPage", "g_pMainView"}) {
        EXPECT_TRUE(watched(name)) << name;
    }
}

}  // namespace
