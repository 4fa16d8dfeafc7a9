#pragma once

#include <array>
#include <atomic>
#include <string>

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
// The output that created the newest link group (-1: none yet) and that
// group's slot (written only).
extern std::atomic<int> g_nLinkMaster;
extern std::atomic<int> g_nLinkMasterSlot;

// Requests the change poller serves before any parameter group: the live
// preset's name (system index 0) and the option block (system index 8).
extern std::atomic<int> g_bSendPresetName;
extern std::atomic<int> g_bSendSystem8;

// The model owns this state and the program-wide entries below, declared
// with the image (image/Flags.h, image/DataDefine.h) for the layers that
// read them. The model and its start-up reset (Init_Data) write them
// directly; every layer above changes them only through these functions.
// An output index outside 0..11 changes nothing.

void SetCurPage(int page);
void SetCurInputSource(int source);
// Both copies of the input block's bytes 0 and 1.
void SetCurInputMode(int source, int subMode);
void SetCurveShown(int output, int shown);
// Returns 1 when the map was locked before.
int SetOutputMapLocked(int locked);
void SetLinkActive(int active);
// g_nLinkMaster and g_nLinkMasterSlot; a slot of -1 leaves the slot as it is.
void SetLinkMaster(int master, int slot);
// g_nCurOutput: the output being edited (0..11).
void SetCurOutput(int output);
// g_nLinkGroup: output's link group (outputs of equal ids edit together).
void SetLinkGroup(int output, int group);
// g_bPresetModified: the live settings equal the stored preset again (after
// a save, a load or a whole-preset send).
void ClearPresetModified();
// The poller's requests: the preset name, the option block, and the master
// and input blocks (g_nFlags entries 24 and 25).
void RequestPresetNameSend(int send);
void RequestOptionBlockSend();
void SetMasterBlockRequest(int request);
void SetInputBlockRequest(int request);
// g_strLastPresetName: the name the live preset was last given (a file's
// title); the poller compares it with "Custom". Caller holds g_ModelMutex.
void SetLastPresetName(std::string name);
