/*
 * Reads the link target of /proc/self/exe and returns its folder, or "" when it cannot be read or
 * is not absolute.
 */
#include "app/ProgramFolder.h"

#include <filesystem>
#include <system_error>

std::string ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.is_absolute()) {
        return {};
    }
    return program.parent_path().string();
}
