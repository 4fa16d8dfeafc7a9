// The device-preset dialogs alone, with six sample names in the stored
// presets: --dialog preset-load, preset-save-as and preset-delete (the list in
// each mode) and preset-name (the name dialog for preset 3).
#include <array>
#include <memory>
#include <mutex>

#include "app/ProgramDlg.h"
#include "app/SaveDlg.h"
#include "image/DataDefine.h"
#include "image/ModelMutex.h"
#include "image/TextFields.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

void StoreSampleNames() {
    const std::array<const char*, kStoredPresets> names{"Standard", "Rock",    "Jazz",
                                                        "Pop",      "Classic", "Vocal"};
    std::lock_guard lock(g_ModelMutex);
    for (std::size_t k = 0; k < names.size(); ++k) {
        StringToChars(PresetNameOf(g_StoredImage[k]), names[k]);
    }
}

GalleryShow ShowList(int mode) {
    StoreSampleNames();
    GalleryShow show;
    show.widget = std::make_unique<CProgramDlg>(nullptr, mode, 0);
    return show;
}

GalleryShow ShowName() {
    StoreSampleNames();
    GalleryShow show;
    show.widget = std::make_unique<CSaveDlg>(3);
    return show;
}

const GalleryRegistration kLoad("dialog", "preset-load",
                                [] { return ShowList(CProgramDlg::kModeLoad); });
const GalleryRegistration kSaveAs("dialog", "preset-save-as",
                                  [] { return ShowList(CProgramDlg::kModeSaveAs); });
const GalleryRegistration kDelete("dialog", "preset-delete",
                                  [] { return ShowList(CProgramDlg::kModeDelete); });
const GalleryRegistration kName("dialog", "preset-name", ShowName);

}  // namespace
