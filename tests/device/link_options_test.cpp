#include "device/LinkOptions.h"

#include <gtest/gtest.h>

TEST(LinkOptions, CommandLineOverridesAndKeepsOtherWords) {
    LinkOptions o;
    std::string error;
    auto rest = o.ApplyArguments({"-x", "--device-address", "127.0.0.1", "--device-port=9000",
                                  "--serial-port", "/dev/pts/3", "/RegServer"},
                                 error);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(o.DeviceAddress(), "127.0.0.1");
    EXPECT_EQ(o.DevicePort(), 9000);
    EXPECT_EQ(o.serialPort, "/dev/pts/3");
    EXPECT_EQ(rest, (std::vector<std::string>{"-x", "/RegServer"}));
}

TEST(LinkOptions, BadValuesAreReportedAndLeaveTheOption) {
    const std::vector<std::vector<std::string>> cases = {{"--device-port", "0"},
                                                         {"--device-port", "70000"},
                                                         {"--device-port", "12ab"},
                                                         {"--device-address"}};
    for (const auto& args : cases) {
        LinkOptions o;
        std::string error;
        o.ApplyArguments(args, error);
        EXPECT_FALSE(error.empty()) << args[0];
        EXPECT_EQ(o.DevicePort(), 8899);
    }
}

TEST(LinkOptions, EnvironmentOverrides) {
    setenv("VELTRO_DEVICE_ADDRESS", "127.0.0.2", 1);
    setenv("VELTRO_DEVICE_PORT", "18899", 1);
    LinkOptions o;
    o.ApplyEnvironment();
    unsetenv("VELTRO_DEVICE_ADDRESS");
    unsetenv("VELTRO_DEVICE_PORT");
    EXPECT_EQ(o.DeviceAddress(), "127.0.0.2");
    EXPECT_EQ(o.DevicePort(), 18899);
}

// A module reset brings back what start-up chose, the command line's choice
// included, never the built-in address.
TEST(LinkOptions, TheStartUpEndpointComesBackAfterAUserChange) {
    LinkOptions o;
    std::string error;
    o.ApplyArguments({"--device-address", "127.0.0.3", "--device-port", "9100"}, error);
    o.SetDeviceEndpoint("127.0.0.4", 9200);
    EXPECT_EQ(o.DeviceAddress(), "127.0.0.4");
    EXPECT_EQ(o.DevicePort(), 9200);
    EXPECT_EQ(o.StartEndpoint().address, "127.0.0.3");
    o.RestoreStartEndpoint();
    EXPECT_EQ(o.DeviceAddress(), "127.0.0.3");
    EXPECT_EQ(o.DevicePort(), 9100);
}
