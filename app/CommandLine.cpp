#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A switch counts only when the whole rest of the line after one of its "-"
// or "/" is the switch's name.
CommandLine::Server FindServerSwitch(const std::string& line) {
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
        line += (line.empty() ? "" : " ") + arg;
        result.version = result.version || arg == "--version";
        result.firstPaintExit = result.firstPaintExit || arg == "--first-paint-exit";
    }
    result.server = FindServerSwitch(line);
    return result;
}
