// The main view with no device: a language switch (every image, text and
// list of the view, the choice stored) and a reload of every page from the
// model, each with its repaint.
#include <benchmark/benchmark.h>

#include "bench/ui/StartedView.h"
#include "platform/core/TextTable.h"

namespace {

void BM_ToggleLanguage(benchmark::State& state) {
    StartedView started;
    for (auto _ : state) {
        started.view->ToggleLanguage(1);
        started.Paint();
    }
    g_bChinese = 0;
}
BENCHMARK(BM_ToggleLanguage)->Unit(benchmark::kMicrosecond);

void BM_RefreshAllPages(benchmark::State& state) {
    StartedView started;
    for (auto _ : state) {
        started.view->RefreshAllPages();
        started.Paint();
    }
}
BENCHMARK(BM_RefreshAllPages)->Unit(benchmark::kMicrosecond);

}  // namespace
