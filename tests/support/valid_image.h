/*
 * Builds a reproducible device image for tests. A seeded generator fills every byte. Then each
 * effect, mic, music and output record is given band and crossover fields within the ranges drawn
 * here, and all but the outputs get a name. Because every value comes from one generator in a
 * fixed order of calls, a seed repeats its image.
 */
#pragma once

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "image/DataDefine.h"

// A live image as a device could send it: random bytes, with valid band
// and crossover fields and the names the channels carry.
inline DeviceImage ValidDeviceImage(unsigned seed) {
    std::mt19937 rng(seed);
    // Draws a whole number from lo to hi, both ends included, from the shared generator; the order
    // of calls decides every value.
    const auto any = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    DeviceImage image;
    for (auto& b : image) {
        b = static_cast<std::uint8_t>(any(0, 255));
    }
    const auto bands = [&](std::span<std::uint8_t> rec, int count) {
        for (int k = 0; k < count; ++k) {
            // Each band takes 8 bytes, so band k starts at byte 8k; the effect's third band starts
            // at 16.
            const auto band = rec.subspan(static_cast<std::size_t>(k) * 8, 8);
            SetWord(band, BandRecord::kFrequency, static_cast<std::uint16_t>(any(20, 20000)));
            SetWord(band, BandRecord::kGain, static_cast<std::uint16_t>(any(400, 800)));
            SetWord(band, BandRecord::kBandwidth, static_cast<std::uint16_t>(any(0, 295)));
            band[BandRecord::kSlope] = static_cast<std::uint8_t>(any(0, 1));
            band[BandRecord::kKind] = static_cast<std::uint8_t>(any(0, 2));
        }
    };
    const auto xover = [&](std::span<std::uint8_t> rec, std::size_t at) {
        // Two crossover halves of 4 bytes each, at `at` and `at`+4, each a 16-bit frequency
        // followed by two one-byte fields.
        for (std::size_t half : {std::size_t{0}, std::size_t{4}}) {
            SetWord(rec, at + half, static_cast<std::uint16_t>(any(20, 20000)));
            rec[at + half + 2] = static_cast<std::uint8_t>(any(0, 2));
            rec[at + half + 3] = static_cast<std::uint8_t>(any(0, 8));
        }
    };
    // Zeroes all 8 bytes first, so "Hall" is followed by four zero bytes.
    const auto name = [](std::span<std::uint8_t> rec, std::size_t at, std::string_view text) {
        const auto field = rec.subspan(at, 8);
        std::fill(field.begin(), field.end(), 0);
        std::copy(text.begin(), text.end(), field.begin());
    };
    const auto effect = EffectRecordOf(image);
    bands(effect, 3);
    xover(effect, EffectRecord::kXover);
    name(effect, EffectRecord::kName, "Hall");
    const auto mic = MicRecordOf(image);
    bands(mic, MicRecord::kBands);
    xover(mic, MicRecord::kXover);
    name(mic, MicRecord::kName, "Mic 1");
    for (int i = 0; i < MusicRecord::kCount; ++i) {
        const auto rec = MusicRecordOf(image, i);
        bands(rec, MusicRecord::kBands);
        xover(rec, MusicRecord::kXover);
        name(rec, MusicRecord::kName, "Music " + std::to_string(i + 1));
    }
    for (int j = 0; j < OutRecord::kCount; ++j) {
        const auto rec = OutRecordOf(image, j);
        bands(rec, OutRecord::kBands);
        xover(rec, OutRecord::kXover);
    }
    SetWord(OutRecordOf(image, 3), OutRecord::kGain, 0);  // a muted output
    return image;
}
