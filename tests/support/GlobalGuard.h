#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "tests/support/GlobalSnapshot.h"

// A test must leave every program-wide value as it found it, so that it
// passes alone, in any order and in any subset. Around each test (and each
// suite's set-up and tear-down) this compares the watched values
// (GlobalWatchList) with their copies from before: a value left changed
// fails the test, naming the value, and is put back at once, so that the
// next test does not pay for it and one leak is reported once.
class GlobalGuard : public ::testing::EmptyTestEventListener {
public:
    // Appends the guard to the program's listeners; call after
    // InitGoogleTest, so that it reports before the result printer.
    static void Install();

    void OnTestSuiteStart(const ::testing::TestSuite&) override { m_suite.emplace(); }
    void OnTestStart(const ::testing::TestInfo&) override { m_test.emplace(); }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        Check(m_test, "the test", test.file(), test.line());
    }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
        const ::testing::TestInfo* first = suite.GetTestInfo(0);
        Check(m_suite, "the suite's set-up or tear-down", first ? first->file() : __FILE__,
              first ? first->line() : __LINE__);
    }

private:
    // Fails the test, or the suite, at file and line when a value differs
    // from its copy in before, and puts every value back.
    static void Check(std::optional<GlobalSnapshot>& before, std::string_view who, const char* file,
                      int line);

    std::optional<GlobalSnapshot> m_suite;
    std::optional<GlobalSnapshot> m_test;
};
