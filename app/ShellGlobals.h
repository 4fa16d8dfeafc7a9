#pragma once

#include <string>

class CDisplayDlg;
class CVeltroView;
class QWidget;

// The device mode the frame shows: 1 or 2.
extern int g_nDeviceMode;
// Set to reconnect after a device-mode change; nothing sets it yet.
extern int g_bRelinkPending;
// The folder of the program's executable.
extern std::string g_szProgramDir;

// The main view once it has started; null before and after.
extern CVeltroView* g_pMainView;

// The transfer window, once the view has made it.
extern CDisplayDlg* g_pDisplayDlg;
// The open device-preset dialog and the advanced dialog, or null: the
// transfer window disables one of them while it shows.
extern QWidget* g_pProgramDlg;
extern QWidget* g_pAdvSetingDlg;
