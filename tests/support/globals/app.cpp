// The application's program-wide values.
#include "app/FolderSettings.h"
#include "app/InputNoiseDlg.h"
#include "app/LanguageChoice.h"
#include "app/LockDataDlg.h"
#include "app/ShellGlobals.h"
#include "app/SplashWnd.h"
#include "app/Veltro.h"
#include "app/ViewFileCommands.h"
#include "tests/support/GlobalWatchList.h"

namespace {

// Built during static initialization, so the application's globals join the watch list before any
// test runs.
const GlobalWatchList::Part kPart([](GlobalWatchList& list) {
    list.Watch("g_nDeviceMode", g_nDeviceMode);
    list.Watch("g_bRelinkPending", g_bRelinkPending);
    list.Watch("g_szProgramDir", g_szProgramDir);
    // The dialog and view pointers are handles: KeptGlobals leaves them alone, so a test that
    // leaves one set still fails.
    list.WatchHandle("g_pMainView", g_pMainView);
    list.WatchHandle("g_pDisplayDlg", g_pDisplayDlg);
    list.WatchHandle("g_pProgramDlg", g_pProgramDlg);
    list.WatchHandle("g_pAdvSetingDlg", g_pAdvSetingDlg);
    list.WatchHandle("g_pInputNoiseDlg", g_pInputNoiseDlg);
    list.WatchHandle("g_pLockDataDlg", g_pLockDataDlg);
    list.Watch("g_nLineSet", g_nLineSet);
    list.Watch("g_strLanguage", g_strLanguage);
    list.Watch("g_strAllPresetsPath", g_strAllPresetsPath);
    // The splash switch has no variable to copy; its value is read with IsSplashEnabled and put
    // back with EnableSplashScreen.
    list.Add("the splash screen's switch", GlobalWatchList::Kind::kState,
             WatchAccessors(&CSplashWnd::IsSplashEnabled, &CSplashWnd::EnableSplashScreen));
    // The link-group bookkeeping the application object carries.
    list.Watch("theApp's link groups", static_cast<LinkGroupBook&>(theApp));
});

}  // namespace
