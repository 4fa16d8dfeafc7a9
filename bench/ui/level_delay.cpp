// The level and delay page on the offscreen application: a reload of every
// control from the model (one load) and the repaint, alternating two
// presets that differ in every level, delay, on and polarity value, in the
// speaker positions (so the delay fields and family keys move) and in the
// master level.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <array>
#include <mutex>

#include "image/DataDefine.h"
#include "image/ModelMutex.h"
#include "image/SpeakerGroups.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "pages/output/Level_Delay_Dlg.h"

namespace {

struct Preset {
    DeviceImage image{};
    std::array<std::uint8_t, kSpkOutputs> codes{};
    int master = 0;
};

Preset MakePreset(int seed, std::array<std::uint8_t, kSpkOutputs> codes) {
    CKTV_Data model;
    for (int i = 0; i < CLevel_Delay_Dlg::kOutputs; ++i) {
        CKTV_OutData& out = *model.GetOutData(i);
        out.SetGain(100 + 37 * i + seed);
        out.SetDelay(60 * i + seed);
        out.SetOn((i + seed) % 2);
        out.SetPhase((i + seed + 1) % 2);
    }
    for (int k = 0; k < CLevel_Delay_Dlg::kMusicInputs; ++k) {
        model.GetMusicData(k)->SetGain(500 - 40 * k - seed);
    }
    model.WriteDeviceImage();
    Preset preset;
    preset.image = g_LiveImage;
    preset.codes = codes;
    preset.master = 30 + seed;
    return preset;
}

void Apply(CKTV_Data& model, const Preset& preset) {
    model.LoadDeviceImage(preset.image, -1);
    g_OutSpkPos = preset.codes;
    g_SpeakerGroups.Rebuild();
    std::lock_guard lock(g_ModelMutex);
    g_MasterBlock[0] = static_cast<std::uint8_t>(preset.master);
}

void BM_LevelDelayRefresh(benchmark::State& state) {
    const std::array<Preset, 2> presets = {
        MakePreset(0, {1, 2, 3, 7, 8, 9, 19, 0, 20, 22, 23, 24}),
        MakePreset(7, {6, 12, 13, 14, 16, 17, 21, 24, 0, 0, 1, 7}),
    };
    CKTV_Data model;
    Apply(model, presets[0]);
    CLevel_Delay_Dlg page;
    page.Create(nullptr, &model, nullptr);
    page.show();
    QApplication::processEvents();
    std::size_t which = 0;
    for (auto _ : state) {
        state.PauseTiming();
        which ^= 1;
        Apply(model, presets[which]);
        state.ResumeTiming();
        page.Refresh();
        page.repaint();
    }
}
BENCHMARK(BM_LevelDelayRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
