#include "doc/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "doc/FileDescriptor.h"
#include "doc/PathParts.h"
#include "doc/TemporaryFile.h"

namespace {

// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;

// The file a save at a chosen name replaces, and what it is now (nothing
// for a file yet to be made).
struct SaveTarget {
    std::string path;
    std::optional<struct stat> old;
};

// Whether the kernel, where it guards against planted links, would let this
// process follow the link at path, owned by linkOwner: in a sticky folder
// that everyone may write (such as /tmp), only a link of the follower's own
// or of the folder's owner. The chain is walked here, not by the kernel, so
// its rule is kept here, whether or not the system has it turned on.
bool MayFollow(const std::string& path, uid_t linkOwner) {
    struct stat folder {};
    if (::stat(PathParts::FolderOf(path).c_str(), &folder) != 0) {
        return false;
    }
    const bool guarded = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !guarded || linkOwner == ::geteuid() || linkOwner == folder.st_uid;
}

// Where the chain of symbolic links at path ends: the file a save there
// replaces, so that the links stay links and the file is replaced in its
// own folder. A link to a name that does not exist yet makes that file, as
// the link says. nullopt when the chain loops or cannot be read, holds a
// link the kernel would not follow, or ends in something a save must not
// replace: a folder, a device, a pipe or socket.
std::optional<SaveTarget> SaveTargetOf(std::string path) {
    for (int links = 0; links <= kMaxLinks; ++links) {
        if (path.empty() || path.back() == '/') {
            return std::nullopt;  // no file name
        }
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                return SaveTarget{path, std::nullopt};
            }
            return std::nullopt;
        }
        if (S_ISREG(info.st_mode)) {
            return SaveTarget{path, info};
        }
        if (!S_ISLNK(info.st_mode) || !MayFollow(path, info.st_uid)) {
            return std::nullopt;
        }
        std::error_code error;
        const std::string next = std::filesystem::read_symlink(path, error).string();
        if (error || next.empty()) {
            return std::nullopt;
        }
        // A relative link names a file beside itself.
        path = next.front() == '/' ? next : path.substr(0, PathParts::NameAt(path)) + next;
    }
    return std::nullopt;
}

// Whether this process may write the file at path, as a direct write would
// find: the kernel's own answer for the effective user. So root may write
// any file that is not immutable or on a read-only file system, as it may
// open one to write; anyone else only what the file's mode and ACL give.
bool MayWrite(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Reads into bytes from used on, until it is full or the file ends.
bool ReadInto(int fd, std::vector<std::uint8_t>& bytes, std::size_t& used) {
    while (used < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::size_t maxSize,
                                                       FileReadError& error) {
    error = FileReadError::Unreadable;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    // A file larger than allowed is refused from its size, unread.
    if (static_cast<std::uintmax_t>(info.st_size) > maxSize) {
        error = FileReadError::TooLarge;
        return std::nullopt;
    }
    // Room for the size the file has and one byte more, which tells a file
    // that grew since; it grows up to one byte over the limit, which tells
    // an oversized file from a full one.
    const std::size_t limit = maxSize + 1;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (!ReadInto(file.Get(), bytes, used)) {
            return std::nullopt;
        }
        if (used < bytes.size() || bytes.size() == limit) {
            break;
        }
        bytes.resize(std::min(limit, bytes.size() * 2));
    }
    if (used > maxSize) {
        error = FileReadError::TooLarge;
        return std::nullopt;
    }
    bytes.resize(used);
    error = FileReadError::None;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::size_t maxSize) {
    FileReadError error{};
    return ReadFileBytes(path, maxSize, error);
}

bool ReplaceFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::optional<SaveTarget> target = SaveTargetOf(path);
    if (!target || (target->old && !MayWrite(target->path))) {
        return false;
    }
    TemporaryFile::RemoveAbandoned(target->path);
    TemporaryFile file(target->path, target->old);
    return file.Write(bytes) && file.Commit();
}
