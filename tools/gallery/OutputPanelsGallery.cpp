// gallery --page output-panels: the output page (1280 x 665) with its two
// child panels in use: centimetres chosen on the button panel, CH3 ticked on
// the curve selector (output 3's curve grey behind output 1's), and band 5
// grabbed by the pointer on the graph (shaded, red label, handles, caption).
#include <QApplication>
#include <QMouseEvent>

#include <memory>
#include <mutex>

#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/KTV_Data.h"
#include "pages/output/CFStatic.h"
#include "pages/output/Changnal_Line.h"
#include "pages/output/DelayDlg.h"
#include "pages/output/OutputDlg.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/QuietOutputView.h"

namespace {

constexpr int kBand5 = 4;

const GalleryRegistration kOutputPanels("page", "output-panels", [] {
    g_nCurOutput = 0;
    auto page = std::make_unique<COutputDlg>();
    auto* data = new QuietOutputData(page.get());
    {
        // Something to see: band 5 of output 1 raised, output 3 with a dip
        // and a rise of its own.
        std::lock_guard lock(g_ModelMutex);
        CFilter* band5 = data->model.GetOutData(0)->GetBand(kBand5);
        band5->SetGainCode(260);
        band5->SetBandwidthCode(120);
        data->model.GetOutData(2)->GetBand(12)->SetGainCode(140);
        data->model.GetOutData(2)->GetBand(22)->SetGainCode(270);
    }
    ShowOutputPage(*page, data->view, data->model);
    page->ButtonPanel().OnCm();
    page->CurveSelector().OnCurveButton(2);
    GalleryShow show;
    show.widget = std::move(page);
    show.afterShown = [](GalleryShow& s) {
        auto& shown = static_cast<COutputDlg&>(*s.widget);
        CFStatic& graph = shown.Graph();
        GraphPoint centre;
        {
            std::lock_guard lock(g_ModelMutex);
            centre = shown.Preset()->GetOutData(0)->GetBand(kBand5)->MarkerRect().Center();
        }
        const QPointF at(centre.x, centre.y);
        QMouseEvent hover(QEvent::MouseMove, at, graph.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&graph, &hover);
        graph.repaint();
    };
    return show;
});

}  // namespace
