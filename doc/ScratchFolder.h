#pragma once

#include <string>
#include <string_view>

#include "doc/FileDescriptor.h"

// A folder only this process writes to, made under the system's temporary
// folder as prefix and the six letters or digits mkdtemp gives, and removed
// with its contents when this goes. It is held while in use (JobLeftovers),
// so that the next one of the same prefix removes the folders of jobs that
// were killed, and only those: the prefix must be a name no user would
// choose (hidden, with the program's name in it).
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // "" when the folder could not be made.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    FileDescriptor m_folder;
};
