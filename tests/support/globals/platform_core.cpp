// The platform core's program-wide values, and the process's environment
// and working folder, which tests also change.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"
#include "tests/support/GlobalWatchList.h"

// POSIX's process environment list, ended by a null pointer.
extern char** environ;

namespace {

using Environment = std::map<std::string, std::string>;

Environment ReadEnvironment() {
    Environment variables;
    // Stops at the null entry; a null environ gives an empty map.
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        // Splits at the first '=', so "A=b=c" gives the name A and the value "b=c"; entries
        // without '=' are skipped.
        const auto equals = text.find('=');
        if (equals != std::string::npos) {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    return variables;
}

void WriteEnvironment(const Environment& saved) {
    // Names missing from saved are unset first, then every saved name is set with overwrite, so
    // the environment ends equal to saved; failures are printed, not thrown.
    for (const auto& [name, value] : ReadEnvironment()) {
        if (!saved.contains(name) && unsetenv(name.c_str()) != 0) {
            std::fprintf(stderr, "unsetenv %s: %s\n", name.c_str(), std::strerror(errno));
        }
    }
    for (const auto& [name, value] : saved) {
        if (setenv(name.c_str(), value.c_str(), 1) != 0) {
            std::fprintf(stderr, "setenv %s: %s\n", name.c_str(), std::strerror(errno));
        }
    }
}

std::string ReadWorkingFolder() {
    // With a null buffer and size 0, getcwd allocates the path here, and it is released with free
    // below.
    char* path = getcwd(nullptr, 0);
    if (!path) {
        // On failure the value is the error text, so it still compares and prints like a folder.
        return "(getcwd: " + std::string(std::strerror(errno)) + ")";
    }
    std::string folder = path;
    std::free(path);
    return folder;
}

void WriteWorkingFolder(const std::string& folder) {
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "chdir %s: %s\n", folder.c_str(), std::strerror(errno));
    }
}

const GlobalWatchList::Part kPart([](GlobalWatchList& list) {
    list.Watch("g_bChinese", g_bChinese);
    list.WatchHandle("g_pTransferProgress", g_pTransferProgress);
    list.WatchHandle("g_pUpdateProgress", g_pUpdateProgress);
    list.Watch("g_bTransferBusy", g_bTransferBusy);
    // Nothing is installed yet: the ask in use now is the silent default.
    Ask* const silent = &Ask::Current();
    list.Add("the installed Ask", GlobalWatchList::Kind::kHandle,
             WatchAccessors([] { return &Ask::Current(); },
                            [silent](Ask* ask) { Ask::Install(ask == silent ? nullptr : ask); }));
    // The environment compares as a map, so a report lists changed names as +added, -gone or
    // ~changed.
    list.Add("the environment", GlobalWatchList::Kind::kHandle,
             WatchAccessors(ReadEnvironment, WriteEnvironment));
    // Tests that change folder show up here, and the saved folder is entered again with chdir.
    list.Add("the working folder", GlobalWatchList::Kind::kHandle,
             WatchAccessors(ReadWorkingFolder, WriteWorkingFolder));
});

}  // namespace
