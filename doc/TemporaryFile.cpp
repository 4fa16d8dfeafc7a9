#include "doc/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <string_view>

namespace {

// The longest file name the usual file systems take, and the room the
// temporary's ".<pid>.<n>.tmp" needs at most.
constexpr std::size_t kNameMax = 255;
constexpr std::size_t kSuffixRoom = 40;
constexpr std::string_view kSuffix = ".tmp";

// Where the last part of path starts.
std::size_t NameAt(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string FolderOf(const std::string& path) {
    const std::size_t at = NameAt(path);
    return at == 0 ? "." : (at == 1 ? "/" : path.substr(0, at - 1));
}

// What the names of target's temporaries start with: target's own name, cut
// so that a temporary's name still fits where the target's does.
std::string StemOf(const std::string& target) {
    const std::size_t at = NameAt(target);
    return target.substr(at, std::min(target.size() - at, kNameMax - kSuffixRoom));
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether name is stem followed by ".PID.N.tmp".
bool IsTemporaryName(std::string_view name, std::string_view stem) {
    if (name.size() < stem.size() + kSuffix.size() || !name.starts_with(stem) ||
        !name.ends_with(kSuffix)) {
        return false;
    }
    name.remove_prefix(stem.size());
    name.remove_suffix(kSuffix.size());
    if (!name.starts_with('.')) {
        return false;
    }
    name.remove_prefix(1);
    const std::size_t dot = name.find('.');
    return dot != std::string_view::npos && AllDigits(name.substr(0, dot)) &&
           AllDigits(name.substr(dot + 1));
}

// Whether name in folder names the file open at fd.
bool Names(int folder, const char* name, int fd) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 &&
           ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// Locks the temporary just made at fd, unless a tidy-up of another save
// took it between its making and now (it opened it before it was locked),
// and so removes or has removed it. Where the file system has no locks, no
// save can take one, so none removes the file either.
bool LockMade(int fd, const std::string& path) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return errno != EWOULDBLOCK;
    }
    return Names(AT_FDCWD, path.c_str(), fd);
}

// A new temporary of target, made with mode and locked; its name goes to
// path ("" when none was made). A name in use is never taken over.
int CreateLocked(const std::string& target, mode_t mode, std::string& path) {
    static std::atomic<unsigned> s_counter{0};
    const std::string stem = target.substr(0, NameAt(target)) + StemOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = stem + "." + std::to_string(::getpid()) + "." + std::to_string(s_counter++) +
               std::string(kSuffix);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
        if (fd >= 0 && LockMade(fd, path)) {
            return fd;
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    path.clear();
    return -1;
}

// Gives the file fd the owner and group of old where this process may set
// them (an unprivileged one may not, or only the group), then old's mode,
// less the group's bits when the group is not old's and the set-id bits of
// an owner or group not kept: so no one gains access that old did not give.
// Where the file system refuses the mode, the file keeps the narrower one
// it was made with.
void TakeAttributes(int fd, const struct stat& old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        return;
    }
    bool ownerKept = made.st_uid == old.st_uid;
    bool groupKept = made.st_gid == old.st_gid;
    if (!(ownerKept && groupKept) && ::fchown(fd, old.st_uid, old.st_gid) == 0) {
        ownerKept = groupKept = true;
    } else if (!groupKept) {
        groupKept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    }
    mode_t mode = old.st_mode & 07777;
    if (!groupKept) {
        mode &= ~(S_ISGID | S_IRWXG);
    }
    if (!ownerKept) {
        mode &= ~S_ISUID;
    }
    ::fchmod(fd, mode);
}

// Makes a temporary of target, with old's attributes or a new file's.
int MakeTemporary(const std::string& target, const std::optional<struct stat>& old,
                  std::string& path) {
    // Owner bits only until the owner and group are set, so that the file is
    // never readable by more than old is.
    const int fd = CreateLocked(target, old ? old->st_mode & 0600 : 0666, path);
    if (fd >= 0 && old) {
        TakeAttributes(fd, *old);
    }
    return fd;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

// Removes name from folder when no save holds its lock: the save that made
// it was killed. The name is checked again once the lock is held, so a
// temporary renamed or removed meanwhile stays. Only a regular file is
// opened at all.
void RemoveIfAbandoned(int folder, const char* name) {
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) {
        return;
    }
    const FileDescriptor file(
        ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() >= 0 && ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0 &&
        Names(folder, name, file.Get())) {
        ::unlinkat(folder, name, 0);
    }
}

// Makes the rename itself durable; a failure here leaves a complete file
// under one of the two names, so it is not reported.
void SyncFolderOf(const std::string& path) {
    const FileDescriptor folder(
        ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) {
        ::fsync(folder.Get());
    }
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& target, const std::optional<struct stat>& old)
    : m_target(target), m_file(MakeTemporary(target, old, m_path)) {}

TemporaryFile::~TemporaryFile() {
    // Before the descriptor closes, while the lock still marks it as in use.
    if (!m_path.empty()) {
        ::unlink(m_path.c_str());
    }
}

bool TemporaryFile::Write(std::span<const std::uint8_t> bytes) {
    return m_file.Get() >= 0 && WriteAll(m_file.Get(), bytes) && ::fsync(m_file.Get()) == 0;
}

bool TemporaryFile::Commit() {
    // The close reports a delayed write failure on some file systems; a
    // second descriptor of the same open file keeps the lock until the
    // rename is done.
    const FileDescriptor lock(m_file.Get() >= 0 ? ::dup(m_file.Get()) : -1);
    if (lock.Get() < 0 || !m_file.Close() || ::rename(m_path.c_str(), m_target.c_str()) != 0) {
        return false;
    }
    m_path.clear();
    SyncFolderOf(m_target);
    return true;
}

void TemporaryFile::RemoveAbandoned(const std::string& target) {
    const std::unique_ptr<DIR, int (*)(DIR*)> list(::opendir(FolderOf(target).c_str()),
                                                   ::closedir);
    if (!list) {
        return;
    }
    const std::string stem = StemOf(target);
    while (const dirent* entry = ::readdir(list.get())) {
        if (IsTemporaryName(entry->d_name, stem)) {
            RemoveIfAbandoned(::dirfd(list.get()), entry->d_name);
        }
    }
}
