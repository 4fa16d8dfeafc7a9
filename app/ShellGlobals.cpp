#include "app/ShellGlobals.h"

int g_nDeviceMode = 1;
int g_bRelinkPending = 0;
std::string g_szProgramDir;
CDisplayDlg* g_pDisplayDlg = nullptr;
QWidget* g_pProgramDlg = nullptr;
QWidget* g_pAdvSetingDlg = nullptr;
