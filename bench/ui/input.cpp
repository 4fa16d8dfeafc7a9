// The input page: one mode switch as the page's refresh runs it, between
// Hi.Level and S/PDIF (music channels 1 and 0): the keys and the strip, the
// other channel's bands, and a repaint of the page with its graph.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <mutex>

#include "image/ModelMutex.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/input/InPutDlg.h"

namespace {

void BM_InputModeSwitch(benchmark::State& state) {
    CKTV_Data model;
    {
        // Two channels that differ in every band, so each switch shows new
        // values.
        std::lock_guard lock(g_ModelMutex);
        for (int b = 0; b < CInPutDlg::kBands; ++b) {
            model.GetMusicData(0)->GetBand(b)->SetGainCode(150 + 3 * b);
            model.GetMusicData(1)->GetBand(b)->SetGainCode(250 - 3 * b);
        }
    }
    SetCurInputMode(1, 0);
    QWidget window;
    window.resize(CInPutDlg::kWidth, CInPutDlg::kHeight);
    {
        CInPutDlg page;
        page.Create(&window);
        page.SetPresetData(&model);
        page.ApplyLanguage();
        page.ApplyLockState();
        page.RefreshModeControls(0);
        window.show();
        QCoreApplication::processEvents();
        int mode = 1;
        for (auto _ : state) {
            mode ^= 1;
            SetCurInputSource(mode);
            page.RefreshModeControls(0);
            page.Window()->repaint();
        }
    }
    SetCurInputSource(0);
}
BENCHMARK(BM_InputModeSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
