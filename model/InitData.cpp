/*
 * Resets the model to its start-up state while holding g_ModelMutex. That covers the EQ and band
 * fields of every live record, the preset name of every stored image, the system blocks, the view
 * selection, the speaker positions with each output's default mix, and the link and curve flags.
 * ResetImages zeroes only chosen byte ranges and the band slots, so other record bytes keep what
 * they held.
 */
#include "model/InitData.h"

#include <algorithm>
#include <mutex>

#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SourceMenuState.h"
#include "image/SpeakerGroups.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "image/TextFields.h"
#include "model/DefaultMix.h"
#include "model/ModelGlobals.h"

namespace {

// The start speaker position of each output. It also selects the g_DefaultMix entry copied into
// that output's record.
constexpr std::array<std::uint8_t, kSpkOutputs> kStartPositions = {6, 12, 15, 18, 0,  0,
                                                                   0, 0,  0,  0,  22, 23};

// Every band slot: 1000 Hz, 0 dB, bandwidth code 0, peaking.
void ResetBands(std::span<std::uint8_t> record, int count) {
    // record must hold count band slots of BandRecord::kSize back to back from its start, because
    // subspan does not check the range.
    for (int k = 0; k < count; ++k) {
        const auto band =
            record.subspan(static_cast<std::size_t>(k) * BandRecord::kSize, BandRecord::kSize);
        std::fill(band.begin(), band.end(), 0);
        SetWord(band, BandRecord::kFrequency, 1000);
        // The gain word takes BandRecord::kBypassGain instead of the zero fill.
        SetWord(band, BandRecord::kGain, BandRecord::kBypassGain);
    }
}

// from + count must stay inside record.
void Zero(std::span<std::uint8_t> record, std::size_t from, std::size_t count) {
    std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(from), count, 0);
}

void ResetImages() {
    for (int i = 0; i < MusicRecord::kCount; ++i) {
        const auto rec = MusicRecordOf(g_LiveImage, i);
        Zero(rec, 248, 1);
        SetByte(rec, MusicRecord::kEqMode, 1);
        Zero(rec, 265, 7);
        Zero(rec, 276, 4);
        ResetBands(rec, MusicRecord::kBands);
    }
    const auto mic = MicRecordOf(g_LiveImage);
    Zero(mic, 89, 7);
    Zero(mic, 100, 4);
    ResetBands(mic, MicRecord::kBands);
    for (int j = 0; j < OutRecord::kCount; ++j) {
        const auto rec = OutRecordOf(g_LiveImage, j);
        SetByte(rec, OutRecord::kEqMode, 0);
        Zero(rec, 286, 4);
        ResetBands(rec, OutRecord::kBands);
    }
    const auto effect = EffectRecordOf(g_LiveImage);
    for (std::size_t b : {130, 132, 133, 135, 140, 141, 142}) {
        SetByte(effect, b, 0);
    }
    ResetBands(effect, 8);
    for (DeviceImage& stored : g_StoredImage) {
        const auto name = PresetNameOf(stored);
        // Every byte but the last becomes a space, and the last becomes a terminating zero.
        std::fill(name.begin(), name.end() - 1, ' ');
        name.back() = 0;
    }
}

// Speaker positions, each output's default mix in the live image, and the
// default map the output page restores.
void ResetSpeakerPositions() {
    Spk_Pos_Reset();
    // g_OutSpkPos must be set before the loop, because each output's mix is the g_DefaultMix entry
    // of its start position, copied to OutRecord::kMix.
    g_OutSpkPos = kStartPositions;
    for (int j = 0; j < OutRecord::kCount; ++j) {
        const MixLevels& mix = g_DefaultMix[g_OutSpkPos[static_cast<std::size_t>(j)]];
        std::copy(mix.begin(), mix.end(), OutRecordOf(g_LiveImage, j).begin() + OutRecord::kMix);
    }
    g_SpkPosDefault = g_SpkPosTable;
    // The default map is the current table with every state entry marked kSpkFree.
    g_SpkPosDefault.state.fill(kSpkFree);
    // The output assignment starts equal to the start positions. After it, the speaker groups are
    // rebuilt and the positions updated.
    std::copy(g_OutSpkPos.begin(), g_OutSpkPos.end(), g_OutputAssign.begin());
    g_SpeakerGroups.Rebuild();
    Spk_Pos_Update();
    for (SpkPair& pair : g_SpkLRPairs) {
        pair.valid = 0;
    }
}

}  // namespace

void Init_Data() {
    // g_ModelMutex is a recursive mutex, so helpers that lock it again on this thread do not
    // deadlock.
    std::lock_guard lock(g_ModelMutex);
    ResetImages();
    ResetSystemBlocks();  // the status entries too
    g_nCurPage = 1;
    g_nCurOutput = 0;
    g_nCurInputSource = 0;
    g_nCurInputSubMode = 0;
    // Every frame is built in a buffer of its own, so there is no frame
    // template to prime; the device-state request list is constant data of
    // the connect code.
    ResetSpeakerPositions();
    g_bLinkActive = 0;
    g_bOutputMapLocked = 0;
    ResetLinkState();
    g_SourceMenuState.Reset();
    for (auto& show : g_bShowCurve) {
        show = 0;
    }
}
