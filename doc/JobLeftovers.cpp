#include "doc/JobLeftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "doc/FileDescriptor.h"

namespace {

using Folder = std::unique_ptr<DIR, int (*)(DIR*)>;

// Whether name in folder (a descriptor, or AT_FDCWD for a path) names the
// entry open at fd.
bool Names(int folder, const char* name, int fd) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// Removes the files in the folder open at fd, then the folder, name in
// parent; a folder that holds a folder is not the job's, and stays whole.
void RemoveFolderAt(int fd, int parent, const char* name) {
    const int copy = ::dup(fd);  // the listing's, closed with it
    const Folder list(copy >= 0 ? ::fdopendir(copy) : nullptr, ::closedir);
    if (!list) {
        if (copy >= 0) {
            ::close(copy);
        }
        return;
    }
    std::vector<std::string> files;
    while (const dirent* entry = ::readdir(list.get())) {
        const std::string_view entryName = entry->d_name;
        if (entryName == "." || entryName == "..") {
            continue;
        }
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            S_ISDIR(info.st_mode)) {
            return;
        }
        files.emplace_back(entryName);
    }
    for (const std::string& file : files) {
        ::unlinkat(fd, file.c_str(), 0);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// Removes name from folder when it is an entry of kind of the running user
// that no job holds: the job that made it was killed. Nothing else is
// opened at all (opening a device may act on it), and the name is checked
// again once the entry is held, so one renamed, removed or put in its place
// meanwhile stays.
void RemoveIfAbandoned(int folder, const char* name, JobLeftovers::Kind kind) {
    const bool isFolder = kind == JobLeftovers::Kind::Folder;
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_uid != ::geteuid() ||
        !(isFolder ? S_ISDIR(named.st_mode) : S_ISREG(named.st_mode))) {
        return;
    }
    const FileDescriptor entry(
        ::openat(folder, name,
                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (isFolder ? O_DIRECTORY : 0)));
    if (entry.Get() < 0 || ::flock(entry.Get(), LOCK_EX | LOCK_NB) != 0 ||
        !Names(folder, name, entry.Get())) {
        return;
    }
    if (isFolder) {
        RemoveFolderAt(entry.Get(), folder, name);
    } else {
        ::unlinkat(folder, name, 0);
    }
}

}  // namespace

namespace JobLeftovers {

bool Hold(int fd, const std::string& path) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return errno != EWOULDBLOCK;
    }
    return Names(AT_FDCWD, path.c_str(), fd);
}

void Tidy(const std::string& folder, Kind kind,
          const std::function<bool(std::string_view)>& isOurs) {
    const Folder list(::opendir(folder.c_str()), ::closedir);
    if (!list) {
        return;
    }
    while (const dirent* entry = ::readdir(list.get())) {
        if (isOurs(entry->d_name)) {
            RemoveIfAbandoned(::dirfd(list.get()), entry->d_name, kind);
        }
    }
}

void RemoveHeldFolder(int fd, const std::string& path) {
    RemoveFolderAt(fd, AT_FDCWD, path.c_str());
}

}  // namespace JobLeftovers
