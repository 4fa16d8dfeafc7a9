#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The system indexes: with data type 9, the index byte of a frame names the
// system data it reads or writes.
enum SystemIndex : std::uint8_t {
    kSysPresetName = 0,
    kSysInput = 2,
    kSysStatus = 3,
    kSysVersion = 4,
    kSysMaster = 5,
    kSysAssignLow = 6,
    kSysAssignHigh = 7,
    kSysOption = 8,
    kSysDeviceInfo = 18,
    kSysCurPreset = 52,
    kSysModeRows = 64,
    kSysWifiReset = 65,
    kSysFactoryReset = 96,
    kSysHandshake = 204,
};

// Index 3: one entry per byte of the last status reply.
inline constexpr std::size_t kDeviceStatusCount = 35;

// What a system index carries: the payload of a write of it (0: it has no
// write) and the largest reply payload its store takes (0: not stored).
struct SystemIndexSizes {
    int index;
    std::size_t write;
    std::size_t reply;
};

inline constexpr std::array<SystemIndexSizes, 13> kSystemIndexSizes{{
    {kSysPresetName, 16, 16},
    {kSysInput, 8, 8},
    {kSysStatus, 0, kDeviceStatusCount},
    {kSysVersion, 0, 11},
    {kSysMaster, 8, 8},
    {kSysAssignLow, 8, 8},
    {kSysAssignHigh, 8, 8},
    {kSysOption, 8, 8},
    {kSysDeviceInfo, 48, 48},
    {kSysCurPreset, 1, 1},
    {kSysModeRows, 98, 98},
    {kSysWifiReset, 8, 0},
    {kSysFactoryReset, 8, 0},
}};

constexpr SystemIndexSizes SizesOfSystemIndex(int index) {
    for (const SystemIndexSizes& sizes : kSystemIndexSizes) {
        if (sizes.index == index) {
            return sizes;
        }
    }
    return {index, 0, 0};
}

// The payload length of a system write of index; nullopt for an index that
// has no write.
constexpr std::optional<std::size_t> SystemWriteLength(int index) {
    const std::size_t length = SizesOfSystemIndex(index).write;
    return length != 0 ? std::optional<std::size_t>(length) : std::nullopt;
}

// The largest reply payload an index's store can take (0: not stored).
constexpr std::size_t SystemReplyCapacity(int index) {
    return SizesOfSystemIndex(index).reply;
}
