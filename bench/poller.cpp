#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>

#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"

namespace {

// A model as start-up builds it, in step with the device, the live preset
// already named "Custom".
std::unique_ptr<CKTV_Data> SyncedModel() {
    Init_Data();
    auto model = std::make_unique<CKTV_Data>();
    std::copy(g_strCustomName.begin(), g_strCustomName.end(), PresetNameOf(g_LiveImage).begin());
    g_strLastPresetName = g_strCustomName;
    g_bDeviceSynced = 1;
    return model;
}

// Nothing pending: every group is tested, then the status request is built.
void BM_PollIdle(benchmark::State& state) {
    const auto model = SyncedModel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(model->PollNextChange());
    }
    g_bDeviceSynced = 0;
}
BENCHMARK(BM_PollIdle);

// One change at the end of the order: the last band of the last output,
// marked directly (an edit would also recompute the band's response).
void BM_PollLastBand(benchmark::State& state) {
    const auto model = SyncedModel();
    CFilter& band = *model->GetOutData(11)->GetBand(30);
    for (auto _ : state) {
        {
            std::lock_guard lock(g_ModelMutex);
            band.StepDeviceFrequency(1);  // in step already: only marks
        }
        benchmark::DoNotOptimize(model->PollNextChange());
    }
    g_bDeviceSynced = 0;
}
BENCHMARK(BM_PollLastBand);

// The last output's mix group: the latest change whose edit is cheap.
void BM_PollLastMixGroup(benchmark::State& state) {
    const auto model = SyncedModel();
    CKTV_OutData& out = *model->GetOutData(11);
    int level = 0;
    for (auto _ : state) {
        out.SetMixIn1(level++ % 101);
        benchmark::DoNotOptimize(model->PollNextChange());
    }
    g_bDeviceSynced = 0;
}
BENCHMARK(BM_PollLastMixGroup);

}  // namespace

// Loading a whole live image into the channel objects (a device preset
// arriving, a file read): every band and crossover of every channel.
void BM_LoadDeviceImage(benchmark::State& state) {
    const auto model = SyncedModel();
    g_bDeviceSynced = 0;
    const DeviceImage image = g_LiveImage;
    for (auto _ : state) {
        model->LoadDeviceImage(image, 0);
    }
}
BENCHMARK(BM_LoadDeviceImage)->Unit(benchmark::kMillisecond);
