#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "image/SystemIndex.h"

// The unit's own settings, mirrored from the device in small byte blocks and
// exchanged as system data (type 9) by system index. Guarded by g_ModelMutex:
// the link worker stores replies into them, the GUI edits them.

// Index 2: current input source (byte 0), a second input byte, and the master
// level kept per source (bytes 2..7, see MasterLevelByteOf).
extern std::array<std::uint8_t, 8> g_InputBlock;
// The g_InputBlock byte that keeps the master level of an input source code:
// 0 -> 2, 1 -> 3, 2 -> 4, 3 -> 5, 5 -> 7; nullopt for a source without one.
std::optional<std::size_t> MasterLevelByteOf(int source);
// Index 5: master level word, noise threshold (byte 3), input-page mode
// (byte 4), master output on (byte 6).
extern std::array<std::uint8_t, 8> g_MasterBlock;
// Indexes 6 and 7: bytes 0..11 the speaker-position code of each output.
extern std::array<std::uint8_t, 16> g_OutputAssign;
// Index 52 in byte 0: the current preset (0 live, 1..6 stored); the share
// file carries seven more bytes after it.
extern std::array<std::uint8_t, 8> g_CurPresetBlock;
extern std::uint8_t& g_nCurPreset;
// Index 8: option bytes; byte 4 the boot-default input source (0xFF none).
extern std::array<std::uint8_t, 8> g_OptionBlock;
// Index 18: bytes 8..47 the serial-number text.
extern std::array<std::uint8_t, 48> g_DeviceInfoBlock;
// Index 4 fills bytes 0..10: the version label ("DOVO-DI2.00").
extern std::array<std::uint8_t, 12> g_VersionBlock;
// Index 64: the device's mode rows.
extern std::array<std::uint8_t, 98> g_ModeRows;
// Index 3: one entry per byte of the last status reply.
extern std::array<int, kDeviceStatusCount> g_nDeviceStatus;

// The block a system write of index carries; empty for an index whose
// payload is no block (the name, which comes from an image, the reset
// commands, whose payload is zeros, and every index without a write).
std::span<const std::uint8_t> SystemBlockOf(int index);

// The start-up values of every block.
void ResetSystemBlocks();
