/*
 * Builds the parameter table's text columns from the model, one column per channel: the
 * microphone, each music input, the effect block and each output. Each column comes from a helper
 * that appends band, crossover and channel texts in row order. The whole read runs under one hold
 * of g_ModelMutex, so every column reflects the same model state.
 */
#include "app/ParameterTexts.h"

#include <mutex>

#include "image/ModelMutex.h"
#include "model/KTV_Data.h"

namespace {

using Texts = std::vector<std::string>;

// Outputs 1 and 2 list six bands, the others three; the sixth output (index
// 5) lists two blank cells and its low-pass as well.
constexpr int kWideOutputs = 2;
constexpr int kWideOutputBands = 6;
constexpr int kNarrowOutputBands = 3;
constexpr int kFullOutput = 5;
constexpr int kMusicBands = 7;

// Kind, gain, frequency, then the shelf slope of a shelf band or the
// bandwidth and Q of any other.
void AddBand(Texts& out, const CFilter& band) {
    out.push_back(band.FormatKind());
    out.push_back(band.FormatGain());
    out.push_back(band.FormatFrequency());
    // A shelf band gives four texts and any other kind five, so the row count of a column depends
    // on the kinds of its bands.
    if (band.GetKind() == kKindLowShelf || band.GetKind() == kKindHighShelf) {
        out.push_back(band.FormatShelfSlope());
    } else {
        out.push_back(band.FormatBandwidth());
        out.push_back(band.FormatQ());
    }
}

void AddBands(Texts& out, CChannel& channel, int count) {
    for (int k = 0; k < count; ++k) {
        // A band the channel does not return adds nothing, and every text after it moves up in the
        // column.
        if (const CFilter* band = channel.GetBand(k)) {
            AddBand(out, *band);
        }
    }
}

void AddCrossover(Texts& out, const CFilter* filter, bool withSlope) {
    // A missing crossover adds nothing; a present one adds three texts with its slope, or two
    // without.
    if (!filter) {
        return;
    }
    out.push_back(filter->FormatFamily());
    out.push_back(filter->FormatFrequency());
    if (withSlope) {
        out.push_back(filter->FormatSlope());
    }
}

Texts MicTexts(CMIC_InData& mic) {
    Texts out;
    AddBands(out, mic, CMIC_InData::kBands);
    AddCrossover(out, mic.GetHPF(), true);
    AddCrossover(out, mic.GetLPF(), true);
    out.insert(out.end(),
               {mic.FormatGain(), mic.FormatOn(), mic.FormatLevel(), mic.FormatThreshold()});
    return out;
}

Texts MusicTexts(CMusic_InData& music) {
    Texts out;
    AddBands(out, music, kMusicBands);
    out.insert(out.end(), {music.FormatGain(), music.FormatOn(), music.FormatThreshold()});
    return out;
}

// Every band with its bandwidth and Q, whatever its kind; crossovers without
// their slopes.
Texts EffectTexts(CEffect_Data& effect) {
    Texts out;
    // Effect bands always give five texts each, so a shelf band here still lists a bandwidth and a
    // Q.
    for (int k = 0; k < CEffect_Data::kBands; ++k) {
        if (const CFilter* band = effect.GetBand(k)) {
            out.insert(out.end(), {band->FormatKind(), band->FormatGain(),
                                   band->FormatFrequency(), band->FormatBandwidth(),
                                   band->FormatQ()});
        }
    }
    AddCrossover(out, effect.GetHPF(), false);
    AddCrossover(out, effect.GetLPF(), false);
    out.insert(out.end(), {effect.FormatLevelB(), effect.FormatLevelC(), effect.FormatDelay(),
                           effect.FormatBalance(), effect.FormatLevelA(), effect.FormatValueA(),
                           effect.FormatLevelD(), effect.FormatTime(), effect.FormatPreDelay(),
                           effect.FormatValueB()});
    return out;
}

Texts OutputTexts(CKTV_OutData& output, int index) {
    Texts out;
    // Indices 0 and 1 take six bands and every other index three; for example, index 4 lists bands
    // 0..2.
    AddBands(out, output, index < kWideOutputs ? kWideOutputBands : kNarrowOutputBands);
    // Only index 5 adds the two blank cells, and it is also the only output that adds its low-pass
    // crossover after the high-pass.
    if (index == kFullOutput) {
        out.insert(out.end(), {output.FormatBlank1(), output.FormatBlank2()});
    }
    AddCrossover(out, output.GetHPF(), true);
    if (index == kFullOutput) {
        AddCrossover(out, output.GetLPF(), true);
    }
    out.insert(out.end(),
               {output.FormatPhase(), output.FormatDelay(), output.FormatGain(),
                output.FormatInL(), output.FormatInR(), output.FormatLevel3(), output.FormatOn(),
                output.FormatThreshold(), output.FormatAttack(), output.FormatRelease()});
    return out;
}

}  // namespace

std::vector<std::vector<std::string>> ChannelParameterTexts(CKTV_Data& model) {
    std::vector<Texts> columns;
    columns.reserve(kParameterChannels);
    // The lock is taken after the reserve and held until return, so it covers every Format call of
    // every channel.
    std::lock_guard lock(g_ModelMutex);
    // Only the first microphone, index 0, is listed.
    columns.push_back(MicTexts(*model.GetMicData(0)));
    for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
        columns.push_back(MusicTexts(*model.GetMusicData(i)));
    }
    columns.push_back(EffectTexts(*model.GetEffectData()));
    for (int i = 0; i < CKTV_Data::kOutputCount; ++i) {
        columns.push_back(OutputTexts(*model.GetOutData(i), i));
    }
    return columns;
}
