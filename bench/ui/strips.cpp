// The output strips: the view's reload of all twelve from the model (one
// load each, as after a preset read) and the repaint, alternating two
// presets that differ in every strip value.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <array>
#include <memory>

#include "controls/LoadScope.h"
#include "model/KTV_Data.h"
#include "pages/output/OutRoute_Dlg.h"
#include "platform/qt/MessageReceiver.h"

namespace {

// Fills every output with values offset by seed, so the presets built with seeds 0 and 7 differ in
// each output's gain, delay and attack. For output 0, seed 0 gives gain 300, delay 0, on 0 and
// phase 1; seed 7 gives 307, 7, 1 and 0.
void Vary(CKTV_Data& model, int seed) {
    for (int i = 0; i < CKTV_Data::kOutputCount; ++i) {
        CKTV_OutData& out = *model.GetOutData(i);
        out.SetGain(300 + 10 * i + seed);
        out.SetDelay(40 * i + seed);
        out.SetAttack(20 + 5 * i + seed);
        out.SetOn((i + seed) % 2);
        out.SetPhase((i + seed + 1) % 2);
        for (int k = 1; k <= 16; ++k) {
            // A mix row is 0 where k + i + seed is a multiple of 3, else 100. For output 0, row 2
            // is 100 under seed 0 and 0 under seed 7, since 9 is a multiple of 3.
            out.SetMixIn(k, (k + i + seed) % 3 ? 100 : 0);
        }
    }
}

void BM_StripsReload(benchmark::State& state) {
    std::array<CKTV_Data, 2> presets;
    Vary(presets[0], 0);
    Vary(presets[1], 7);
    MessageReceiver owner;
    QWidget bay;
    bay.resize(1282, 732);
    std::array<std::unique_ptr<COutRoute_Dlg>, 12> strips;
    // Each strip starts on preset 0's data; the loop only swaps the data pointer, and the presets
    // are declared before the strips so they outlive them.
    for (int i = 0; i < 12; ++i) {
        auto& strip = strips[static_cast<std::size_t>(i)];
        strip = std::make_unique<COutRoute_Dlg>(&owner, &bay);
        strip->Attach(i, presets[0].GetOutData(i), nullptr);
        strip->ApplyLanguage();
    }
    bay.show();
    QCoreApplication::processEvents();
    int which = 0;
    for (auto _ : state) {
        // which alternates 1, 0, 1, …, so the first timed pass already loads data that differs
        // from the attached preset 0.
        which ^= 1;
        {
            LoadScope load;
            for (int i = 0; i < 12; ++i) {
                auto& strip = *strips[static_cast<std::size_t>(i)];
                strip.SetOutData(presets[static_cast<std::size_t>(which)].GetOutData(i));
                strip.Reload();
            }
        }
        // The load scope has closed by now; repaint paints at once, so the paint of all twelve
        // strips is timed with the reload.
        bay.repaint();
    }
}
BENCHMARK(BM_StripsReload)->Unit(benchmark::kMillisecond);

}  // namespace
