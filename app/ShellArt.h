#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/CVersionDlg.h"
#include "app/DefSourceDlg.h"
#include "app/InputNoiseDlg.h"
#include "platform/qt/ResourceStore.h"

// The images the shell and the main view draw and the sizes the view's
// layout (ViewLayout.h) relies on; start-up refuses to run without them,
// naming the first that is missing.
inline constexpr ArtNeed kShellArt[] = {
    {ResKind::Bitmap, 284, 1282, 732},   // main view, English
    {ResKind::Bitmap, 285, 1282, 732},   // main view, Chinese
    {ResKind::Bitmap, 1208, 1282, 732},  // main view, Chinese, settings locked
    {ResKind::Bitmap, 1209, 1282, 732},  // main view, English, settings locked
    {ResKind::Icon, kProgramIconId, 32, 32},  // window icon
    // Header keys of 52 x 30: 2561, 2562, 2563, 2855, 1417, 2821, 2823, 1415.
    {ResKind::Bitmap, 4300, 52, 30}, {ResKind::Bitmap, 4301, 52, 30},
    {ResKind::Bitmap, 4302, 52, 30}, {ResKind::Bitmap, 4310, 52, 30},
    {ResKind::Bitmap, 4311, 52, 30}, {ResKind::Bitmap, 4312, 52, 30},
    {ResKind::Bitmap, 4303, 52, 30}, {ResKind::Bitmap, 4304, 52, 30},
    {ResKind::Bitmap, 4305, 52, 30}, {ResKind::Bitmap, 4313, 52, 30},
    {ResKind::Bitmap, 4314, 52, 30}, {ResKind::Bitmap, 4315, 52, 30},
    {ResKind::Bitmap, 4306, 52, 30}, {ResKind::Bitmap, 4307, 52, 30},
    {ResKind::Bitmap, 4308, 52, 30}, {ResKind::Bitmap, 4316, 52, 30},
    {ResKind::Bitmap, 4317, 52, 30}, {ResKind::Bitmap, 4318, 52, 30},
    {ResKind::Bitmap, 1010, 52, 30}, {ResKind::Bitmap, 1011, 52, 30},
    {ResKind::Bitmap, 1012, 52, 30}, {ResKind::Bitmap, 1013, 52, 30},
    {ResKind::Bitmap, 1014, 52, 30}, {ResKind::Bitmap, 1015, 52, 30},
    {ResKind::Bitmap, 1016, 52, 30}, {ResKind::Bitmap, 1017, 52, 30},
    {ResKind::Bitmap, 1138, 52, 30}, {ResKind::Bitmap, 1139, 52, 30},
    {ResKind::Bitmap, 1140, 52, 30}, {ResKind::Bitmap, 1141, 52, 30},
    {ResKind::Bitmap, 1142, 52, 30}, {ResKind::Bitmap, 1143, 52, 30},
    {ResKind::Bitmap, 1144, 52, 30}, {ResKind::Bitmap, 1145, 52, 30},
    {ResKind::Bitmap, 4402, 52, 30}, {ResKind::Bitmap, 4403, 52, 30},
    {ResKind::Bitmap, 4406, 52, 30}, {ResKind::Bitmap, 4407, 52, 30},
    {ResKind::Bitmap, 1252, 52, 30}, {ResKind::Bitmap, 1253, 52, 30},
    {ResKind::Bitmap, 1254, 52, 30}, {ResKind::Bitmap, 1255, 52, 30},
    {ResKind::Bitmap, 1256, 52, 30}, {ResKind::Bitmap, 1257, 52, 30},
    {ResKind::Bitmap, 1125, 52, 30}, {ResKind::Bitmap, 1126, 52, 30},
    {ResKind::Bitmap, 1127, 52, 30}, {ResKind::Bitmap, 1128, 52, 30},
    {ResKind::Bitmap, 1129, 52, 30}, {ResKind::Bitmap, 1130, 52, 30},
    {ResKind::Bitmap, 1131, 52, 30}, {ResKind::Bitmap, 1210, 52, 30},
    // The menu keys 8801 and 8802, 74 x 30.
    {ResKind::Bitmap, 8701, 74, 30}, {ResKind::Bitmap, 8710, 74, 30},
    {ResKind::Bitmap, 8720, 74, 30}, {ResKind::Bitmap, 8730, 74, 30},
    {ResKind::Bitmap, 8702, 74, 30}, {ResKind::Bitmap, 8711, 74, 30},
    {ResKind::Bitmap, 8721, 74, 30}, {ResKind::Bitmap, 8731, 74, 30},
    // The connect key 1413, 92 x 30.
    {ResKind::Bitmap, 8740, 92, 30}, {ResKind::Bitmap, 8741, 92, 30},
    {ResKind::Bitmap, 8742, 92, 30}, {ResKind::Bitmap, 8743, 92, 30},
    {ResKind::Bitmap, 8750, 92, 30}, {ResKind::Bitmap, 8751, 92, 30},
    {ResKind::Bitmap, 8752, 92, 30}, {ResKind::Bitmap, 8753, 92, 30},
    // The link picture 2905, the window keys 2772 and 2773, the preset name 2770.
    {ResKind::Bitmap, 1274, 22, 22}, {ResKind::Bitmap, 1275, 22, 22},
    {ResKind::Bitmap, 4946, 18, 18}, {ResKind::Bitmap, 4947, 18, 18},
    {ResKind::Bitmap, 4948, 18, 18}, {ResKind::Bitmap, 4949, 18, 18},
    {ResKind::Bitmap, 716, 200, 28}, {ResKind::Bitmap, 718, 200, 28},
    // The two source lists' faces.
    {ResKind::Bitmap, 701, 75, 19}, {ResKind::Bitmap, 702, 75, 19},
};

// What the settings menu's dialogs draw, in their sizes.
inline constexpr std::span<const ArtNeed> kShellDialogArt[] = {
    CCVersionDlg::kArt, CInputNoiseDlg::kArt, CDefSourceDlg::kArt};

// One line for each image of the shell or its dialogs that is missing or has
// another size; start-up names the first.
inline std::vector<std::string> MissingShellArt() {
    const ResourceStore& store = ResourceStore::Instance();
    std::vector<std::string> missing = store.Check(kShellArt);
    for (const std::span<const ArtNeed> needs : kShellDialogArt) {
        const std::vector<std::string> more = store.Check(needs);
        missing.insert(missing.end(), more.begin(), more.end());
    }
    return missing;
}
