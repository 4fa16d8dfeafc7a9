#include "model/ModelGlobals.h"

std::atomic<int> g_nCurPage{0};
std::atomic<int> g_nCurInputSource{0};
std::atomic<int> g_nCurInputSubMode{0};
std::array<std::atomic<int>, 12> g_bShowCurve{};
std::atomic<int> g_bOutputMapLocked{0};
std::array<CKTV_OutData*, 12> g_pLinkOut{};
std::atomic<int> g_bLinkActive{0};
std::atomic<int> g_bSendPresetName{0};
std::atomic<int> g_bSendSystem8{0};
