// gallery --page input: the input page alone, 1280 x 647, in mode Hi.Level
// of layout 2 CH, PEQ, with band 3 at +6 dB selected. gallery --page
// input-geq: layout 6 CH, mode AUX1 in GEQ, the input lock on.
#include <QWidget>

#include <memory>
#include <mutex>

#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/input/InPutDlg.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

// The page goes before the model it shows.
struct InputPageKeep {
    CKTV_Data model;
    CInPutDlg page;
};

struct InputScene {
    int mode;
    int layout;
    int geq;
    int locked;
};

GalleryShow MakeInputPage(const InputScene& scene) {
    auto keep = std::make_shared<InputPageKeep>();
    SetCurInputMode(scene.mode, scene.layout);
    {
        std::lock_guard lock(g_ModelMutex);
        g_InputBlock[0] = static_cast<std::uint8_t>(scene.mode);
        g_InputBlock[1] = static_cast<std::uint8_t>(scene.layout);
        g_MasterBlock[4] = static_cast<std::uint8_t>(scene.locked);
    }
    keep->model.GetMusicData(scene.mode)->SetEqMode(scene.geq);
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(CInPutDlg::kWidth, CInPutDlg::kHeight);
    CInPutDlg& page = keep->page;
    page.Create(window.get());
    page.SetPresetData(&keep->model);
    page.ApplyLanguage();
    page.ApplyLockState();
    page.RefreshModeControls(0);
    GalleryShow show;
    show.widget = std::move(window);
    show.keep = keep;
    // The page holds the focus, not the first edit.
    show.afterShown = [](GalleryShow& shown) {
        static_cast<InputPageKeep*>(shown.keep.get())->page.Window()->setFocus();
    };
    return show;
}

const GalleryRegistration kInputPage("page", "input", [] {
    GalleryShow show = MakeInputPage({1, 0, 0, 0});
    auto* keep = static_cast<InputPageKeep*>(show.keep.get());
    keep->model.GetMusicData(1)->GetBand(2)->SetGainCode(260);
    keep->page.LoadChannel();
    keep->page.OnBandGain(2);
    return show;
});

const GalleryRegistration kInputGeqPage("page", "input-geq", [] {
    return MakeInputPage({3, 2, 1, 1});
});

}  // namespace
