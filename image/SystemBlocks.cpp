/*
 * Holds the storage for each system-data block and maps a system index to the bytes a write of it
 * sends. The compile-time checks tie each block's size to the write lengths in kSystemIndexSizes.
 * SystemBlockOf hands out read-only views of those same arrays, and ResetSystemBlocks puts them
 * back to start-up values.
 */
#include "image/SystemBlocks.h"

#include <tuple>

std::array<std::uint8_t, 8> g_InputBlock{};
std::array<std::uint8_t, 8> g_MasterBlock{};
std::array<std::uint8_t, 16> g_OutputAssign{};
std::array<std::uint8_t, 8> g_CurPresetBlock{};
// An alias of byte 0 of g_CurPresetBlock, so storing the preset number changes the byte that index
// 52 sends.
std::uint8_t& g_nCurPreset = g_CurPresetBlock[0];
std::array<std::uint8_t, 8> g_OptionBlock{};
std::array<std::uint8_t, 48> g_DeviceInfoBlock{};
std::array<std::uint8_t, 12> g_VersionBlock{};
std::array<std::uint8_t, 98> g_ModeRows{};
std::array<int, kDeviceStatusCount> g_nDeviceStatus{};

namespace {

template <typename Block>
constexpr std::size_t kLength = std::tuple_size_v<Block>;

// A block is what the write of its index carries, byte for byte.
static_assert(SystemWriteLength(kSysInput) == kLength<decltype(g_InputBlock)>);
static_assert(SystemWriteLength(kSysMaster) == kLength<decltype(g_MasterBlock)>);
// The two assignment indexes share one 16-byte array: 8 + 8 = 16.
static_assert(*SystemWriteLength(kSysAssignLow) + *SystemWriteLength(kSysAssignHigh) ==
              kLength<decltype(g_OutputAssign)>);
static_assert(SystemWriteLength(kSysOption) == kLength<decltype(g_OptionBlock)>);
static_assert(SystemWriteLength(kSysDeviceInfo) == kLength<decltype(g_DeviceInfoBlock)>);
static_assert(SystemWriteLength(kSysCurPreset) <= kLength<decltype(g_CurPresetBlock)>);
static_assert(SystemWriteLength(kSysModeRows) == kLength<decltype(g_ModeRows)>);

}  // namespace

// Source 4 and any code outside 0..5 get nullopt, so byte 6 is never chosen; source 5 skips to
// byte 7.
std::optional<std::size_t> MasterLevelByteOf(int source) {
    switch (source) {
        case 0:
        case 1:
        case 2:
        case 3:
            return static_cast<std::size_t>(source + 2);
        case 5:
            return 7;
        default:
            return std::nullopt;
    }
}

std::span<const std::uint8_t> SystemBlockOf(int index) {
    switch (index) {
        case kSysInput:
            return g_InputBlock;
        case kSysMaster:
            return g_MasterBlock;
        case kSysAssignLow:
            // Index 6 sends bytes 0..7 of g_OutputAssign and index 7 sends bytes 8..15, each 8
            // bytes by its write length.
            return std::span(g_OutputAssign).first(*SystemWriteLength(kSysAssignLow));
        case kSysAssignHigh:
            return std::span(g_OutputAssign).last(*SystemWriteLength(kSysAssignHigh));
        case kSysOption:
            return g_OptionBlock;
        case kSysDeviceInfo:
            return g_DeviceInfoBlock;
        case kSysCurPreset:
            // Only the first byte, the preset number, is sent; the other seven bytes stay local.
            return std::span(g_CurPresetBlock).first(*SystemWriteLength(kSysCurPreset));
        case kSysModeRows:
            return g_ModeRows;
        default:
            return {};
    }
}

void ResetSystemBlocks() {
    g_ModeRows.fill(0);
    // Input source 1 with a level of 60 kept for every source; below, master noise threshold 55
    // with output on, and option byte 4 at 0xFF for no boot-default source.
    g_InputBlock = {1, 0, 60, 60, 60, 60, 60, 60};
    g_MasterBlock = {60, 0, 0, 55, 0, 0, 1, 0};
    g_OptionBlock = {0, 0, 0, 0, 0xFF, 0, 0, 2};
    g_OutputAssign.fill(0);
    g_CurPresetBlock.fill(0);
    g_DeviceInfoBlock.fill(0);
    g_VersionBlock.fill(0);
    g_nDeviceStatus.fill(0);
}
