// The guard of the program-wide values watches those of the layers a test
// program links, and names no other: this program links the images and the
// platform core.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "tests/support/GlobalWatchList.h"

namespace {

TEST(GlobalWatch, TheProgramWatchesTheValuesOfItsLayersAlone) {
    const auto& entries = GlobalWatchList::Instance().Entries();
    const auto watched = [&](std::string_view name) {
        return std::ranges::any_of(entries, [&](const auto& e) { return e.name == name; });
    };
    struct Case {
        const char* name;
        bool linked;
    };
    for (const Case& c :
         {Case{"g_bChinese", true}, Case{"g_nFlags", true}, Case{"g_LiveImage", true},
          Case{"g_nCurPage", false}, Case{"g_LinkFlags", false}, Case{"g_fontText16", false}}) {
        EXPECT_EQ(watched(c.name), c.linked) << c.name;
    }
}

}  // namespace
