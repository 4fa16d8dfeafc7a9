#pragma once

#include <map>
#include <mutex>
#include <string>

// Which HID device paths running instances of the program hold, so that two
// instances with two devices take one each. A claim is an exclusive flock on
// a lock file named after the path in the lock folder; the system drops it
// when the holder ends in any way, so a crashed instance blocks nothing.
// A process that holds a path sees it as taken too. Any thread.
class HidPathClaims {
public:
    // dir: the lock folder; empty: TheLinkOptions().lockDir, else
    // $XDG_RUNTIME_DIR, else /tmp.
    explicit HidPathClaims(std::string dir = {});
    ~HidPathClaims();
    HidPathClaims(const HidPathClaims&) = delete;
    HidPathClaims& operator=(const HidPathClaims&) = delete;

    // No instance (this one included) holds path.
    bool IsFree(const std::string& path) const;
    // Takes path; false when another holder has it. Claiming a path this
    // object already holds succeeds.
    bool Claim(const std::string& path);
    // Lets path go; nothing when it is not held here.
    void Release(const std::string& path);

    // The lock file of path.
    std::string LockFile(const std::string& path) const;

private:
    int OpenLockFile(const std::string& path) const;

    std::string m_dir;
    mutable std::mutex m_mutex;         // guards m_held
    std::map<std::string, int> m_held;  // path -> descriptor holding its lock (-1: none)
};
