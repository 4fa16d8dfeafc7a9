/*
 * Routes every message box to the installed Ask, or else to a silent one that gives each box its
 * default answer. The installed pointer is loaded and stored atomically.
 */
#include "platform/core/Ask.h"

#include <atomic>

int DefaultAnswer(unsigned type) {
    // Only the button bits choose the answer, so icon bits never change it: MB_YESNO gives IDNO,
    // while MB_OKCANCEL and MB_QUIT fall to IDCANCEL.
    switch (type & MB_BUTTONMASK) {
        case MB_OK:
            return IDOK;
        case MB_YESNO:
            return IDNO;
        default:
            return IDCANCEL;
    }
}

namespace {

class SilentAsk final : public Ask {
public:
    int MessageBox(std::string_view, unsigned type, int) override { return DefaultAnswer(type); }
};

SilentAsk g_silentAsk;
std::atomic<Ask*> g_installedAsk{nullptr};

}  // namespace

Ask& Ask::Current() {
    Ask* ask = g_installedAsk.load();
    return ask ? *ask : g_silentAsk;
}

void Ask::Install(Ask* ask) { g_installedAsk.store(ask); }

std::vector<std::string> Ask::ChooseFiles(const FileRequest& request) {
    std::string path = ChooseFile(request);
    if (path.empty()) {
        return {};
    }
    return {std::move(path)};
}

int AfxMessageBox(std::string_view text, unsigned type, int code) {
    return Ask::Current().MessageBox(text, type, code);
}
