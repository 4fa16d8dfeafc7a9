#include "doc/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace {

// Closes the descriptor when the scope ends, unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    // Closes now; false when the close reports an error (a delayed write
    // failure on some file systems).
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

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

// The longest file name the usual file systems take, and the room the
// temporary's ".<pid>.<n>.tmp" needs at most.
constexpr std::size_t kNameMax = 255;
constexpr std::size_t kSuffixRoom = 40;

// A name beside path that no other save of this process uses; created
// exclusively, so an existing file is never taken over. A long target name
// is cut so that the temporary's name still fits where the target's does.
int CreateTemporary(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> s_counter{0};
    const std::size_t slash = path.rfind('/');
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    const std::string stem =
        path.substr(0, nameAt + std::min(path.size() - nameAt, kNameMax - kSuffixRoom));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary =
            stem + "." + std::to_string(::getpid()) + "." + std::to_string(s_counter++) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Makes the rename itself durable; a failure here leaves a complete file
// under one of the two names, so it is not reported.
void SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) {
        ::fsync(dir.Get());
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::size_t maxSize,
                                                       FileReadError& error) {
    error = FileReadError::Unreadable;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    // One byte more than allowed tells an oversized file from a full one.
    std::vector<std::uint8_t> bytes(maxSize + 1);
    std::size_t used = 0;
    while (used < bytes.size()) {
        const ssize_t n = ::read(file.Get(), bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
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
    std::string temporary;
    FileDescriptor file(CreateTemporary(path, temporary));
    if (file.Get() < 0) {
        return false;
    }
    bool ok = WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    ok = file.Close() && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}
