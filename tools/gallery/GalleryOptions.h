#pragma once

#include <string>
#include <vector>

// The gallery's command line:
//   gallery [--shot FILE.png]                      the skinned-controls window
//   gallery --page NAME | --dialog NAME [--chinese] [--shot FILE.png]
//   gallery --list | --help
// Qt's own options are taken out by Qt before the words reach Parse.
struct GalleryOptions {
    bool help = false;
    bool list = false;
    std::string kind;  // "page" or "dialog"; empty for the controls window
    std::string name;
    std::string shot;  // empty: no shot, the window stays
    bool chinese = false;
    // What is wrong with the words ("unknown option --x", "--page needs a
    // name"); empty when nothing is.
    std::string error;

    // args: the words after the program name.
    static GalleryOptions Parse(const std::vector<std::string>& args);
    // What --help prints.
    static std::string Usage();
};
