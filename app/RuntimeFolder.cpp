/*
 * Makes or checks the private runtime folder and, when XDG_RUNTIME_DIR is unset or empty, points
 * the variable at it. PrivateRuntimeFolder does the file-system work and says why it failed.
 * SetRuntimeFolderWhenUnset picks the temp folder and user name, drops the error text, and sets
 * the variable only when a folder was had.
 */
#include "app/RuntimeFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr mode_t kOwnerOnly = 0700;

std::string Why(const std::string& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

}  // namespace

std::string PrivateRuntimeFolder(const std::string& tempDir, const std::string& user, unsigned uid,
                                 std::string& error) {
    const std::string path = tempDir + "/runtime-" + user;
    // An existing entry is not an error here: it goes on to the checks below, which refuse a link
    // or a folder of another user.
    if (::mkdir(path.c_str(), kOwnerOnly) != 0 && errno != EEXIST) {
        error = Why(path, "cannot be made");
        return {};
    }
    // Checked and narrowed through one descriptor: a link put in its place
    // is refused, not followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = Why(path, "is not a folder of its own");
        return {};
    }
    struct stat info {};
    std::string result = path;
    if (::fstat(fd, &info) != 0) {
        error = Why(path, "cannot be read");
        result.clear();
    } else if (info.st_uid != uid) {
        error = path + ": belongs to another user";
        result.clear();
    } else if ((info.st_mode & 0777) != kOwnerOnly && ::fchmod(fd, kOwnerOnly) != 0) {
        error = Why(path, "cannot be closed to other users");
        result.clear();
    }
    ::close(fd);
    return result;
}

bool SetRuntimeFolderWhenUnset() {
    if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set && *set) {
        return true;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string tempDir = tmp && *tmp ? tmp : "/tmp";
    // Trailing slashes are trimmed so that the path has one separator, but a lone "/" is kept:
    // "/var/tmp//" gives "/var/tmp/runtime-<user>".
    while (tempDir.size() > 1 && tempDir.back() == '/') {
        tempDir.pop_back();
    }
    const uid_t uid = ::geteuid();
    const passwd* entry = ::getpwuid(uid);
    // Without a password entry or name, the numeric id names the folder, as runtime-1000 for uid
    // 1000.
    const std::string user =
        entry && entry->pw_name && *entry->pw_name ? entry->pw_name : std::to_string(uid);
    std::string error;
    const std::string folder = PrivateRuntimeFolder(tempDir, user, uid, error);
    if (folder.empty()) {
        return false;
    }
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    return true;
}
