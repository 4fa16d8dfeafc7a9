/*
 * Turns the gallery's words into a GalleryOptions and supplies the help text; Parse walks the
 * words once, keeping only the first error but still reading the rest, so later flags are set even
 * after a bad word.
 */
#include "tools/gallery/GalleryOptions.h"

GalleryOptions GalleryOptions::Parse(const std::vector<std::string>& args) {
    GalleryOptions options;
    // A later error never replaces the first one.
    const auto fail = [&](std::string error) {
        if (options.error.empty()) {
            options.error = std::move(error);
        }
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A flag that needs a value but is the last word is an error and reads nothing; otherwise
        // the next word is taken whatever it is, so "--page --list" names a page "--list".
        const bool takesValue = arg == "--page" || arg == "--dialog" || arg == "--shot";
        if (takesValue && i + 1 >= args.size()) {
            fail(arg + (arg == "--shot" ? " needs a file name" : " needs a name"));
        } else if (arg == "--page" || arg == "--dialog") {
            // substr(2) drops the leading dashes, giving "page" or "dialog"; a second --page or
            // --dialog replaces the first.
            options.kind = arg.substr(2);
            options.name = args[++i];
        } else if (arg == "--shot") {
            options.shot = args[++i];
        } else if (arg == "--chinese") {
            options.chinese = true;
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            fail("unknown option " + arg);
        }
    }
    return options;
}

std::string GalleryOptions::Usage() {
    return "Usage: gallery [--shot FILE.png]\n"
           "       gallery --page NAME | --dialog NAME [--chinese] [--shot FILE.png]\n"
           "       gallery --list | --help\n"
           "Shows the program's skinned controls in each of their states, or one page or\n"
           "dialog of the program alone.\n"
           "\n"
           "  --page NAME, --dialog NAME  show that page or dialog (--list names them)\n"
           "  --chinese                   in Chinese (default English)\n"
           "  --shot FILE.png             save the window once painted, say what was\n"
           "                              saved, and exit\n"
           "  --list                      print the pages and dialogs, one a line\n"
           "  -h, --help                  print this help and exit\n"
           "Qt's own options (such as -platform offscreen) are passed on to Qt.\n";
}
