// The output strips and their dialogs alone: --page strip (the twelve strips
// in their places over the main view's background, factory preset, output 1
// selected), --page strip-locked (the same with the output map locked),
// --page position-menu (output 1's position menu open, front left unfolded),
// --dialog lr-link, --dialog remap.
#include <QPainter>

#include <array>
#include <memory>

#include "image/Flags.h"
#include "model/KTV_Data.h"
#include "pages/output/All_Link_Dlg.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/ReMap_Dlg.h"
#include "pages/output/SpeakerPosMenu.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/OpenMenuAsk.h"

namespace {

// The window as the view paints it, with the twelve strips in their places;
// their posts go to a receiver that handles none.
class StripBay final : public QWidget {
public:
    StripBay() {
        setFixedSize(1282, 732);
        LoadSpeakerPosMenu(g_bChinese);
        for (int i = 0; i < 12; ++i) {
            auto& strip = strips[static_cast<std::size_t>(i)];
            strip = new COutRoute_Dlg(&owner, this);
            strip->Attach(i, model.GetOutData(i), nullptr);
            strip->ApplyLanguage();
            strip->Reload();
        }
        strips[0]->SetSelected(1);
    }

    MessageReceiver owner;
    CKTV_Data model;
    std::array<COutRoute_Dlg*, 12> strips{};

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawPixmap(0, 0, ResourceStore::Instance().Bitmap(g_bChinese ? 285 : 284));
    }
};

GalleryShow ShowBay(bool locked) {
    auto bay = std::make_unique<StripBay>();
    for (COutRoute_Dlg* strip : bay->strips) {
        strip->EnablePositionButton(locked ? 0 : 1);
    }
    GalleryShow show;
    show.widget = std::move(bay);
    return show;
}

const GalleryRegistration kStrips("page", "strip", [] { return ShowBay(false); });
const GalleryRegistration kLockedStrips("page", "strip-locked", [] { return ShowBay(true); });

const GalleryRegistration kPositionMenu("page", "position-menu", [] {
    GalleryShow show = ShowBay(false);
    show.afterShown = [](GalleryShow& shown) {
        OpenMenuAsk ask(shown);
        static_cast<StripBay&>(*shown.widget).strips[0]->OnPositionButton();
    };
    return show;
});

const GalleryRegistration kLeftRightLink("dialog", "lr-link", [] {
    GalleryShow show;
    show.widget = std::make_unique<CAll_Link_Dlg>();
    return show;
});

const GalleryRegistration kReMap("dialog", "remap", [] {
    GalleryShow show;
    show.widget = std::make_unique<CReMap_Dlg>();
    return show;
});

}  // namespace
