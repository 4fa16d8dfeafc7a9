#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "device/ReachabilityProbe.h"
#include "device/SystemReachabilityProbe.h"
#include "link_fixture.h"

namespace {

// Documentation addresses stand in for the module's network.
TEST(Reachability, TheBitsTheMaskKeepsMustAgree) {
    struct Case {
        const char* mask;
        const char* adapter;
        int same;
    };
    const char* device = "203.0.113.9";
    for (const Case& c : {
             Case{"255.255.255.0", "203.0.113.77", 1},
             Case{"255.255.255.0", "203.0.114.9", 0},  // third octet differs
             Case{"255.255.0.0", "203.0.200.1", 1},    // only two octets count
             Case{"255.255.0.0", "203.1.113.9", 0},
             Case{"0.0.0.0", "203.0.113.9", 0},  // a zero mask never matches
             Case{"255.255.255.128", "203.0.113.100", 1},
             Case{"255.255.255.128", "203.0.113.200", 0},  // other half of the octet
             Case{"255.255.254.0", "203.0.115.1", 0},
             Case{"255.255.255.0", "not an address", 0},
         }) {
        EXPECT_EQ(IsSameSubnet(c.mask, c.adapter, device), c.same) << c.mask << " " << c.adapter;
    }
}

TEST(Reachability, OnlyDottedIpv4AddressesAreProbed) {
    EXPECT_TRUE(IsIpv4Address("127.0.0.1"));
    for (const char* bad :
         {"", "-c", "127.0.0.1 -f", "127.0.0", "256.0.0.1", "localhost", "127.0.0.1;true"}) {
        EXPECT_FALSE(IsIpv4Address(bad)) << bad;
    }
    SystemReachabilityProbe anything("true");
    EXPECT_TRUE(anything.PingDevice("127.0.0.1", 1s, {}));
    EXPECT_FALSE(anything.PingDevice("-c", 1s, {})) << "never run for a bad address";
    EXPECT_TRUE(SystemReachabilityProbe().IsOnDeviceSubnet("127.0.0.1")) << "the loopback adapter";
}

class PingCommand : public ::testing::Test {
protected:
    // An executable script in the test's folder.
    std::string Script(const std::string& name, const std::string& body) {
        const std::string path = dir.path + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0700);
        return path;
    }
    TempFolder dir;
};

// The command gets its arguments as a vector (no shell), and its exit
// status is the answer.
TEST_F(PingCommand, RunsWithOneCountAndTheLimitInSeconds) {
    const std::string args = dir.path + "/args";
    SystemReachabilityProbe recording(Script("ping", "printf '%s|' \"$@\" > '" + args + "'"));
    EXPECT_TRUE(recording.PingDevice("127.0.0.1", 3000ms, {}));
    std::string line;
    std::getline(std::ifstream(args), line);
    EXPECT_EQ(line, "-n|-c|1|-W|3|127.0.0.1|");
    EXPECT_FALSE(
        SystemReachabilityProbe(Script("no-reply", "exit 1")).PingDevice("127.0.0.1", 1s, {}));
    EXPECT_FALSE(SystemReachabilityProbe("no-such-command-here").PingDevice("127.0.0.1", 1s, {}));
}

// A ping still running at its limit, or when abandoned, is killed and
// counts as no answer.
TEST_F(PingCommand, AHangingPingIsKilled) {
    SystemReachabilityProbe hanging(Script("hang", "exec sleep 30"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(hanging.PingDevice("127.0.0.1", 50ms, {}));
    int asked = 0;
    EXPECT_FALSE(hanging.PingDevice("127.0.0.1", 30s, [&] { return ++asked > 3; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

}  // namespace
