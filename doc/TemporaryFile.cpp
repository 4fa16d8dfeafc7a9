#include "doc/TemporaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "doc/JobLeftovers.h"
#include "doc/PathParts.h"

using PathParts::FolderOf;
using PathParts::NameAt;

namespace {

// A temporary's name is "." NAME kMark PID "-" N kSuffix: hidden, with the
// program's name in it, two numbers as the program writes them. NAME is the
// target's name, cut so that the temporary's still fits the longest name
// the usual file systems take.
constexpr std::size_t kNameMax = 255;
constexpr std::string_view kMark = ".veltro-save-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kNumberDigits = 10;  // an int's or an unsigned's
constexpr std::size_t kSuffixRoom = 1 + kMark.size() + 2 * kNumberDigits + 1 + kSuffix.size();

// Whether text is a number as std::to_string writes it: digits, no leading
// zero, at most maxDigits of them.
bool IsPlainNumber(std::string_view text, std::size_t maxDigits) {
    return !text.empty() && text.size() <= maxDigits && (text.size() == 1 || text[0] != '0') &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view StemOf(std::string_view targetName) {
    return targetName.substr(0, std::min(targetName.size(), kNameMax - kSuffixRoom));
}

// A new temporary of target, made with mode and held; its name goes to path
// ("" when none was made). A name in use is never taken over.
int CreateHeld(const std::string& target, mode_t mode, std::string& path) {
    static std::atomic<unsigned> s_counter{0};
    const std::size_t at = NameAt(target);
    const std::string stem =
        target.substr(0, at) + "." + std::string(StemOf(std::string_view(target).substr(at)));
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = stem + std::string(kMark) + std::to_string(::getpid()) + "-" +
               std::to_string(s_counter++) + std::string(kSuffix);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
        if (fd >= 0 && JobLeftovers::Hold(fd, path)) {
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
// them (an unprivileged one may not, or only the group), then old's mode
// and access, less the group's bits when the group is not old's and the
// set-id bits of an owner or group not kept: so no one gains access that
// old did not give. Where the file system refuses the mode, the file keeps
// the narrower one it was made with.
void TakeAttributes(int fd, const struct stat& old, const FileAccess& access) {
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
    access.GiveTo(fd, mode, groupKept);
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

// Until it is written the temporary is the running user's and gives only
// the owner bits that old gives: never readable by more than old is. The
// owner and the rest come at the commit, so that a save killed before then
// leaves a temporary its user's next save removes.
TemporaryFile::TemporaryFile(const std::string& target, const std::optional<struct stat>& old)
    : m_target(target),
      m_old(old),
      m_access(old ? FileAccess::Of(target) : FileAccess()),
      m_file(CreateHeld(target, old ? old->st_mode & 0600 : 0666, m_path)) {}

TemporaryFile::~TemporaryFile() {
    // Before the descriptor closes, while the hold still marks it as in use.
    if (!m_path.empty()) {
        ::unlink(m_path.c_str());
    }
}

bool TemporaryFile::Write(std::span<const std::uint8_t> bytes) {
    return m_file.Get() >= 0 && WriteAll(m_file.Get(), bytes);
}

bool TemporaryFile::Commit() {
    if (m_file.Get() < 0) {
        return false;
    }
    if (m_old) {
        TakeAttributes(m_file.Get(), *m_old, m_access);
    }
    // The close reports a delayed write failure on some file systems; a
    // second descriptor of the same open file keeps the hold until the
    // rename is done.
    const FileDescriptor hold(::dup(m_file.Get()));
    if (::fsync(m_file.Get()) != 0 || hold.Get() < 0 || !m_file.Close() ||
        ::rename(m_path.c_str(), m_target.c_str()) != 0) {
        return false;
    }
    m_path.clear();
    SyncFolderOf(m_target);
    return true;
}

void TemporaryFile::RemoveAbandoned(const std::string& target) {
    const std::string name = PathParts::NameOf(target);
    JobLeftovers::Tidy(FolderOf(target), JobLeftovers::Kind::File,
                       [&name](std::string_view entry) { return IsTemporaryName(entry, name); });
}

bool TemporaryFile::IsTemporaryName(std::string_view name, std::string_view targetName) {
    const std::string_view stem = StemOf(targetName);
    if (!name.starts_with('.') || !name.substr(1).starts_with(stem)) {
        return false;
    }
    name.remove_prefix(1 + stem.size());
    if (!name.starts_with(kMark) || !name.ends_with(kSuffix)) {
        return false;
    }
    name.remove_prefix(kMark.size());
    name.remove_suffix(kSuffix.size());
    const std::size_t dash = name.find('-');
    return dash != std::string_view::npos &&
           IsPlainNumber(name.substr(0, dash), kNumberDigits) &&
           IsPlainNumber(name.substr(dash + 1), kNumberDigits);
}
