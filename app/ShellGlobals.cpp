/*
 * Shell-wide globals with their starting values: device mode 1, all else zero, null or empty.
 */
#include "app/ShellGlobals.h"

int g_nDeviceMode = 1;
int g_bRelinkPending = 0;
std::string g_szProgramDir;
CVeltroView* g_pMainView = nullptr;
CDisplayDlg* g_pDisplayDlg = nullptr;
QWidget* g_pProgramDlg = nullptr;
QWidget* g_pAdvSetingDlg = nullptr;
