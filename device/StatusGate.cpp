/*
 * Compares the stored device status with the input and master blocks, and keeps the link bit last
 * shown. With these, the reply side posts only a status that changes what the view shows.
 */
#include "device/StatusGate.h"

#include <cstdint>

#include "image/SystemBlocks.h"

CStatusGate::Difference CStatusGate::Compare() {
    const auto status = [](std::size_t k) { return static_cast<std::uint8_t>(g_nDeviceStatus[k]); };
    Difference d;
    d.source = status(kStatusSource) != g_InputBlock[0];
    // Entries 2 up to the input block's size are compared; entry 1 is not.
    for (std::size_t k = 2; k < g_InputBlock.size(); ++k) {
        d.levels = d.levels || status(k) != g_InputBlock[k];
    }
    d.levels = d.levels || status(kStatusMasterOn) != g_MasterBlock[kMasterOn];
    return d;
}

bool CStatusGate::ShouldPost() const {
    const Difference d = Compare();
    return d.source || d.levels || m_nShownLink.load() != g_nDeviceStatus[kStatusLink];
}

void CStatusGate::MarkShown() {
    m_nShownLink = g_nDeviceStatus[kStatusLink];
}
