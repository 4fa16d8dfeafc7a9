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

// How an open ended: true when the viewer took the file.
using HelpOpenDone = std::function<void(bool opened)>;
// Opens a local file in the desktop's viewer for it and calls done once the
// outcome is known (at once, or later from the event loop).
using HelpOpener = std::function<void(const std::string& path, HelpOpenDone done)>;
// The desktop's opener, xdg-open, in a process of its own: done(false) when
// it cannot be started or ends with a failure, done(true) when it ends well;
// the GUI waits for neither. Its output goes to no terminal: the last line it
// wrote to its error output is printed, as one line, when it failed. A viewer
// it started keeps running after the program ends.
void OpenWithDesktop(const std::string& path, HelpOpenDone done);

// The view's help command: opens the help file of the interface language
// with opener. A missing file shows "Not find help file!" at once, a file the
// opener reports as not opened a box that says it could not be opened and
// names its path, when that is known; either box has the caption "Help" and
// one Quit button (each in the interface language). Returns 1 when the file
// was handed to the opener, else 0.
int OpenHelpFile(const HelpOpener& opener = OpenWithDesktop);
