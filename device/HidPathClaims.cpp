#include "device/HidPathClaims.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "device/LinkOptions.h"

namespace {

std::string DefaultLockDir() {
    if (!TheLinkOptions().lockDir.empty()) {
        return TheLinkOptions().lockDir;
    }
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        return run;
    }
    return "/tmp";
}

// A file name for any path text: letters and digits stay, every other byte
// becomes _ and its hex code, so that no two paths share a file.
std::string EscapePath(const std::string& path) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out += static_cast<char>(c);
        } else {
            out += '_';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

HidPathClaims::HidPathClaims(std::string dir) : m_dir(dir.empty() ? DefaultLockDir() : dir) {}

HidPathClaims::~HidPathClaims() {
    for (const auto& [path, fd] : m_held) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

std::string HidPathClaims::LockFile(const std::string& path) const {
    return m_dir + "/veltro-hid-" + EscapePath(path) + ".lock";
}

// The lock files stay in place: removing one while another instance opens it
// would let two instances lock two different files of the same name.
int HidPathClaims::OpenLockFile(const std::string& path) const {
    return ::open(LockFile(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

bool HidPathClaims::IsFree(const std::string& path) const {
    {
        std::lock_guard lock(m_mutex);
        if (m_held.contains(path)) {
            return false;
        }
    }
    const int fd = OpenLockFile(path);
    if (fd < 0) {
        return true;  // no lock folder: nothing to coordinate with
    }
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);  // drops the test lock with the descriptor
    return free;
}

bool HidPathClaims::Claim(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (m_held.contains(path)) {
        return true;
    }
    const int fd = OpenLockFile(path);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_held.emplace(path, fd);
    return true;
}

void HidPathClaims::Release(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_held.find(path); it != m_held.end()) {
        if (it->second >= 0) {
            ::close(it->second);
        }
        m_held.erase(it);
    }
}
