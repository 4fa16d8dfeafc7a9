#pragma once

#include <array>
#include <cstdint>

#include "image/DataDefine.h"
#include "image/SpeakerPos.h"

// The input mix that suits a speaker position: 100 % for the sources the
// position hears, 0 for the others. A left speaker hears the left channels of
// AUX, S/PDIF and Bluetooth and a high-level input of its own, a right speaker
// the right channels, centre and mono subwoofer both sides.
using MixLevels = std::array<std::uint8_t, OutRecord::kMixSources>;
extern const std::array<MixLevels, kSpkCodeCount> g_DefaultMix;
