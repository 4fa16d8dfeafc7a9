// Response curves of the filter engine: one filter, one channel's sum, all
// twelve outputs, and a graph drag step.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "model/KTVEQ.h"

namespace {

const GraphRect kPlot{kPlotLeft, kPlotTop, kPlotLeft + 720, kPlotTop + 240};

// An output with every band boosted and both crossovers on, so nothing is
// skipped as flat.
std::unique_ptr<CKTVEQ> BusyOutput() {
    auto eq = std::make_unique<CKTVEQ>();
    eq->InitOutputBands(30, 32, 12, 20);
    eq->LayoutCurve(kPlot);
    for (int k = 0; k < 31; ++k) {
        eq->GetBand(k)->SetGainCode(220 + k);
    }
    CFilter& hp = *eq->GetBand(31);
    hp.SetFamily(kFamilyBessel, 0);
    hp.SetSlope(7, 0);
    hp.SetFrequency(80, 0);
    CFilter& lp = *eq->GetBand(32);
    lp.SetFamily(kFamilyBessel, 0);
    lp.SetSlope(7, 0);
    lp.SetFrequency(8000, 0);
    return eq;
}

void BM_PeakResponse(benchmark::State& state) {
    CFilter f;
    f.SetPlotRect(kPlot);
    f.SetGainCode(260);
    for (auto _ : state) {
        f.InvalidateResponse();
        benchmark::DoNotOptimize(f.GetResponse().data());
    }
}
BENCHMARK(BM_PeakResponse);

// Four sections: the dearest single response.
void BM_LowPass48Response(benchmark::State& state) {
    CFilter f;
    f.SetKind(kKindLowPass);
    f.SetHasHandles(0);
    f.SetFamily(kFamilyBessel, 0);
    f.SetSlope(7, 0);
    f.SetFrequency(1000, 0);
    f.SetPlotRect(kPlot);
    for (auto _ : state) {
        f.InvalidateResponse();
        benchmark::DoNotOptimize(f.GetResponse().data());
    }
}
BENCHMARK(BM_LowPass48Response);

// The 33 responses of a channel, each recomputed (at its read).
void BM_ChannelResponses(benchmark::State& state) {
    auto eq = BusyOutput();
    for (auto _ : state) {
        for (int k = 0; k < eq->GetCount(); ++k) {
            CFilter& f = *eq->GetBand(k);
            f.InvalidateResponse();
            benchmark::DoNotOptimize(f.GetResponse().data());
        }
    }
}
BENCHMARK(BM_ChannelResponses);

// The channel curve: the sum of the 33 stored responses.
void BM_ChannelSum(benchmark::State& state) {
    auto eq = BusyOutput();
    for (auto _ : state) {
        eq->CalcCurveF();
        benchmark::DoNotOptimize(eq->CurveF().data());
    }
}
BENCHMARK(BM_ChannelSum);

void BM_TwelveOutputCurves(benchmark::State& state) {
    std::array<std::unique_ptr<CKTVEQ>, 12> outputs;
    for (auto& eq : outputs) {
        eq = BusyOutput();
    }
    for (auto _ : state) {
        for (auto& eq : outputs) {
            eq->CalcCurveF();
        }
        benchmark::DoNotOptimize(outputs.back()->CurveF().data());
    }
}
BENCHMARK(BM_TwelveOutputCurves);

// One mouse-move step of a marker drag: the filter moves, then the channel
// curve is summed again.
void BM_DragStep(benchmark::State& state) {
    auto eq = BusyOutput();
    CFilter& band = *eq->GetBand(17);
    band.BeginMarkerDrag(band.MarkerRect().Center());
    int x = 300;
    for (auto _ : state) {
        x = x == 300 ? 420 : 300;
        band.DragMarker({x, 80});
        eq->CalcCurveF();
        benchmark::DoNotOptimize(eq->CurveF().data());
    }
}
BENCHMARK(BM_DragStep);

}  // namespace
