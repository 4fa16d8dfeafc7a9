/*
 * Hooks the guard into gtest, which owns the listener once it is appended. At each test or suite
 * end the guard reports the watched values left changed, puts them back and drops the snapshot.
 */
#include "tests/support/GlobalGuard.h"

#include <string>

void GlobalGuard::Install() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalGuard);
}

void GlobalGuard::Check(std::optional<GlobalSnapshot>& before, std::string_view who,
                        const char* file, int line) {
    if (!before) {
        return;
    }
    const auto changes = before->Changes();
    if (!changes.empty()) {
        std::string list;
        for (const std::string& change : changes) {
            list += "\n  " + change;
        }
        ADD_FAILURE_AT(file, line)
            << who << " left program-wide values changed (now put back):" << list;
        before->Restore();
    }
    // The snapshot is cleared even when nothing changed, so an end with no matching start checks
    // nothing.
    before.reset();
}
