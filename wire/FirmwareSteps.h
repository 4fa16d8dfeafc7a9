#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Firmware-update steps. Each travels as a system write (type 9) whose index
// byte is the step code; the device answers with the same index.
enum FirmwareStep : std::uint8_t {
    HEXApply = 0x36,              // the device prepares for new firmware
    HEXStart = 0x37,              // first four controller-image bytes
    HEXData = 0x38,               // 48 controller-image bytes
    HEXEnd = 0x39,                // controller-image checksum; the update is over
    IAP_DSP_REQUEST_INFO = 0x3A,  // opens the signal-processor part (erases)
    IAP_DSP_DATA = 0x3B,          // offset word and 44 signal-processor bytes
    IAP_DSP_END_INF = 0x3C,       // known to the readers, never sent
    HEXSync = 0xFF,               // the sync reports before the first step
};

constexpr bool IsFirmwareStep(int index) {
    return index >= HEXApply && index <= IAP_DSP_END_INF;
}

// The sync pattern: pairs 0x43, 0x11 over the whole of bytes (the sync
// frame's payload, a sync report behind its report id).
constexpr void FillSyncPairs(std::span<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = i % 2 == 0 ? 0x43 : 0x11;
    }
}
