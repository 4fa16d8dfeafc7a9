// Test main of the programs without Qt: GoogleTest with the guard of the
// program-wide values.
#include <gtest/gtest.h>

#include "tests/support/GlobalGuard.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    GlobalGuard::Install();
    return RUN_ALL_TESTS();
}
