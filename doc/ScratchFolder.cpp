#include "doc/ScratchFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "doc/JobLeftovers.h"

namespace {

constexpr std::size_t kLetters = 6;  // what mkdtemp puts for its XXXXXX

bool IsScratchName(std::string_view name, std::string_view prefix) {
    return name.size() == prefix.size() + kLetters && name.starts_with(prefix) &&
           std::all_of(name.begin() + prefix.size(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

std::string SystemTemporaryFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : base.string();
}

// Removes the folders of prefix that killed jobs left under base, then makes
// a new one, held; its path goes to path ("" when none was made).
int MakeHeldFolder(const std::string& base, std::string_view prefix, std::string& path) {
    JobLeftovers::Tidy(base, JobLeftovers::Kind::Folder,
                       [prefix](std::string_view name) { return IsScratchName(name, prefix); });
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string pattern = base + "/" + std::string(prefix) + "XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            break;
        }
        const int fd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 && JobLeftovers::Hold(fd, pattern)) {
            path = pattern;
            return fd;
        }
        // Taken by another job's tidy-up, which removes it; or not opened,
        // and so removed here.
        if (fd >= 0) {
            ::close(fd);
        } else {
            ::rmdir(pattern.c_str());
        }
    }
    path.clear();
    return -1;
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view prefix)
    : m_folder(MakeHeldFolder(SystemTemporaryFolder(), prefix, m_path)) {}

ScratchFolder::~ScratchFolder() {
    if (!m_path.empty()) {
        JobLeftovers::RemoveHeldFolder(m_folder.Get(), m_path);
    }
}
