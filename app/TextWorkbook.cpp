#include "app/TextWorkbook.h"

#include <xlsxwriter.h>

#include <string_view>

#include "doc/FileBytes.h"
#include "doc/ScratchFolder.h"

namespace {

// The largest workbook taken back from the scratch folder: far above what a
// table of the program's texts makes.
constexpr std::size_t kMaxWorkbookBytes = 64u << 20;

// The scratch folders' names: hidden, with the program's name in it.
constexpr std::string_view kScratchPrefix = ".veltro-workbook-";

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
    const ScratchFolder scratch(kScratchPrefix);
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
