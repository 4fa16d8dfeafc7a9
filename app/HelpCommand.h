#pragma once

#include <functional>
#include <string>
#include <string_view>

// The help files: beside the program in the build folder; once installed,
// in the program's data folder (share/veltro beside bin/, the relative path
// the build sets).
inline constexpr std::string_view kHelpFileEn = "EN_Help.html";
inline constexpr std::string_view kHelpFileCh = "CH_Help.html";

// The help file name in the first of programDir and its installed help
// folder that holds it, and in programDir when neither does; "" when
// programDir is not an absolute path (nothing is looked for in the current
// directory).
std::string FindHelpFile(const std::string& programDir, std::string_view name);
// The help file of a language for the program's folder (g_szProgramDir).
std::string HelpFilePath(int chinese);

// Opens a local file in the desktop's viewer for it: false when that could
// not be started.
using HelpOpener = std::function<bool(const std::string& path)>;
bool OpenWithDesktop(const std::string& path);

// The view's help command: opens the help file of the interface language
// with opener (1). A missing file shows "Not find help file!", a file the
// opener fails on a box that says it could not be opened and names its path;
// either box has the caption "Help" and one Quit button (each in the
// interface language), and the command returns 0.
int OpenHelpFile(const HelpOpener& opener = OpenWithDesktop);
