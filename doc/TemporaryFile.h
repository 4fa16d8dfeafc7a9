#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "doc/FileAccess.h"
#include "doc/FileDescriptor.h"

// The new contents of a file, written beside it as the hidden
// ".NAME.veltro-save-PID-N.tmp", a name no one but this program gives a
// file, and renamed over it once complete and on the disk.
//
// While it is written it holds an flock on itself (released by the system
// when its process dies), so that a save of the same file, in this process
// or another one, tells a temporary whose save was killed from one still
// being written, and removes only the first (JobLeftovers).
class TemporaryFile {
public:
    // Creates the temporary of target. old is the file it replaces: once
    // written, the temporary takes its owner and group where this process
    // may set them, its mode and its access (FileAccess); it is never
    // readable by more than old is, not even while it is made. Without old
    // it is a new file (mode 0666 less the umask).
    TemporaryFile(const std::string& target, const std::optional<struct stat>& old);
    // Removes the temporary unless it was renamed over the target.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Writes all of bytes; false on any failure or when the temporary could
    // not be made.
    bool Write(std::span<const std::uint8_t> bytes);
    // Gives the written temporary the old file's attributes, flushes it to
    // the disk, renames it over the target and makes the rename durable;
    // false when it is not renamed.
    bool Commit();

    // Removes the temporaries of target that killed saves of the running
    // user left behind; a temporary still being written, and every other
    // name, stays.
    static void RemoveAbandoned(const std::string& target);
    // Whether name is one of the temporaries' names of the file named
    // targetName.
    static bool IsTemporaryName(std::string_view name, std::string_view targetName);

private:
    std::string m_target;
    std::optional<struct stat> m_old;
    FileAccess m_access;
    std::string m_path;  // "" when none was made, or once renamed
    FileDescriptor m_file;
};
