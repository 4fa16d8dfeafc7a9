#pragma once

#include <string>
#include <string_view>
#include <vector>

// Message-box types in the Win32 encoding: bits 0-3 are the button set.
inline constexpr unsigned MB_OK = 0;
inline constexpr unsigned MB_OKCANCEL = 1;
inline constexpr unsigned MB_YESNO = 4;
inline constexpr unsigned MB_QUIT = 6;  // one "Quit" button
inline constexpr unsigned MB_BUTTONMASK = 0x0F;
inline constexpr unsigned MB_ICONMASK = 0xF0;

// Answers of a message box.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The answer a box gives when nobody answers it (its time-out answer): OK for
// the OK box, Cancel for OK/Cancel and Quit, No for Yes/No.
int DefaultAnswer(unsigned type);

// One item of a popup menu: a command (id, text, enabled, checked), a
// separator, or a submenu (its items; id unused). Texts are UTF-8; "&" marks
// the next letter as the mnemonic and "&&" draws "&". A disabled command is
// drawn greyed, unless greyed is false: it then looks like the others and
// still cannot be chosen.
struct MenuItem {
    int id = 0;
    std::string text;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    std::vector<MenuItem> submenu;
    bool greyed = true;

    static MenuItem Command(int id, std::string text, bool enabled = true, bool checked = false) {
        return {id, std::move(text), enabled, checked, false, {}};
    }
    // Disabled, not greyed.
    static MenuItem Unoffered(int id, std::string text) {
        return {id, std::move(text), false, false, false, {}, false};
    }
    static MenuItem Separator() { return {0, {}, true, false, true, {}}; }
    static MenuItem Submenu(std::string text, std::vector<MenuItem> items) {
        return {0, std::move(text), true, false, false, std::move(items)};
    }
};

// What a file chooser asks: open an existing file or name one to save,
// starting in folder, the extension added to a typed name that has none, and
// the filter in the "description|pattern|...||" form of the program's texts.
// A folder chooser (chooseFolder) starts in folder and answers a folder; an
// open chooser with several set takes one or more existing files.
struct FileRequest {
    bool save = false;
    std::string folder;
    std::string defaultExt;
    std::string filter;
    std::string fileName;  // the name proposed, may be empty
    std::string title;     // the chooser's caption; "" for the usual one
    bool chooseFolder = false;
    bool several = false;
};

// Every message box, question and modal dialog of the program runs through
// the installed Ask, so that model and link code never open a window and
// tests answer without blocking. The desktop installs one that shows the
// program's own box on the GUI thread.
class Ask {
public:
    virtual ~Ask() = default;

    // text: UTF-8; type: button set; code: the caption and time-out code of
    // the box (0, milliseconds, or -2..-5). Returns IDOK, IDCANCEL, IDYES or
    // IDNO. Called off the GUI thread it must not block on that thread: it
    // shows the box later and returns DefaultAnswer(type).
    virtual int MessageBox(std::string_view text, unsigned type, int code) = 0;

    // A popup menu at the global screen point (x, y): the id of the chosen
    // command, or 0 when none was chosen (Escape, a click outside) or when it
    // is asked off the GUI thread.
    virtual int TrackMenu(const std::vector<MenuItem>& items, int x, int y) { return 0; }

    // A file chooser: the chosen file's path (UTF-8), "" for Cancel. A save
    // chooser asks nothing about an existing file (its caller does) and needs
    // none; an open chooser takes only an existing file.
    virtual std::string ChooseFile(const FileRequest& request) { return {}; }
    // A chooser of several files: every chosen path, none for Cancel. By
    // default the one path of ChooseFile.
    virtual std::vector<std::string> ChooseFiles(const FileRequest& request);

    // The installed Ask; without one, every box gets its default answer.
    static Ask& Current();
    // Installs ask (not owned; nullptr restores the default).
    static void Install(Ask* ask);
};

// The program's entry for a message box: Ask::Current().MessageBox.
int AfxMessageBox(std::string_view text, unsigned type = MB_OK, int code = 0);
