// gallery --page output: the output page alone, 1280 x 665, with the factory
// preset and output 1 current. --page output-geq: the same with output 1 in
// GEQ mode, its high-pass a 12 dB/Oct Butterworth, its low-pass a 42 dB/Oct
// Butterworth, and the low-pass family's list open.
#include <QApplication>
#include <QMouseEvent>

#include <memory>

#include "controls/ComBoxBtn.h"
#include "controls/DropWnd.h"
#include "image/Flags.h"
#include "model/Filter.h"
#include "pages/output/OutputCrossoverEditor.h"
#include "pages/output/OutputDlg.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/QuietOutputView.h"

namespace {

const GalleryRegistration kOutputPage("page", "output", [] {
    g_nCurOutput = 0;
    auto page = std::make_unique<COutputDlg>();
    auto* data = new QuietOutputData(page.get());
    ShowOutputPage(*page, data->view, data->model);
    GalleryShow show;
    show.widget = std::move(page);
    return show;
});

const GalleryRegistration kOutputGeqPage("page", "output-geq", [] {
    g_nCurOutput = 0;
    auto page = std::make_unique<COutputDlg>();
    auto* data = new QuietOutputData(page.get());
    CKTV_OutData& out = *data->model.GetOutData(0);
    out.SetEqMode(1);
    constexpr int kButterworth = 1;
    out.GetHPF()->SetFamily(kButterworth, 0);
    out.GetHPF()->SetSlope(1, 0);  // 12 dB/Oct
    out.GetLPF()->SetFamily(kButterworth, 0);
    out.GetLPF()->SetSlope(6, 0);  // 42 dB/Oct
    ShowOutputPage(*page, data->view, data->model);
    GalleryShow show;
    show.popups.push_back(page->Crossover().LpfTypeList().DropWnd());
    show.afterShown = [](GalleryShow& shown) {
        CComBoxBtn& list = static_cast<COutputDlg&>(*shown.widget).Crossover().LpfTypeList();
        const QPointF at = list.rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, list.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&list, &press);
    };
    show.widget = std::move(page);
    return show;
});

}  // namespace
