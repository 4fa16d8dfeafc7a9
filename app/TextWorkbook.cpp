#include "app/TextWorkbook.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "doc/FileBytes.h"
#include "doc/FileDescriptor.h"
#include "doc/JobLeftovers.h"

namespace {

// The largest workbook taken back from the scratch folder: far above what a
// table of the program's texts makes.
constexpr std::size_t kMaxWorkbookBytes = 64u << 20;

// The scratch folders' names: hidden, with the program's name in it, and
// the six letters or digits mkdtemp gives.
constexpr std::string_view kScratchPrefix = ".veltro-workbook-";
constexpr std::size_t kScratchLetters = 6;

bool IsScratchName(std::string_view name) {
    return name.size() == kScratchPrefix.size() + kScratchLetters &&
           name.starts_with(kScratchPrefix) &&
           std::all_of(name.begin() + kScratchPrefix.size(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

// Removes the scratch folders that killed exports left under base, then
// makes a new one, held (JobLeftovers); its path goes to path ("" when none
// was made).
int MakeHeldFolder(const std::string& base, std::string& path) {
    JobLeftovers::Tidy(base, JobLeftovers::Kind::Folder, IsScratchName);
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string pattern = base + "/" + std::string(kScratchPrefix) + "XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            break;
        }
        const int fd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 && JobLeftovers::Hold(fd, pattern)) {
            path = pattern;
            return fd;
        }
        // Taken by another export's tidy-up, which removes it; or not
        // opened, and so removed here.
        if (fd >= 0) {
            ::close(fd);
        } else {
            ::rmdir(pattern.c_str());
        }
    }
    path.clear();
    return -1;
}

std::string SystemTemporaryFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : base.string();
}

// A folder only this process writes to, made under the system's temporary
// folder and removed with its contents when this goes. The library keeps
// its own temporary files there too. It is held while in use, so that the
// next export removes the folders of exports that were killed, and only
// those.
class ScratchFolder {
public:
    ScratchFolder() : m_folder(MakeHeldFolder(SystemTemporaryFolder(), m_path)) {}
    ~ScratchFolder() {
        if (!m_path.empty()) {
            JobLeftovers::RemoveHeldFolder(m_folder.Get(), m_path);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // "" when the folder could not be made.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    FileDescriptor m_folder;
};

bool WriteCells(lxw_worksheet* sheet, const TextRows& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& text = rows[r][c];
            if (text.empty()) {
                continue;
            }
            // The casts below would wrap past the sheet's size.
            if (r >= LXW_ROW_MAX || c >= LXW_COL_MAX ||
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r),
                                       static_cast<lxw_col_t>(c), text.c_str(),
                                       nullptr) != LXW_NO_ERROR) {
                return false;
            }
        }
    }
    return true;
}

// The workbook into file; the library's temporaries go into folder.
bool WriteWorkbook(const std::string& file, const std::string& folder,
                   const std::string& sheetName, const TextRows& rows) {
    std::string tmpdir = folder;
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
    if (!book) {
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.c_str());
    const bool written = sheet && WriteCells(sheet, rows);
    // Closing also frees the workbook, so it runs whatever happened before.
    const bool closed = workbook_close(book) == LXW_NO_ERROR;
    return written && closed;
}

}  // namespace

bool SaveTextWorkbook(const std::string& path, const std::string& sheetName,
                      const TextRows& rows) {
    const ScratchFolder scratch;
    if (scratch.Path().empty()) {
        return false;
    }
    const std::string file = scratch.Path() + "/book.xlsx";
    if (!WriteWorkbook(file, scratch.Path(), sheetName, rows)) {
        return false;
    }
    const auto bytes = ReadFileBytes(file, kMaxWorkbookBytes);
    return bytes && ReplaceFileBytes(path, *bytes);
}
