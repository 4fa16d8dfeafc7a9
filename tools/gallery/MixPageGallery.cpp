// gallery --page mix: the input-mix page alone at its size, output 3 the
// current one and row 5 highlighted. gallery --page master: the master gain
// strip alone.
#include <QRect>

#include <array>
#include <memory>

#include "image/Flags.h"
#include "model/KTV_Data.h"
#include "pages/input/GainDlg.h"
#include "pages/input/MixInPutCom.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

struct MixPageKeep {
    CKTV_Data model;
    std::array<QRect, CMixInPutCom::kOutputs> rcStrip{};
};

GalleryShow MakeMixPage() {
    auto keep = std::make_shared<MixPageKeep>();
    g_nCurOutput = 3;
    auto page = std::make_unique<CMixInPutCom>(nullptr);
    page->CreateStrips(keep->model, keep->rcStrip);
    page->SetHighlightedRow(5);
    page->setFixedSize(CMixInPutCom::kWidth, CMixInPutCom::kHeight);
    GalleryShow show;
    show.widget = std::move(page);
    show.keep = keep;
    return show;
}

GalleryShow MakeMasterStrip() {
    auto strip = std::make_unique<CGainDlg>();
    strip->CompleteAsMasterStrip();
    strip->ShowStoredLevel();
    strip->setFixedSize(CGainDlg::kWidth, CGainDlg::kHeight);
    GalleryShow show;
    show.widget = std::move(strip);
    return show;
}

const GalleryRegistration kMixPage("page", "mix", MakeMixPage);
const GalleryRegistration kMasterStrip("page", "master", MakeMasterStrip);

}  // namespace
