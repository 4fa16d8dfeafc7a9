/*
 * Defines the shared link flags, each starting at zero; ClearLinkFlags zeroes only the exchange
 * state array.
 */
#include "device/LinkFlags.h"

std::array<std::atomic<int>, kLinkFlagCount> g_LinkFlags{};
std::atomic<int> g_bLinkRunning{0};
std::atomic<int> g_bEmptyReply{0};
std::atomic<int> g_bUpdateFinished{0};
std::atomic<int> g_bUpdateCancel{0};
std::atomic<int> g_nFirmwareStep{0};

void ClearLinkFlags() {
    for (auto& f : g_LinkFlags) {
        f = 0;
    }
}
