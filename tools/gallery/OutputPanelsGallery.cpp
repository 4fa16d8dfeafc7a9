// gallery --page output-panels: the output page (1280 x 665) with its two
// child panels in use: centimetres chosen on the button panel, CH3 ticked on
// the curve selector (output 3's curve grey behind output 1's), and band 5
// grabbed by the pointer on the graph (shaded, red label, handles, caption).
#include <QApplication>
#include <QMouseEvent>
#include <QObject>

#include <memory>
#include <mutex>

#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/KTV_Data.h"
#include "pages/output/CFStatic.h"
#include "pages/output/Changnal_Line.h"
#include "pages/output/DelayDlg.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputPageView.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

class QuietView final : public OutputPageView {
public:
    void MarkOutputEdited(int) override {}
    int DeviceMode() const override { return 1; }
    void SendOutputOff(int) override {}
    void SendWholeOutputChannel(int) override {}
    void SendWholeOutputChannelNoLock(int) override {}
    void ResetCurrentOutputEq() override {}
    void SetDelayUnit(int, int) override {}
};

// The model and the view, a child of the page so that they outlive its
// controls.
class PageData final : public QObject {
public:
    explicit PageData(QObject* page) : QObject(page) {}
    CKTV_Data model;
    QuietView view;
};

constexpr int kBand5 = 4;

const GalleryRegistration kOutputPanels("page", "output-panels", [] {
    g_nCurOutput = 0;
    auto page = std::make_unique<COutputDlg>();
    auto* data = new PageData(page.get());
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
    page->SetLanguage();
    page->Attach(&data->view, &data->model, QRect(0, 0, 1280, 665));
    page->ShowWindow(5);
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
