// The windows nothing in the program opens: --dialog advanced-setting (the
// advanced window over a model with some positions and outputs 2 and 5
// linked, output 2 selected), --dialog preset-panel (its presets layout,
// preset 2 lit, linked) and --dialog panel-password. Their view does
// nothing.
#include <memory>

#include "app/AddSet_Dlg.h"
#include "app/Add_PW_Dlg.h"
#include "app/Adv_Seting.h"
#include "app/AdvancedView.h"
#include "controls/BitButton.h"
#include "device/ReplyMessages.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/ModelGlobals.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

// Every override is empty except three answers: ClickConnect and IsLinked return 1 and
// TransferWindowShown returns false, so any command or block request the window makes stops here.
class IdleView final : public AdvancedView {
public:
    void SendCommand(int, int) override {}
    void SendCommands(std::initializer_list<int>, int) override {}
    void RequestInputBlockSend(int) override {}
    void RequestMasterBlockSend(int) override {}
    void RequestOptionBlockSend() override {}
    void SaveLineSet() override {}
    int ClickConnect() override { return 1; }
    int IsLinked() const override { return 1; }
    void ReadPresetFromDevice(int, int) override {}
    void SetLanguage() override {}
    bool TransferWindowShown() const override { return false; }
    void CloseTransferWindow() override {}
};

// The view and the model the advanced window is built over, held together through
// GalleryShow::keep so both outlive the widget that refers to them.
struct Kept {
    IdleView view;
    CKTV_Data model;
};

GalleryShow MakeAdvancedSetting() {
    auto kept = std::make_shared<Kept>();
    // Eight speaker-position codes go into the first eight slots of g_OutSpkPos, one per output,
    // before the window reads them.
    const std::uint8_t codes[] = {1, 7, 4, 10, 3, 9, 22, 23};
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        g_OutSpkPos[i] = codes[i];
    }
    // Indexes are zero-based, so slots 1 and 4 put outputs 2 and 5 in link group 1.
    g_nLinkGroup[1] = g_nLinkGroup[4] = 1;
    g_bLinkActive = 1;
    // Output index 1 is output 2, the one SelectOutput(1) picks below.
    kept->model.GetOutData(1)->SetLimitThreshold(300);
    kept->model.GetOutData(1)->SetRelease(500);
    g_MasterBlock[4] = 1;
    g_OptionBlock[5] = 2;
    g_OptionBlock[6] = 40;
    g_OptionBlock[7] = 10;
    // The flag is 1 only while the constructor runs and is cleared right after, so the window is
    // built as if synced but the global is back to 0 once it shows.
    g_bDeviceSynced = 1;
    auto dialog = std::make_unique<CAdv_Seting>(kept->view, kept->model);
    g_bDeviceSynced = 0;
    dialog->SelectOutput(1);
    GalleryShow show;
    show.widget = std::move(dialog);
    show.keep = kept;
    return show;
}

GalleryShow MakePresetPanel() {
    auto kept = std::make_shared<Kept>();
    // The preset panel takes only the view; the model in kept is not passed to it.
    auto panel = std::make_unique<CAddSet_Dlg>(kept->view);
    panel->SetLayout(1);
    panel->Button(CAddSet_Dlg::kIdConnect)->SetCheck(1);
    // The panel's own receiver gets a preset-read message with 2 as its first value, which is what
    // lights preset 2.
    panel->Receiver().SendMessage(WM_DEVICE_PRESET_READ, 2, 0);
    GalleryShow show;
    show.widget = std::move(panel);
    show.keep = kept;
    return show;
}

// No keep: this dialog is built with no view or model to hold.
GalleryShow MakePanelPassword() {
    GalleryShow show;
    show.widget = std::make_unique<CAdd_PW_Dlg>();
    return show;
}

// Each registration adds its maker to the gallery's list while statics are initialised, before
// main runs.
const GalleryRegistration kAdvanced("dialog", "advanced-setting", MakeAdvancedSetting);
const GalleryRegistration kPanel("dialog", "preset-panel", MakePresetPanel);
const GalleryRegistration kPassword("dialog", "panel-password", MakePanelPassword);

}  // namespace
