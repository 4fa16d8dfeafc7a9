// The grid in the device-preset list's viewport (352 x 161): a full paint
// and one line scroll (with the strip it uncovers painted), on the preset
// list itself (7 x 2) and on a 10,000 x 50 grid.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <memory>

#include "grid/GridCtrl.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// A shown window holding one grid at the preset list's size.
struct GridWindow {
    MessageReceiver owner;
    QWidget host;
    CGridCtrl* grid = new CGridCtrl;  // owned by host once bound

    explicit GridWindow(bool large) {
        const QSize size = DialogUnits(9).Size(201, 92);
        host.resize(size);
        host.show();
        DDX_GridControl(&host, &owner, 2724, QRect(QPoint(0, 0), size), *grid);
        if (large) {
            FillLarge();
        } else {
            FillPresetList();
        }
        QCoreApplication::processEvents();
    }

    void FillPresetList() {
        grid->SetRowCount(7);
        grid->SetFixedRowCount(1);
        grid->SetColumnCount(2);
        grid->SetFixedColumnCount(1);
        grid->SetColumnWidth(1, 262);
        grid->SetSingleSelection(true);
        grid->SetEditable(false);
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 2; ++col) {
                grid->SetItemFormat(row, col, 0x8025);
            }
        }
        grid->SetItemText(0, 0, QStringLiteral("No."));
        grid->SetItemText(0, 1, QStringLiteral("Name"));
        grid->SetGridColor(0xFF9933);
        grid->SetFont(g_fontText16, true);
        for (int row = 1; row <= 6; ++row) {
            grid->SetItemText(row, 0, QString::number(row));
            grid->SetItemText(row, 1, QStringLiteral("Preset %1").arg(row));
        }
        grid->SetFocusCellAt(1, 1);
    }

    void FillLarge() {
        grid->SetRowCount(10000);
        grid->SetColumnCount(50);
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
        grid->SetFont(g_fontText16, true);
        for (int row = 0; row < 10000; ++row) {
            for (int col = 0; col < 50; ++col) {
                grid->SetItemFormat(row, col, 0x8025);
                grid->SetItemText(row, col, QStringLiteral("%1:%2").arg(row).arg(col));
            }
        }
        grid->SetFocusCellAt(1, 1);
    }

    // Paints what is pending, as the event loop would.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }
};

void BM_GridPaint(benchmark::State& state) {
    GridWindow window(state.range(0) != 0);
    for (auto _ : state) {
        window.grid->viewport()->repaint();
    }
}
BENCHMARK(BM_GridPaint)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One line down, then one line up: each a real line scroll.
void BM_GridLineScroll(benchmark::State& state) {
    GridWindow window(state.range(0) != 0);
    window.grid->viewport()->repaint();
    bool down = true;
    for (auto _ : state) {
        window.grid->OnVScroll(down ? SB_LINEDOWN : SB_LINEUP);
        GridWindow::Flush();
        down = !down;
    }
    state.counters["position"] = window.grid->GetScrollPosition(SB_VERT);
}
BENCHMARK(BM_GridLineScroll)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
