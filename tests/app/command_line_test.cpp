#include <gtest/gtest.h>

#include <sys/wait.h>

#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "device/LinkOptions.h"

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
    EXPECT_TRUE(CommandLine::Parse({"--help-path"}).helpPath);
    EXPECT_FALSE(CommandLine::Parse({"--help-path"}).help);
}

// Every option the program and its links take, and every variable.
const char* const kHelpWords[] = {
    "--help",
    "-h",
    "--version",
    "--help-path",
    "--first-paint-exit",
    "--device-address",
    "--device-port",
    "--serial-port",
    "--lock-dir",
    "RegServer",
    "UnregServer",
    "VELTRO_DEVICE_ADDRESS",
    "VELTRO_DEVICE_PORT",
    "VELTRO_SERIAL_PORT",
    "VELTRO_LOCK_DIR",
    "VELTRO_CONFIG_DIR",
};

TEST(CommandLine, HelpListsEveryOptionAndVariable) {
    EXPECT_TRUE(CommandLine::Parse({"--help"}).help);
    EXPECT_TRUE(CommandLine::Parse({"--device-port", "1", "-h"}).help);
    EXPECT_FALSE(CommandLine::Parse({"--version", "--first-paint-exit", "-x"}).help);

    const std::string usage = CommandLine::Usage();
    for (const char* word : kHelpWords) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
    // The link options it lists are the ones the links take.
    for (const char* name : {"--device-address", "--device-port", "--serial-port", "--lock-dir"}) {
        LinkOptions options;
        std::string error;
        EXPECT_TRUE(options.ApplyArguments({name, "1"}, error).empty()) << name;
        EXPECT_TRUE(error.empty()) << name;
    }
}

// The words the program says it does not know: none of its own, and the
// RegServer forms only where they would end the line.
TEST(CommandLine, UnknownWordsAreTheOnesNoOptionOfTheProgramTakes) {
    using Words = std::vector<std::string>;
    struct Case {
        Words args;
        Words unknown;
    };
    const Case cases[] = {
        {{"--bogus"}, {"--bogus"}},
        {{"--help", "-h", "--version", "--help-path", "--first-paint-exit"}, {}},
        {{"-x", "--first-paint-exit", "file.vlt"}, {"-x", "file.vlt"}},
        {{"/RegServer", "-unregserver"}, {}},
        {{"--helpme", "-help", "--Help"}, {"--helpme", "-help", "--Help"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLine::UnknownWords(c.args), c.unknown) << testing::PrintToString(c.args);
    }
}

#ifdef VELTRO_PROGRAM
namespace {

struct Ran {
    int status = -1;
    std::string output;
};

// Runs a shell command line and collects what it writes to standard output.
Ran RunShell(const std::string& command) {
    Ran ran;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start: " << command;
        return ran;
    }
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        ran.output.append(buffer, n);
    }
    ran.status = ::pclose(pipe);
    return ran;
}

}  // namespace

// The program itself, with no display and no Qt platform named: the help
// comes out and it ends at once, opening no window.
TEST(CommandLine, TheProgramPrintsItsHelpWithoutADisplay) {
    for (const char* option : {"--help", "-h"}) {
        const std::string command =
            std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") + VELTRO_PROGRAM +
            "' " + option + " 2>&1";
        const auto [status, output] = RunShell(command);
        ASSERT_TRUE(WIFEXITED(status)) << option;
        EXPECT_EQ(WEXITSTATUS(status), 0) << option << ": " << output;
        EXPECT_EQ(output, CommandLine::Usage()) << option;
    }
}

// An option the program does not know is named on standard error, and the
// program starts all the same; the links' options with their values and
// Qt's own are not named. It looks for its device on loopback only.
TEST(CommandLine, TheProgramSaysWhichOptionItDoesNotKnowAndStarts) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string dir = folder.path().toStdString();
    const std::string errors = dir + "/stderr";
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM VELTRO_CONFIG_DIR='" + dir +
        "' VELTRO_LOCK_DIR='" + dir + "' VELTRO_DEVICE_ADDRESS=127.0.0.1 '" + VELTRO_PROGRAM +
        "' --bogus -platform offscreen --device-port 9 --first-paint-exit 2>'" + errors + "'";
    const auto [status, output] = RunShell(command);
    std::ifstream file(errors);
    const std::string said((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_NE(output.find("first paint"), std::string::npos) << output << said;
    EXPECT_NE(said.find("veltro: unknown option --bogus"), std::string::npos) << said;
    for (const char* known :
         {"-platform", "offscreen", "--device-port", "9", "--first-paint-exit"}) {
        EXPECT_EQ(said.find(std::string("unknown option ") + known), std::string::npos) << said;
    }
}
#endif
