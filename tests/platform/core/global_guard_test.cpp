// The guard of the program-wide values: a test that leaves one changed fails,
// naming it and how it changed, and the value is put back; KeptGlobals puts
// back the program's state but not a handle.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/core/Ask.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "tests/support/GlobalGuard.h"
#include "tests/support/KeptGlobals.h"

namespace {

// Gives the running test's info to the guard, whose start and end hooks are called directly in
// these tests.
const ::testing::TestInfo& ThisTest() {
    return *::testing::UnitTest::GetInstance()->current_test_info();
}

std::string WorkingFolder() {
    char buffer[4096];
    // If the path does not fit in the 4096-byte buffer, getcwd fails and the folder reads as an
    // empty string.
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

TEST(GlobalGuard, AValueLeftChangedFailsTheTestByNameAndIsPutBack) {
    const std::string folder = WorkingFolder();
    Ask* const ask = &Ask::Current();
    ScriptedAsk* left = nullptr;
    struct Case {
        const char* report;
        std::function<void()> change;
        std::function<bool()> back;
    };
    // Each case holds the text the guard's failure must contain, a change made between start and
    // end, and a check that the value was put back afterwards.
    const Case cases[] = {
        {"g_bChinese: 1 (was 0)", [] { g_bChinese = 1; }, [] { return g_bChinese == 0; }},
        {"the environment: +VELTRO_GUARD_TEST", [] { setenv("VELTRO_GUARD_TEST", "1", 1); },
         [] { return std::getenv("VELTRO_GUARD_TEST") == nullptr; }},
        {"the working folder: \"/\"", [] { ASSERT_EQ(chdir("/"), 0); },
         [&] { return WorkingFolder() == folder; }},
        // An ask that ended without putting the one before it back.
        {"the installed Ask", [&] { left = new ScriptedAsk; },
         [&] { return &Ask::Current() == ask; }},
    };
    // One guard serves every round. Each round starts it again, so it saves the state the previous
    // round restored.
    GlobalGuard guard;
    for (const Case& c : cases) {
        guard.OnTestStart(ThisTest());
        c.change();
        // EXPECT_NONFATAL_FAILURE catches the guard's failure so that this test does not fail. It
        // then checks that the message contains the case's report text.
        EXPECT_NONFATAL_FAILURE(guard.OnTestEnd(ThisTest()), c.report);
        EXPECT_TRUE(c.back()) << c.report;
    }
    // The ask created by the last case is freed only after all rounds have run.
    delete left;

    // Changed and put back within the test: nothing to report.
    ::testing::TestPartResultArray reported;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &reported);
        guard.OnTestStart(ThisTest());
        g_bChinese = 1;
        g_bChinese = 0;
        guard.OnTestEnd(ThisTest());
    }
    // The intercepting reporter collects any failure the guard raises. Zero failures means a value
    // written but equal to its saved value at the end is not reported.
    EXPECT_EQ(reported.size(), 0);
}

TEST(GlobalGuard, KeptGlobalsPutBackTheStateButNoHandle) {
    ScriptedAsk* ask = nullptr;
    {
        // When this scope ends, g_bChinese is back to 0 but Ask::Current still points at the new
        // ScriptedAsk.
        KeptGlobals kept;
        g_bChinese = 1;
        ask = new ScriptedAsk;
    }
    EXPECT_EQ(g_bChinese, 0);
    EXPECT_EQ(&Ask::Current(), ask) << "a handle is put back by what set it";
    delete ask;
}

TEST(GlobalGuard, ADifferenceNamesTheFirstElementsThatDifferAndCountsTheRest) {
    std::array<std::atomic<int>, 8> flags{};
    std::array<int, 3> plain{};
    struct Record {
        int a;
        int b;
    } record{1, 2};
    // Save takes a snapshot of each watched object. Difference then describes what changed since
    // that snapshot, and Restore writes the snapshot back.
    const auto watchedFlags = WatchObject(flags);
    const auto watchedPlain = WatchObject(plain);
    const auto watchedRecord = WatchObject(record);
    const auto savedFlags = watchedFlags->Save();
    const auto savedPlain = watchedPlain->Save();
    const auto savedRecord = watchedRecord->Save();
    // Six elements change (indices 1 to 3 and 5 to 7). Difference names the first four and counts
    // the remaining two as "and 2 more".
    for (int i : {1, 2, 3, 5, 6, 7}) {
        flags[static_cast<std::size_t>(i)] = i;
    }
    plain[1] = 4;
    record.b = 3;
    EXPECT_EQ(savedFlags->Difference(),
              "[1] 1 (was 0), [2] 2 (was 0), [3] 3 (was 0), [5] 5 (was 0) and 2 more");
    EXPECT_EQ(savedPlain->Difference(), "[1] 4 (was 0)");
    // The record is a struct rather than an array, so its difference is only "changed" and names
    // no field.
    EXPECT_EQ(savedRecord->Difference(), "changed");
    savedFlags->Restore();
    savedPlain->Restore();
    savedRecord->Restore();
    EXPECT_EQ(savedFlags->Difference(), "");
    EXPECT_EQ(savedPlain->Difference(), "");
    // The record's restore is shown by b being 2 again.
    EXPECT_EQ(record.b, 2);
}

}  // namespace
