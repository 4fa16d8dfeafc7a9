// The response graph on the output page: one drag step of a band marker, as
// the pointer sends it with the left button held, and the graph's repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>
#include <mutex>

#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputDlg.h"
#include "tools/gallery/QuietOutputView.h"

namespace {

// Counts the paints of one widget.
class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    long paints = 0;
};

void Send(CFStatic& graph, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(graph.mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&graph, &event);
}

// Factory output 1 with band 18 (1 kHz) at +3 dB, hovered and pressed at its
// marker's centre; each iteration moves it between two points 20 pixels apart
// across and 10 down, so every step changes frequency and gain and moves the
// fader, then repaints the graph.
void DragStep(benchmark::State& state, bool allCurves) {
    constexpr int kBand18 = 17;
    CKTV_Data model;
    model.InitOutputLinks();
    QuietOutputView view;
    {
        std::lock_guard lock(g_ModelMutex);
        model.GetOutData(0)->GetBand(kBand18)->SetGainCode(230);
    }
    for (std::size_t i = 1; i < g_bShowCurve.size(); ++i) {
        g_bShowCurve[i] = allCurves ? 1 : 0;
    }
    g_nCurOutput = 0;
    COutputDlg page;
    ShowOutputPage(page, view, model);
    QCoreApplication::processEvents();
    CFStatic& graph = page.Graph();
    QPoint centre;
    {
        std::lock_guard lock(g_ModelMutex);
        const GraphPoint c = model.GetOutData(0)->GetBand(kBand18)->MarkerRect().Center();
        centre = QPoint(c.x, c.y);
    }
    Send(graph, QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
    Send(graph, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    PaintCounter counter;
    graph.installEventFilter(&counter);
    const QPoint points[] = {centre + QPoint(20, 10), centre};
    long changes = 0;
    int k = 0;
    for (auto _ : state) {
        Send(graph, QEvent::MouseMove, points[k], Qt::NoButton, Qt::LeftButton);
        changes += graph.m_bDragResult;
        graph.repaint();
        k ^= 1;
    }
    graph.removeEventFilter(&counter);
    Send(graph, QEvent::MouseButtonRelease, points[k ^ 1], Qt::LeftButton, Qt::NoButton);
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(counter.paints), perIteration);
    state.counters["changes"] = benchmark::Counter(static_cast<double>(changes), perIteration);
    for (auto& shown : g_bShowCurve) {
        shown = 0;
    }
}

void BM_GraphDragStep(benchmark::State& state) {
    DragStep(state, false);
}
BENCHMARK(BM_GraphDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the other eleven outputs' curves ticked.
void BM_GraphDragStepAllCurves(benchmark::State& state) {
    DragStep(state, true);
}
BENCHMARK(BM_GraphDragStepAllCurves)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
