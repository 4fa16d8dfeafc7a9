/*
 * Tests the simulator's command-line reader through ReadSimOptions with captured output streams.
 * Help ends with status 0 and the usage on standard output. Every fault option is read into
 * SimOptions. A bad argument ends with status 2 and a reason on standard error. An empty status
 * means the reader found nothing that ends the program.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/simdevice/SimCommandLine.h"
#include "wire/FirmwareSteps.h"

namespace {

struct Reading {
    std::optional<int> status;
    std::string out;
    std::string err;
    SimOptions options;
};

// Runs the reader on args alone, with no program name in front, and keeps its status, both streams
// and the options it filled.
Reading Read(std::vector<const char*> args) {
    Reading run;
    std::ostringstream out;
    std::ostringstream err;
    run.status = ReadSimOptions(args, run.options, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace

// --help and -h print the usage to standard output and end the program
// with status 0, wherever they stand and whatever comes after them.
TEST(SimCommandLine, HelpPrintsTheUsageAndEnds) {
    for (const std::vector<const char*>& args :
         {std::vector<const char*>{"--help"}, {"-h"}, {"--port", "0", "--help", "--bogus"}}) {
        const Reading run = Read(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, SimUsage());
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
    // Each fault option must appear somewhere in the usage text.
    for (const char* option :
         {"--unasked", "--duplicate", "--other-reply", "--truncate", "--other-slot",
          "--stray-every", "--fw-lose", "--fw-cut", "--fw-duplicate", "--fw-stray"}) {
        EXPECT_NE(SimUsage().find(option), std::string::npos) << option;
    }
}

TEST(SimCommandLine, TheFaultOptionsAreRead) {
    const Reading run =
        Read({"--port",      "8899",   "--seed",        "7",   "--unasked",      "0.25",
              "--duplicate", "1",      "--other-reply", "0.5", "--truncate",     "3",
              "--fw-lose",   "0x38:2", "--fw-cut",      "57",  "--fw-duplicate", "0x38:-1",
              "--fw-stray",  "0x39",   "--other-slot",  "3",   "--stray-every",  "200"});
    ASSERT_FALSE(run.status) << run.err;
    const SimOptions& o = run.options;
    EXPECT_EQ(o.port, 8899);
    EXPECT_EQ(o.faults.seed, 7u);
    // Exact comparison of doubles holds here, because 0.25, 0.5 and 1 are exactly representable.
    EXPECT_EQ(o.faults.unasked, 0.25);
    EXPECT_EQ(o.faults.duplicate, 1.0);
    EXPECT_EQ(o.faults.otherReply, 0.5);
    EXPECT_EQ(o.faults.truncate, 3);
    EXPECT_EQ(o.faults.otherSlot, 3);
    EXPECT_EQ(o.faults.strayEvery, std::chrono::milliseconds(200));
    // Four step faults are kept in command-line order. "0x38:2" names the step and a count, a step
    // given alone takes a count of 1, and decimal 57 names the same step as 0x39.
    ASSERT_EQ(o.stepFaults.size(), 4u);
    const SimOptions::StepFault expected[] = {{HEXData, SimFirmwareFault::Lose, 2},
                                              {HEXEnd, SimFirmwareFault::Cut, 1},
                                              {HEXData, SimFirmwareFault::Duplicate, -1},
                                              {HEXEnd, SimFirmwareFault::Stray, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(o.stepFaults[i].step, expected[i].step) << i;
        EXPECT_EQ(o.stepFaults[i].kind, expected[i].kind) << i;
        EXPECT_EQ(o.stepFaults[i].times, expected[i].times) << i;
    }
}

// A wrong command line ends the program with status 2, saying why before the
// usage on standard error.
TEST(SimCommandLine, AWrongArgumentIsRefused) {
    // Each case pairs a bad command line with the reason the reader must print: a missing value,
    // an unknown name, or a value out of range, such as slot 7, a count of 0 or a step of 0x40.
    const struct {
        std::vector<const char*> args;
        const char* why;
    } cases[] = {
        {{"--port"}, "an option lacks its value"}, {{"--bogus", "1"}, "unknown option"},
        {{"--unasked", "2"}, "invalid value"},     {{"--truncate", "-1"}, "invalid value"},
        {{"--fw-lose", "0x40"}, "invalid value"},  {{"--fw-cut", "0x38:0"}, "invalid value"},
        {{"--other-slot", "7"}, "invalid value"},  {{"--stray-every", "x"}, "invalid value"},
    };
    for (const auto& c : cases) {
        const Reading run = Read(c.args);
        EXPECT_EQ(run.status, 2) << c.why;
        // The whole standard-error text is fixed: the prefix, the reason, a newline, then the full
        // usage.
        EXPECT_EQ(run.err, std::string("simdevice: ") + c.why + "\n" + SimUsage());
        EXPECT_TRUE(run.out.empty());
    }
}
