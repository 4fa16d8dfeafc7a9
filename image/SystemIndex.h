#pragma once

#include <cstdint>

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
