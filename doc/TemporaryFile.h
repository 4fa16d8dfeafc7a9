#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "doc/FileDescriptor.h"

// The new contents of a file, written beside it as "NAME.PID.N.tmp" and
// renamed over it once complete and on the disk.
//
// While it is written it holds an flock on itself (released by the system
// when its process dies), so that a save of the same file, in this process
// or another one, tells a temporary whose save was killed from one still
// being written, and removes only the first.
class TemporaryFile {
public:
    // Creates the temporary of target. old is the file it replaces: the
    // temporary takes its mode, and its owner and group where this process
    // may set them; it is never readable by more than old is, not even while
    // it is made. Without old it is a new file (mode 0666 less the umask).
    TemporaryFile(const std::string& target, const std::optional<struct stat>& old);
    // Removes the temporary unless it was renamed over the target.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Writes all of bytes and flushes them to the disk; false on any failure
    // or when the temporary could not be made.
    bool Write(std::span<const std::uint8_t> bytes);
    // Renames the written temporary over the target and makes the rename
    // durable; false when it is not renamed.
    bool Commit();

    // Removes the temporaries of target that killed saves left behind; a
    // temporary still being written, and every other name, stays.
    static void RemoveAbandoned(const std::string& target);

private:
    std::string m_target;
    std::string m_path;  // "" when none was made, or once renamed
    FileDescriptor m_file;
};
