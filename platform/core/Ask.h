#pragma once

#include <string_view>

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

    // The installed Ask; without one, every box gets its default answer.
    static Ask& Current();
    // Installs ask (not owned; nullptr restores the default).
    static void Install(Ask* ask);
};

// The program's entry for a message box: Ask::Current().MessageBox.
int AfxMessageBox(std::string_view text, unsigned type = MB_OK, int code = 0);
