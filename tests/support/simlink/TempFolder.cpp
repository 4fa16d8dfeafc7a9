/*
 * Creates a private folder through mkdtemp, with /tmp as the base when the system reports none.
 */
#include "tests/support/simlink/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

TempFolder::TempFolder() {
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    if (error || base.empty()) {
        base = "/tmp";
    }
    std::string pattern = base + "/veltro-XXXXXX";
    path = ::mkdtemp(pattern.data()) ? pattern : base;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Only a folder made by mkdtemp carries the pattern, so a failed make never deletes the shared
    // base.
    if (path.find("/veltro-") != std::string::npos) {
        std::filesystem::remove_all(path, ignored);
    }
}
