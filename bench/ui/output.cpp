// The output page: one output switch, as a strip's select runs it: the page
// reloads the other output (RefreshChannel) and repaints, page and graph.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <mutex>

#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/KTV_Data.h"
#include "pages/output/OutputDlg.h"
#include "tools/gallery/QuietOutputView.h"

namespace {

void BM_OutputSwitch(benchmark::State& state) {
    CKTV_Data model;
    QuietOutputView view;
    {
        // Two outputs that differ in every band, so each switch shows new values.
        std::lock_guard lock(g_ModelMutex);
        for (int b = 0; b < CKTV_OutData::kBands; ++b) {
            model.GetOutData(0)->GetBand(b)->SetGainCode(150 + 3 * b);
            model.GetOutData(1)->GetBand(b)->SetGainCode(250 - 3 * b);
        }
    }
    g_nCurOutput = 0;
    COutputDlg page;
    ShowOutputPage(page, view, model);
    QCoreApplication::processEvents();
    int output = 0;
    for (auto _ : state) {
        output ^= 1;
        g_nCurOutput = output;
        page.RefreshChannel();
        page.repaint();
    }
    g_nCurOutput = 0;
}
BENCHMARK(BM_OutputSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
