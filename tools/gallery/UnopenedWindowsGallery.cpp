// The windows the program has but no command opens. --dialog app-about: the
// application's own about box (the settings menu's about box is --dialog
// about); exit-prompt: the question whether to save the preset file;
// warning: the one-button message dialog with a message of the program's;
// data-monitor: the written and read data logs, empty as the view keeps
// them. --page splash: the start page with the splash window centred over
// it, its picture loaded from a file; lock-picture: the lock picture page
// of the gallery's language, in the page area's place and size.
#include <QTemporaryDir>

#include <memory>
#include <utility>

#include "app/AboutDlg.h"
#include "app/CaptionView.h"
#include "app/Encryption.h"
#include "app/LockDataDlg.h"
#include "app/SaveData_Dlg.h"
#include "app/SplashWnd.h"
#include "app/ViewControls.h"
#include "app/ViewLayout.h"
#include "app/WarnDlg.h"
#include "platform/core/TextTable.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ResourceStore.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

constexpr TextPair kMessage{"No connection can be opened", "没有连接可以打开"};
// The splash window stays far past the shot.
constexpr int kSplashTimeoutMs = 60'000;

template <class Window, class... Args>
GalleryShow Show(Args&&... args) {
    GalleryShow show;
    show.widget = std::make_unique<Window>(std::forward<Args>(args)...);
    return show;
}

// The start page's owner and the splash's picture file.
struct SplashParts {
    MessageReceiver frame;  // takes the page's commands; none is handled
    QTemporaryDir folder;
    QString picture = folder.filePath(QStringLiteral("splash.bmp"));
};

const GalleryRegistration kAppAbout("dialog", "app-about", [] { return Show<CAboutDlg>(); });

const GalleryRegistration kExitPrompt("dialog", "exit-prompt",
                                      [] { return Show<CSaveData_Dlg>(); });

const GalleryRegistration kWarning("dialog", "warning",
                                   [] { return Show<CWarnDlg>(Text(kMessage)); });

const GalleryRegistration kDataMonitor("dialog", "data-monitor",
                                       [] { return Show<CLockDataDlg>(); });

const GalleryRegistration kSplash("page", "splash", [] {
    auto parts = std::make_shared<SplashParts>();
    // The program's picture, as the settings menu's about box shows it.
    ResourceStore::Instance().Bitmap(275).save(parts->picture);
    GalleryShow show;
    show.widget = std::make_unique<CCaptionView>(parts->frame);
    show.keep = parts;
    // Once the page shows, so that the splash centres over it where it stands.
    show.afterShown = [picture = parts->picture](GalleryShow& shown) {
        CSplashWnd::ShowSplashScreen(kSplashTimeoutMs, picture, shown.widget.get());
        shown.popups.emplace_back(CSplashWnd::Current());
    };
    return show;
});

const GalleryRegistration kLockPicture("page", "lock-picture", [] {
    GalleryShow show;
    show.widget = std::make_unique<CEncryption>();
    show.widget->resize(ViewRectOf(kIdPageArea).size());
    return show;
});

}  // namespace
