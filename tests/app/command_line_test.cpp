#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLine, ServerSwitchesEndTheLine) {
    using S = CommandLine::Server;
    struct Case {
        std::vector<std::string> args;
        S server;
    };
    const Case cases[] = {
        {{"/RegServer"}, S::Register},
        {{"-regserver"}, S::Register},
        {{"--device-port", "9000", "/UNREGSERVER"}, S::Unregister},
        {{"--RegServer"}, S::Register},
        {{"/RegServer", "now"}, S::None},
        {{"RegServer"}, S::None},
        {{"/Reg", "Server"}, S::None},
        {{"x/unregserver"}, S::Unregister},
        {{}, S::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLine::Parse(c.args).server, c.server) << testing::PrintToString(c.args);
    }
}

TEST(CommandLine, OwnOptions) {
    const CommandLine line = CommandLine::Parse({"--first-paint-exit", "--device-port", "1"});
    EXPECT_TRUE(line.firstPaintExit);
    EXPECT_FALSE(line.version);
    EXPECT_TRUE(CommandLine::Parse({"--version"}).version);
}
