// The input-mix page on the offscreen application: a change of the current
// output (every column's faders freed and skinned again, the twelve columns
// repainted), alone and through the main view's selection handler, and a
// reload of all twelve columns from the model.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRect>

#include <array>

#include "bench/ui/StartedView.h"
#include "image/Flags.h"
#include "model/KTV_Data.h"
#include "pages/input/MixInPutCom.h"

namespace {

// The page shown, on a preset model whose mix differs from row to row.
struct ShownMixPage {
    ShownMixPage() {
        for (int i = 0; i < CMixInPutCom::kOutputs; ++i) {
            for (int k = 1; k <= CRouteMixCom::kRows; ++k) {
                model.GetOutData(i)->SetMixIn(k, (i * 7 + k * 13) % 101);
            }
        }
        g_nCurOutput = 0;
        page.CreateStrips(model, rcStrip);
        page.show();
        QApplication::processEvents();
    }
    ~ShownMixPage() { g_nCurOutput = 0; }

    CKTV_Data model;
    std::array<QRect, CMixInPutCom::kOutputs> rcStrip{};
    CMixInPutCom page{nullptr};
};

void BM_MixSelection(benchmark::State& state) {
    ShownMixPage shown;
    int next = 1;
    for (auto _ : state) {
        for (int i = 0; i < CMixInPutCom::kOutputs; ++i) {
            shown.page.Column(i)->ResetFaderThumbs();
        }
        g_nCurOutput = next;
        next = (next + 5) % CMixInPutCom::kOutputs;
        for (int i = 0; i < CMixInPutCom::kOutputs; ++i) {
            shown.page.Column(i)->UpdateSelectionSkin();
        }
        for (int i = 0; i < CMixInPutCom::kOutputs; ++i) {
            shown.page.Column(i)->update();
        }
        QApplication::processEvents();  // one paint of all twelve
    }
}
BENCHMARK(BM_MixSelection)->Unit(benchmark::kMillisecond);

// The view's handling of a selection with the mix page shown: the columns
// freed, the old column's place invalidated, the new output, the skins, the
// new column's place, then the paint.
void BM_ViewMixSelection(benchmark::State& state) {
    StartedView started;
    started.view->OnMixPageButton();
    QApplication::processEvents();
    int next = 1;
    for (auto _ : state) {
        started.view->Strips().OnStripSelect(next);
        next = (next + 5) % CMixInPutCom::kOutputs;
        QApplication::processEvents();
    }
    g_nCurOutput = 0;
}
BENCHMARK(BM_ViewMixSelection)->Unit(benchmark::kMillisecond);

void BM_MixReloadStrips(benchmark::State& state) {
    ShownMixPage shown;
    for (auto _ : state) {
        shown.page.ReloadStrips();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MixReloadStrips)->Unit(benchmark::kMillisecond);

}  // namespace
