// The small windows every user meets. --dialog transfer: the transfer window
// part way through a preset's download, its label blinking while the
// transfer runs; --dialog message-box: a question of the program's, as the
// band editors ask it, with its Yes and No keys in the gallery's language.
#include <memory>
#include <string>

#include "app/DisplayDlg.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"
#include "platform/core/TransferProgressState.h"
#include "platform/qt/MessageBox.h"
#include "res/ProgramTexts.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

// A preset read of 48 numbered packets, 20 of them answered.
constexpr int kPackets = 48;
constexpr int kAnswered = 20;

const GalleryRegistration kTransfer("dialog", "transfer", [] {
    auto window = std::make_unique<CDisplayDlg>(nullptr);
    window->ProgressState()->SetRange(0, kPackets);
    window->ProgressState()->SetPos(kAnswered);
    // Busy for as long as the gallery shows it: the window's timer would
    // hide it once the transfer ended.
    g_bTransferBusy = 1;
    window->ShowProgress(1);
    GalleryShow show;
    show.widget = std::move(window);
    return show;
});

const GalleryRegistration kMessageBox("dialog", "message-box", [] {
    // The caption "提示" or "Prompting", whatever the language, as the
    // program's questions pick it.
    const int code = g_bChinese ? -2 : -3;
    GalleryShow show;
    show.widget = std::make_unique<CMessageBox>(std::string(Tr(g_strAskResetEq)), MB_YESNO,
                                                g_strProductName, code);
    return show;
});

}  // namespace
