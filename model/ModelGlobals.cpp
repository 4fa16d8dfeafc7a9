/*
 * Defines the shared page, curve, link and request state, plus the setters the upper layers use to
 * change it. Flag setters store only 0 or 1, and an output index out of range is ignored.
 */
#include "model/ModelGlobals.h"

#include <cstddef>

#include "image/DataDefine.h"
#include "image/Flags.h"

namespace {

// Checks against g_nLinkGroup's size, and the same check guards the g_bShowCurve index.
bool IsOutput(int output) {
    return output >= 0 && output < static_cast<int>(g_nLinkGroup.size());
}

}  // namespace

std::atomic<int> g_nCurPage{0};
std::atomic<int> g_nCurInputSource{0};
std::atomic<int> g_nCurInputSubMode{0};
std::array<std::atomic<int>, 12> g_bShowCurve{};
std::atomic<int> g_bOutputMapLocked{0};
std::array<CKTV_OutData*, 12> g_pLinkOut{};
std::atomic<int> g_bLinkActive{0};
// -1 means no link group has been created yet.
std::atomic<int> g_nLinkMaster{-1};
std::atomic<int> g_nLinkMasterSlot{-1};
std::atomic<int> g_bSendPresetName{0};
std::atomic<int> g_bSendSystem8{0};

void SetCurPage(int page) {
    g_nCurPage = page;
}

void SetCurInputSource(int source) {
    g_nCurInputSource = source;
}

void SetCurInputMode(int source, int subMode) {
    g_nCurInputSource = source;
    g_nCurInputSubMode = subMode;
}

void SetCurveShown(int output, int shown) {
    if (IsOutput(output)) {
        g_bShowCurve[static_cast<std::size_t>(output)] = shown ? 1 : 0;
    }
}

// exchange sets the new lock and returns the old one in a single atomic step.
int SetOutputMapLocked(int locked) {
    return g_bOutputMapLocked.exchange(locked ? 1 : 0);
}

void SetLinkActive(int active) {
    g_bLinkActive = active ? 1 : 0;
}

// The master is always written. A negative slot keeps the slot that was stored before.
void SetLinkMaster(int master, int slot) {
    g_nLinkMaster = master;
    if (slot >= 0) {
        g_nLinkMasterSlot = slot;
    }
}

void SetCurOutput(int output) {
    g_nCurOutput = output;
}

void SetLinkGroup(int output, int group) {
    if (IsOutput(output)) {
        g_nLinkGroup[static_cast<std::size_t>(output)] = group;
    }
}

void ClearPresetModified() {
    g_bPresetModified = 0;
}

void RequestPresetNameSend(int send) {
    g_bSendPresetName = send ? 1 : 0;
}

void RequestOptionBlockSend() {
    g_bSendSystem8 = 1;
}

void SetMasterBlockRequest(int request) {
    g_nFlags[kFlagMasterRequest] = request ? 1 : 0;
}

void SetInputBlockRequest(int request) {
    g_nFlags[kFlagInputRequest] = request ? 1 : 0;
}

void SetLastPresetName(std::string name) {
    g_strLastPresetName = std::move(name);
}
