/*
 * Builds the table of default input mixes, indexed by speaker code, once during static
 * initialisation. Each code's position family and role choose which sources get 100; every other
 * source stays 0.
 */
#include "model/DefaultMix.h"

#include <initializer_list>

namespace {

// Sources numbered 1..16 in mix order: Hi.Level1..10, AUX-L/R, SPDIF-L/R,
// Bluetooth-L/R.
MixLevels Sources(std::initializer_list<int> sources) {
    MixLevels mix{};
    for (int s : sources) {
        // Sources are numbered from 1, so source 11 lands in slot 10.
        mix[static_cast<std::size_t>(s - 1)] = 100;
    }
    return mix;
}

MixLevels MixOf(const SpeakerPosInfo& info) {
    switch (info.family) {
        case SpkFamily::FrontLeft:
            return Sources({1, 11, 13, 15});
        case SpkFamily::FrontRight:
            return Sources({2, 12, 14, 16});
        case SpkFamily::RearLeft:
            return Sources({3, 11, 13, 15});
        case SpkFamily::RearRight:
            return Sources({4, 12, 14, 16});
        // A subwoofer with a left or right role takes that side's front mix; any other role falls
        // through to the centre's mix of both sides.
        case SpkFamily::Subwoofer:
            if (info.role == SpkRole::Left) {
                return Sources({1, 11, 13, 15});
            }
            if (info.role == SpkRole::Right) {
                return Sources({2, 12, 14, 16});
            }
            [[fallthrough]];
        case SpkFamily::Centre:
            return Sources({1, 2, 11, 12, 13, 14, 15, 16});
        case SpkFamily::None:
            break;
    }
    // Position None, or any family the switch does not name, gets an all-zero mix.
    return {};
}

std::array<MixLevels, kSpkCodeCount> MakeDefaultMix() {
    std::array<MixLevels, kSpkCodeCount> table{};
    for (std::size_t code = 0; code < table.size(); ++code) {
        table[code] = MixOf(g_SpeakerPosInfo[code]);
    }
    return table;
}

}  // namespace

// g_SpeakerPosInfo is constant-initialised, so it is ready before this runs.
const std::array<MixLevels, kSpkCodeCount> g_DefaultMix = MakeDefaultMix();
