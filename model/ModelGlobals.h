#pragma once

#include <array>
#include <atomic>

class CKTV_OutData;

// Program-wide state of the channel model that pages, the view and the change
// poller share. Flags read across threads are atomic.

// The page shown: 0, 1 the output page, 2.
extern std::atomic<int> g_nCurPage;
// Copies of g_InputBlock bytes 0 and 1 for the input, level and output pages.
extern std::atomic<int> g_nCurInputSource;
extern std::atomic<int> g_nCurInputSubMode;
// Per output: the response graph also draws that output's curve.
extern std::array<std::atomic<int>, 12> g_bShowCurve;
// The output page's lock of the speaker-position map.
extern std::atomic<int> g_bOutputMapLocked;

// The output link table: the output objects by index, so that an edit can
// reach the other members of its link group (g_nLinkGroup). Written when the
// preset model is built or destroyed, on the GUI thread.
extern std::array<CKTV_OutData*, 12> g_pLinkOut;
// Some output link group exists.
extern std::atomic<int> g_bLinkActive;

// Requests the change poller serves before any parameter group: the live
// preset's name (system index 0) and the option block (system index 8).
extern std::atomic<int> g_bSendPresetName;
extern std::atomic<int> g_bSendSystem8;
