/*
 * Defines the shared int flags: one 64-entry atomic array whose named entries are also reached
 * through references, plus separate atomics for the link and output state. Setters store 1 for any
 * nonzero argument.
 */
#include "image/Flags.h"

#include "image/SystemBlocks.h"

namespace {

constexpr std::size_t kOptionBootSource = 4;

}  // namespace

std::array<std::atomic<int>, kFlagCount> g_nFlags{};

// Each reference aliases its array entry, so writing g_bDataLocked also changes g_nFlags[29].
std::atomic<int>& g_bHasMcuImage = g_nFlags[kFlagHasMcuImage];
std::atomic<int>& g_bLinkJoinPending = g_nFlags[kFlagLinkJoinPending];
std::atomic<int>& g_bLockCommandUsed = g_nFlags[kFlagLockCommandUsed];
std::atomic<int>& g_bDataLocked = g_nFlags[kFlagDataLocked];
std::atomic<int>& g_bJustUnlocked = g_nFlags[kFlagJustUnlocked];
std::atomic<int>& g_b96kMode = g_nFlags[kFlag96kMode];

std::atomic<int> g_bDeviceSynced{0};
std::atomic<int> g_bPresetModified{0};
std::atomic<int> g_nLinkState{kLinkNone};
std::atomic<int> g_nCurOutput{0};
std::array<std::atomic<int>, 12> g_nLinkGroup{};

void SetLinkJoinPending(int pending) {
    g_bLinkJoinPending = pending ? 1 : 0;
}

void SetNoiseDialogOpen(int open) {
    g_nFlags[kFlagNoiseDlgOpen] = open ? 1 : 0;
}

int UpdateSourceIsBoot() {
    // Example: input byte 0 = 3 and option byte 4 = 3 store 1; any mismatch stores 0.
    g_nFlags[kFlagSourceIsBoot] = g_InputBlock[0] == g_OptionBlock[kOptionBootSource] ? 1 : 0;
    return g_nFlags[kFlagSourceIsBoot];
}
