/*
 * Runs a file or folder choice through Ask::Current() and keeps the result in m_ofn, a record laid
 * out like the Windows common dialog's, so callers read it back as they would from that dialog.
 * DoModal builds a FileRequest from m_ofn, adds the default extension and asks before replacing on
 * save, then StoreChoice writes one path, or a folder followed by relative names separated by 0
 * bytes (or spaces) and ended by two 0 bytes. GetPathName and its Split-based getters read the
 * first string; GetNextPathName walks the several-file layout with a position the caller keeps.
 */
#include "controls/FileDialogST.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/Ask.h"
#include "res/ReplaceQuestion.h"

namespace {

namespace fs = std::filesystem;

// The buffer as a C string: up to its first 0.
std::string FirstString(const std::string& buffer) {
    // Without a 0 the whole buffer comes back, since find gives npos.
    return buffer.substr(0, buffer.find('\0'));
}

struct PathParts {
    std::string dir;   // with its trailing '/'
    std::string name;  // without the extension
    std::string ext;   // with its dot
};

// Only '/' separates folders. Example: "/a/b.tar.gz" gives dir "/a/", name "b.tar" and ext ".gz";
// a name without a dot gets an empty ext.
PathParts Split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string file = path.substr(nameStart);
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos) {
        return {path.substr(0, nameStart), file, {}};
    }
    return {path.substr(0, nameStart), file.substr(0, dot), file.substr(dot)};
}

// A name typed without an extension gets the default one.
std::string WithDefaultExt(const std::string& path, const std::string& ext) {
    // ext comes without its dot: "report" with "pdf" becomes "report.pdf"; a path that has any
    // extension, or an empty default, stays as it is.
    if (ext.empty() || !Split(path).ext.empty()) {
        return path;
    }
    return path + "." + ext;
}

// The deepest folder that holds every path.
fs::path CommonFolder(const std::vector<std::string>& paths) {
    // Precondition: paths is not empty. Each path's folder is compared element by element with the
    // common folder so far, so /a/b/x and /a/c/y leave /a.
    fs::path common = fs::path(paths.front()).parent_path();
    for (const std::string& path : paths) {
        const fs::path folder = fs::path(path).parent_path();
        fs::path shared;
        auto a = common.begin();
        auto b = folder.begin();
        for (; a != common.end() && b != folder.end() && *a == *b; ++a, ++b) {
            shared /= *a;
        }
        common = shared;
    }
    return common;
}

}  // namespace

CFileDialogST::CFileDialogST(bool open, std::string_view defaultExt, std::string_view fileName,
                             unsigned flags, std::string_view filter)
    : m_open(open) {
    // The explorer flag is added to every dialog built here, so several picks are stored with 0
    // separators.
    m_ofn.flags = flags | OFN_EXPLORER;
    m_ofn.defaultExt = defaultExt;
    m_ofn.filter = filter;
    m_ofn.file = fileName;
}

CFileDialogST::CFileDialogST() : m_open(true) {}

int CFileDialogST::DoModal() {
    FileRequest request;
    request.save = !m_open;
    request.folder = m_ofn.initialDir;
    request.defaultExt = m_ofn.defaultExt;
    request.filter = m_ofn.filter;
    request.fileName = FirstString(m_ofn.file);
    request.title = m_ofn.title;
    // Several files only for an open dialog with the multi-select flag; a save always asks for
    // one.
    request.several = m_open && (m_ofn.flags & OFN_ALLOWMULTISELECT) != 0;

    std::vector<std::string> paths;
    if (request.several) {
        paths = Ask::Current().ChooseFiles(request);
    } else if (std::string path = Ask::Current().ChooseFile(request); !path.empty()) {
        paths.push_back(std::move(path));
    }
    if (paths.empty()) {
        return IDCANCEL;
    }
    if (!m_open) {
        // The default extension goes on before the existence check, so the prompt is about the
        // file that will be written.
        paths.front() = WithDefaultExt(paths.front(), m_ofn.defaultExt);
        // With an error_code, a failing check yields false instead of throwing, so no replace
        // prompt is shown.
        std::error_code error;
        if ((m_ofn.flags & OFN_OVERWRITEPROMPT) && fs::exists(paths.front(), error) &&
            !ConfirmReplace(paths.front())) {
            return IDCANCEL;
        }
    }
    StoreChoice(paths);
    return IDOK;
}

void CFileDialogST::StoreChoice(const std::vector<std::string>& paths) {
    if (paths.size() == 1) {
        m_ofn.file = paths.front();
        // fileTitle keeps the name with its extension, while GetFileTitle strips it.
        m_ofn.fileTitle = fs::path(paths.front()).filename().string();
        return;
    }
    const fs::path folder = CommonFolder(paths);
    const bool explorer = (m_ofn.flags & OFN_EXPLORER) != 0;
    const char delimiter = explorer ? '\0' : ' ';
    std::string buffer = folder.string();
    for (const std::string& path : paths) {
        buffer += delimiter;
        buffer += fs::path(path).lexically_relative(folder).string();
    }
    if (explorer) {
        // Two 0 bytes end the list; GetNextPathName also reads anything past the end as 0.
        buffer += std::string(2, '\0');
    }
    m_ofn.file = std::move(buffer);
    m_ofn.fileTitle.clear();
}

std::string CFileDialogST::GetPathName() const {
    return FirstString(m_ofn.file);
}

std::string CFileDialogST::GetFileTitle() const {
    return Split(GetPathName()).name;
}

std::string CFileDialogST::GetFileExt() const {
    return Split(GetPathName()).ext;
}

std::string CFileDialogST::GetFileDir() const {
    return Split(GetPathName()).dir;
}

std::string CFileDialogST::GetNextPathName(FilePosition& position) const {
    if (!position) {
        return {};
    }
    const std::string& buffer = m_ofn.file;
    const bool explorer = (m_ofn.flags & OFN_EXPLORER) != 0;
    const char delimiter = explorer ? '\0' : ' ';
    // Past the end of the buffer reads as its terminator.
    const auto at = [&](std::size_t i) { return i < buffer.size() ? buffer[i] : '\0'; };
    const auto walk = [&](std::size_t i) {
        while (at(i) != '\0' && at(i) != delimiter) {
            ++i;
        }
        return i;
    };

    // Position 0 marks the first call; an empty position means the walk is over and yields an
    // empty string.
    std::size_t start = *position;
    if (start == 0) {
        if (!(m_ofn.flags & OFN_ALLOWMULTISELECT)) {
            position.reset();
            return FirstString(buffer);
        }
        // One file: the first string is all there is.
        const std::size_t end = walk(0);
        // Trace: "/a\0x.txt\0y.txt\0\0" yields "/a/x.txt" with position 9, then "/a/y.txt" and an
        // empty position; a lone "/a/x.txt" ends at its terminator and comes back whole.
        if (at(end) != delimiter || at(end + 1) == '\0') {
            position.reset();
            return FirstString(buffer);
        }
        start = end + 1;
    }
    const std::string folder = buffer.substr(0, walk(0));
    const std::size_t end = walk(start);
    const std::string name = buffer.substr(std::min(start, buffer.size()), end - start);
    if (at(end) == delimiter && at(end + 1) != '\0') {
        position = end + 1;
    } else {
        position.reset();
    }
    // A folder already ending in a slash or backslash is joined without another one.
    const bool joined = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return joined ? folder + name : folder + "/" + name;
}

int CFileDialogST::SelectFolder(std::string_view title, std::string_view startFolder, unsigned) {
    FileRequest request;
    request.chooseFolder = true;
    request.folder = startFolder;
    request.title = title;
    // Folder mode goes through ChooseFile too; an empty answer counts as cancel and leaves
    // m_folder unchanged.
    std::string folder = Ask::Current().ChooseFile(request);
    if (folder.empty()) {
        return IDCANCEL;
    }
    m_folder = std::move(folder);
    return IDOK;
}
