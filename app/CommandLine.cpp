/*
 * Reads the program's own command-line words. The flags are matched exactly, word by word. The
 * register switches are searched for in the whole line, joined with single spaces. UnknownWords
 * runs Parse on each word alone to find the words that no flag matches. Usage builds the help text
 * and puts the link options' usage in the middle of it.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "device/LinkOptions.h"

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The size check comes first, so std::equal never reads past b. Each char goes to tolower as
    // unsigned char, because a negative value is out of its range.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A switch counts only when the whole rest of the line after one of its "-"
// or "/" is the switch's name.
CommandLine::Server FindServerSwitch(const std::string& line) {
    // Every '-' or '/' in the line is tried in turn. For "x /regserver" the rest after '/' is
    // "regserver", which gives Register. "-RegServer more" fails, because the rest also holds "
    // more".
    for (std::size_t at = line.find_first_of("-/"); at != std::string::npos;
         at = line.find_first_of("-/", at + 1)) {
        const std::string_view rest = std::string_view(line).substr(at + 1);
        if (EqualsNoCase(rest, "UnregServer")) {
            return CommandLine::Server::Unregister;
        }
        if (EqualsNoCase(rest, "RegServer")) {
            return CommandLine::Server::Register;
        }
    }
    return CommandLine::Server::None;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine result;
    std::string line;
    for (const std::string& arg : args) {
        // The words are joined with one space, so a switch is found only when it is the last word.
        line += (line.empty() ? "" : " ") + arg;
        // Each flag latches: once a word sets it, later words cannot clear it, and repeating a
        // word changes nothing.
        result.help = result.help || arg == "--help" || arg == "-h";
        result.version = result.version || arg == "--version";
        result.helpPath = result.helpPath || arg == "--help-path";
        result.firstPaintExit = result.firstPaintExit || arg == "--first-paint-exit";
    }
    result.server = FindServerSwitch(line);
    return result;
}

std::vector<std::string> CommandLine::UnknownWords(const std::vector<std::string>& args) {
    std::vector<std::string> unknown;
    for (const std::string& arg : args) {
        // A single word forms a whole line, so "-RegServer" alone is recognised here and is not
        // reported as unknown.
        const CommandLine own = Parse({arg});
        if (!own.help && !own.version && !own.helpPath && !own.firstPaintExit &&
            own.server == Server::None) {
            unknown.push_back(arg);
        }
    }
    return unknown;
}

std::string CommandLine::Usage() {
    // Adding LinkOptions::Usage() makes the rest std::string concatenation. The link options'
    // lines therefore come between --help-path and --first-paint-exit.
    return "Usage: veltro [OPTION]...\n"
           "Tunes the signal processor over USB, its Wi-Fi module (TCP) or a serial port.\n"
           "\n"
           "Options (in brackets the environment variable that sets the same; the command\n"
           "line wins):\n"
           "  -h, --help                print this help and exit\n"
           "  --version                 print the version and exit\n"
           "  --help-path               print the help files the program opens (English,\n"
           "                            then Chinese) and exit; 1 when one is missing\n" +
           LinkOptions::Usage() +
           "  --first-paint-exit        end after the main window's first paint, printing\n"
           "                            how long it took, the memory in use and the\n"
           "                            widgets made (and how many of them are shown)\n"
           "  -RegServer, -UnregServer  (or /RegServer, /UnregServer) accepted; nothing is\n"
           "                            registered on this system\n"
           "An option with a value may also be written --name=value. Qt's own options\n"
           "(such as -platform NAME) are passed on to Qt.\n"
           "\n"
           "Environment:\n"
           "  VELTRO_CONFIG_DIR         folder of the settings file veltro.ini\n"
           "                            (default ~/.config/veltro)\n";
}
