// The components nothing in the program opens: --dialog phase (output 1's
// phase dialog: angle raw 110, 1000 Hz, inverted), --dialog dynamics (the
// dynamics dialog, output 2's limiter at threshold 300), --page
// limiter-curve (one limiter panel alone at the dynamics dialog's size,
// output 1 at threshold 300).
#include <memory>
#include <string>

#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/COM_EXT_LIMStatic.h"
#include "pages/output/CurSYSDlg.h"
#include "pages/output/PhaseSettingDlg.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

GalleryShow MakePhaseDialog() {
    auto model = std::make_shared<CKTV_Data>();
    CKTV_OutData& out = *model->GetOutData(0);
    out.SetAttack(110);
    out.SetRelease(1000);
    out.SetPhase(1);
    auto dialog = std::make_unique<CPhaseSettingDlg>();
    dialog->SetOutput(&out, 0, out.GetName());
    dialog->OnInitDialog();
    GalleryShow show;
    show.widget = std::move(dialog);
    show.keep = model;
    return show;
}

GalleryShow MakeDynamicsDialog() {
    auto model = std::make_shared<CKTV_Data>();
    model->GetOutData(1)->SetLimitThreshold(300);
    auto dialog = std::make_unique<CCurSYSDlg>();
    dialog->SetData(model.get());
    dialog->OnInitDialog();
    GalleryShow show;
    show.widget = std::move(dialog);
    show.keep = model;
    return show;
}

GalleryShow MakeLimiterCurve() {
    auto model = std::make_shared<CKTV_Data>();
    model->GetOutData(0)->SetLimitThreshold(300);
    auto panel = std::make_unique<CCOM_EXT_LIMStatic>();
    panel->resize(CCurSYSDlg::Units().MapRect(88, 49, 67, 90).size());
    panel->LayoutPlot();
    panel->SetMode(CCOM_EXT_LIMStatic::kInteractive);
    panel->SetOutputArray(model.get());
    panel->SetChannel(0);
    GalleryShow show;
    show.widget = std::move(panel);
    show.keep = model;
    return show;
}

const GalleryRegistration kPhase("dialog", "phase", MakePhaseDialog);
const GalleryRegistration kDynamics("dialog", "dynamics", MakeDynamicsDialog);
const GalleryRegistration kLimiterCurve("page", "limiter-curve", MakeLimiterCurve);

}  // namespace
