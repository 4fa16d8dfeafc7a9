// gallery --page level-delay: the level and delay page, which nothing in
// the program opens, as a maker creates it: outputs 1 to 12 on positions 1,
// 2, 3, 7, 8, 9, 19, none, 20, 22, 23 and 24, the front left family linked,
// the delays in centimetres, output 2 selected; levels and delays varied.
#include <memory>

#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SpeakerGroups.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/ModelGlobals.h"
#include "model/Music_InData.h"
#include "pages/output/Level_Delay_Dlg.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

constexpr int kCodes[CLevel_Delay_Dlg::kOutputs] = {1, 2, 3, 7, 8, 9, 19, 0, 20, 22, 23, 24};

GalleryShow MakeLevelDelayPage() {
    auto model = std::make_shared<CKTV_Data>();
    for (int i = 0; i < CLevel_Delay_Dlg::kOutputs; ++i) {
        g_OutSpkPos[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(kCodes[i]);
        CKTV_OutData& out = *model->GetOutData(i);
        out.SetGain(600 - 25 * i);
        out.SetDelay(48 * i + 12);
        out.SetOn(i % 3 != 2);
        out.SetPhase(i % 4 == 1);
    }
    for (int k = 0; k < CLevel_Delay_Dlg::kMusicInputs; ++k) {
        model->GetMusicData(k)->SetGain(560 - 60 * k);
    }
    {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[0] = 54;
        g_MasterBlock[1] = 0;
        g_MasterBlock[6] = 1;
    }
    g_nCurInputSource = 1;
    g_nCurInputSubMode = 0;
    g_SpeakerGroups.Rebuild();
    g_SpeakerGroups.frontLeft.state = 1;
    g_nDelayUnit = 2;
    auto page = std::make_unique<CLevel_Delay_Dlg>();
    page->Create(nullptr, model.get(), nullptr);
    page->SelectOutput(1);
    GalleryShow show;
    show.widget = std::move(page);
    show.keep = model;
    return show;
}

const GalleryRegistration kLevelDelay("page", "level-delay", MakeLevelDelayPage);

}  // namespace
