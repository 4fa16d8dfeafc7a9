#pragma once

#include <string>
#include <vector>

// What the program's own words on the command line ask for. The link options
// are LinkOptions'.
struct CommandLine {
    enum class Server { None, Register, Unregister };

    // "RegServer" or "UnregServer" after "-" or "/" (any case), ending the
    // command line. This system registers nothing; the program says so and ends.
    Server server = Server::None;
    // --help or -h: print the options and end.
    bool help = false;
    // --version: print the version and end.
    bool version = false;
    // --help-path: print where the help command finds its files and end.
    bool helpPath = false;
    // --first-paint-exit: end after the main window's first paint, reporting
    // the time it took and the memory in use (for the start-up benchmark).
    bool firstPaintExit = false;

    // args: the words after the program name.
    static CommandLine Parse(const std::vector<std::string>& args);
    // The words of args that are none of the program's own above, in their
    // order: what is left once the links and Qt have taken theirs.
    static std::vector<std::string> UnknownWords(const std::vector<std::string>& args);
    // What --help prints: every option of the program and of its links, and
    // the environment variables.
    static std::string Usage();
};
