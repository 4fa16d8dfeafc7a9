#pragma once

#include <atomic>
#include <string_view>

// A status line as the link side sees it: the update dialog's status text.
// Called on the link worker; an implementation posts the text to its widget
// and never blocks on the GUI thread.
class StatusTextSink {
public:
    virtual ~StatusTextSink() = default;
    virtual void SetText(std::string_view utf8) = 0;
};

// The update dialog's status line; null while the dialog is not open.
extern std::atomic<StatusTextSink*> g_pUpdateStatus;

struct TextPair;
// Puts text, in the current language, into the update dialog's status line
// when the dialog is open and no cancel is under way. Any thread.
void ShowUpdateStatus(const TextPair& text);
