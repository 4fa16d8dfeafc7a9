#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <string>

#include "doc/VeltroDoc.h"
#include "image/DataDefine.h"
#include "image/ModelMutex.h"
#include "tests/support/valid_image.h"
#include "tools/simdevice/SimDevice.h"

// The records a preset transfer carries: the four music inputs and the
// twelve outputs.
inline bool SamePresetRecords(const DeviceImage& a, const DeviceImage& b) {
    for (int i = 0; i < MusicRecord::kCount; ++i) {
        const auto x = MusicRecordOf(const_cast<DeviceImage&>(a), i);
        const auto y = MusicRecordOf(const_cast<DeviceImage&>(b), i);
        if (!std::equal(x.begin(), x.end(), y.begin())) {
            return false;
        }
    }
    for (int j = 0; j < OutRecord::kCount; ++j) {
        const auto x = OutRecordOf(a, j);
        const auto y = OutRecordOf(b, j);
        if (!std::equal(x.begin(), x.end(), y.begin())) {
            return false;
        }
    }
    return true;
}

// The preset name at the image's start, up to its 0.
inline std::string PresetNameText(const DeviceImage& image) {
    return std::string(reinterpret_cast<const char*>(image.data()));
}

// Every output record of image carries mark in its name group (0x20 unlocked,
// 0x21 locked), byte 288 as a file writer leaves it while unlocked.
inline void MarkImage(DeviceImage& image, std::uint8_t mark) {
    for (int j = 0; j < OutRecord::kCount; ++j) {
        const auto record = OutRecordOf(image, j);
        record[OutRecord::kName] = OutRecord::kUnlocked;
        record[OutRecord::kLockMark] = mark;
    }
}

// A preset image the pages and strips show as it stands: the outputs' mix
// levels, band gains (-12..+12 dB), levels, delays and phase angles in their
// ranges, the lock marks as given.
inline DeviceImage PageSafeImage(unsigned seed, std::uint8_t mark = OutRecord::kUnlocked) {
    DeviceImage image = ValidDeviceImage(seed);
    for (int j = 0; j < OutRecord::kCount; ++j) {
        const auto record = OutRecordOf(image, j);
        for (int b = 0; b < OutRecord::kBands; ++b) {
            const auto band = record.subspan(static_cast<std::size_t>(b) * 8, 8);
            SetWord(band, BandRecord::kGain,
                    static_cast<std::uint16_t>(480 + (seed + 11 * j + 5 * b) % 241));
        }
        SetWord(record, OutRecord::kGain, static_cast<std::uint16_t>((seed * 37 + 13 * j) % 601));
        SetWord(record, OutRecord::kDelay, static_cast<std::uint16_t>((seed + 29 * j) % 961));
        SetWord(record, OutRecord::kAttack, static_cast<std::uint16_t>(20 + (seed + 7 * j) % 181));
        for (int k = 0; k < OutRecord::kMixSources; ++k) {
            record[OutRecord::kMix + static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>((seed + 7 * j + 3 * k) % 101);
        }
    }
    MarkImage(image, mark);
    return image;
}

// The all-presets file at path, read over cleared stored presets, gives each
// stored preset the records of the device's preset in the same place.
inline void ExpectStoredPresetsReadBack(CVeltroDoc& doc, const std::string& path,
                                        const SimDevice& device) {
    {
        std::lock_guard guard(g_ModelMutex);
        for (auto& image : g_StoredImage) {
            image.fill(0);
        }
    }
    ASSERT_EQ(doc.ReadFile(PcFile::AllPresets, path), 1);
    for (int k = 1; k <= kStoredPresets; ++k) {
        std::lock_guard guard(g_ModelMutex);
        EXPECT_TRUE(
            SamePresetRecords(g_StoredImage[static_cast<std::size_t>(k - 1)], device.Image(k)))
            << k;
    }
}

// The device's stored presets carry the records and names of stored, and its
// live preset the records of live.
inline bool DeviceHoldsPresets(const SimDevice& device,
                               const std::array<DeviceImage, kStoredPresets>& stored,
                               const DeviceImage& live) {
    for (int k = 0; k < kStoredPresets; ++k) {
        const DeviceImage slot = device.Image(k + 1);
        const DeviceImage& expected = stored[static_cast<std::size_t>(k)];
        if (!SamePresetRecords(slot, expected) || PresetNameText(slot) != PresetNameText(expected)) {
            return false;
        }
    }
    return SamePresetRecords(device.Image(0), live);
}
