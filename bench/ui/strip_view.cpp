// The output strips and the output map through the started main view: a
// fader step on a strip of a two-output link group (the view's level
// handler, the other strip following, both repainted), the output map's
// reset to its default through the reset dialog, and the left/right link of
// six pairs through the link key and its dialog, with the unlink after it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

#include <algorithm>
#include <array>

#include "bench/ui/StartedView.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "image/Flags.h"
#include "image/SpeakerPos.h"
#include "model/ModelGlobals.h"
#include "pages/output/All_Link_Dlg.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/ReMap_Dlg.h"
#include "platform/qt/ModalDialog.h"

namespace {

void BM_StripFaderStep(benchmark::State& state) {
    StartedView started;
    CVeltroView& view = *started.view;
    g_nLinkGroup[1] = 0;  // outputs 1 and 2 in one group
    COutRoute_Dlg& strip = view.Strip(0);
    int level = 300;
    for (auto _ : state) {
        level = level == 300 ? 301 : 300;
        strip.Fader().SetValue(level);
        strip.Receiver().SendMessage(WM_SLIDER_MOVING, COutRoute_Dlg::kFaderId, level);
        QCoreApplication::processEvents();  // the view's handler of the posted level
        strip.repaint();
        view.Strip(1).repaint();
    }
    g_nLinkGroup[1] = 1;
}
BENCHMARK(BM_StripFaderStep)->Unit(benchmark::kMicrosecond);

void BM_OutputMapDefault(benchmark::State& state) {
    StartedView started;
    ModalHandler handler([](QDialog& d) { static_cast<CReMap_Dlg&>(d).DefaultButton().click(); });
    for (auto _ : state) {
        started.view->OnCommand(2821);
        started.Paint();
    }
}
BENCHMARK(BM_OutputMapDefault)->Unit(benchmark::kMillisecond);

void BM_LeftRightLink(benchmark::State& state) {
    StartedView started;
    // Six mirrored pairs: front tweeter, midrange and woofer, rear tweeter
    // and woofer, the subwoofers.
    const std::array<std::uint8_t, 12> codes = {1, 7, 2, 8, 3, 9, 13, 16, 14, 17, 22, 23};
    Spk_Pos_Reset();
    g_OutSpkPos = codes;
    Spk_Pos_Update();
    ModalHandler handler([](QDialog& d) { static_cast<CAll_Link_Dlg&>(d).OkButton().click(); });
    for (auto _ : state) {
        started.view->OnCommand(1417);  // link
        started.view->OnCommand(1417);  // unlink
        started.Paint();
    }
    Spk_Pos_FindLRPairs();
    state.counters["pairs"] = static_cast<double>(std::count_if(
        g_SpkLRPairs.begin(), g_SpkLRPairs.end(), [](const SpkPair& p) { return p.valid != 0; }));
}
BENCHMARK(BM_LeftRightLink)->Unit(benchmark::kMillisecond);

}  // namespace
