#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Chooser flags.
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr unsigned OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr unsigned OFN_EXPLORER = 0x00080000;

// The place of the next name in the file buffer of a choice; none when every
// name has been read.
using FilePosition = std::optional<std::size_t>;

// One run of a file chooser (open or save) or folder chooser through the ask
// layer, and the parts of what was chosen. The buffers keep the last choice:
// a cancelled run changes none of them. Paths are UTF-8 of any length; parts
// are split and joined with '/'. GUI thread (the choosers are modal).
class CFileDialogST {
public:
    // What the file chooser is given, and the buffers it fills.
    struct Record {
        unsigned flags = 0;
        std::string defaultExt;  // added to a chosen name without an extension
        std::string filter;      // "description|pattern|...||"
        std::string title;       // "" for the chooser's own
        std::string initialDir;  // "" for the chooser's own
        // The chosen path; with OFN_ALLOWMULTISELECT and several files, the
        // folder, a 0, each name followed by a 0, and one more 0 (without
        // OFN_EXPLORER: the folder and the names separated by blanks).
        std::string file;
        std::string fileTitle;  // the chosen file's name with its extension
    };

    // fileName: the name the chooser proposes. OFN_EXPLORER is always added
    // to flags.
    CFileDialogST(bool open, std::string_view defaultExt, std::string_view fileName, unsigned flags,
                  std::string_view filter);
    // A folder chooser.
    CFileDialogST();

    // IDOK when a file was chosen (and, with OFN_OVERWRITEPROMPT, a save over
    // an existing file was allowed: No gives IDCANCEL), else IDCANCEL.
    int DoModal();

    // The file buffer's first path.
    std::string GetPathName() const;
    std::string GetFileName() const { return m_ofn.fileTitle; }
    // Name without extension, extension with its dot, folder with its
    // trailing '/', of the file buffer's first path. There are no drives.
    std::string GetFileTitle() const;
    std::string GetFileExt() const;
    std::string GetFileDir() const;
    std::string GetFileDrive() const { return {}; }

    // The walk over a choice of several files: each full path in turn; a
    // choice of one gives its path once. An ended walk gives "".
    FilePosition GetStartPosition() const { return 0; }
    std::string GetNextPathName(FilePosition& position) const;

    // IDOK when a folder was chosen, else IDCANCEL. flags are the folder
    // browser's and change nothing here.
    int SelectFolder(std::string_view title, std::string_view startFolder, unsigned flags = 0);
    std::string GetSelectedFolder() const { return m_folder; }

    Record m_ofn;

private:
    // Fills the buffers from the chosen paths (at least one).
    void StoreChoice(const std::vector<std::string>& paths);

    bool m_open;
    std::string m_folder;
};
