// gallery --dialog delay: the delay dialog's client area alone at its size,
// as an opening shows it: factory delays but a few set, output 1 current,
// outputs 1, 2 and 5 in group A, output 8 in group C.
#include <memory>

#include "image/Flags.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/DelayRoute.h"
#include "pages/output/NewDelayDlg.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

GalleryShow MakeDelayDialog() {
    auto model = std::make_shared<CKTV_Data>();
    const int delays[][2] = {{0, 96}, {1, 139}, {4, 480}, {7, 960}, {10, 1}};
    for (const auto& d : delays) {
        model->GetOutData(d[0])->SetDelay(d[1]);
    }
    g_nCurOutput = 0;
    g_nDelayGroup.fill(0);
    g_nDelayGroup[0] = 1;
    g_nDelayGroup[1] = 1;
    g_nDelayGroup[4] = 1;
    g_nDelayGroup[7] = 3;
    auto dialog = std::make_unique<CNewDelayDlg>();
    dialog->SetData(model.get());
    dialog->OnInitDialog();
    GalleryShow show;
    show.widget = std::move(dialog);
    show.keep = model;
    return show;
}

const GalleryRegistration kDelayDialog("dialog", "delay", MakeDelayDialog);

}  // namespace
