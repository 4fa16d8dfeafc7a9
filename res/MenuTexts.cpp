/*
 * Builds the string table for the main view's popup menus and looks its texts up by language. Each
 * item is entered twice with the same bilingual pair: once under a Chinese-side id and once under
 * an English-side id, which is 20 higher, or one higher for the factory reset item. MenuString
 * picks one of the two ids by g_bChinese, finds it in TextTable::Instance() and hands the pair to
 * Tr. The entries must therefore be registered first, which RegisterProgramTexts does through
 * MenuTextEntries().
 */
#include "res/MenuTexts.h"

#include "res/ProgramTexts.h"

namespace {

// The device-preset items are the grid's menu texts too.
constexpr TextPair kLoadMachinePreset = g_strLoadMachinePreset;
constexpr TextPair kSaveMachinePreset = g_strSaveAsMachinePreset;
constexpr TextPair kDeleteMachinePreset = g_strDeleteMachinePreset;
// "(&X)" marks the item's access key. The About pair's Chinese side adds "..." and its English
// side does not.
constexpr TextPair kLoadPresetFile{"Load PC Presets File(&O)", "加载 电脑上场景文件(&O)"};
constexpr TextPair kLoadAllPresets{"Load All Presets", "加载 整机场景"};
constexpr TextPair kSavePresetFile{"Save As PC Presets File(&S)", "另存为 电脑上场景文件(&S)"};
constexpr TextPair kSaveAllPresets{"Save All Presets", "保存 整机场景"};
constexpr TextPair kFirmwareUpdate{"Firmware Update", "固件更新"};
constexpr TextPair kAdvanced{"Advanced", "高级"};
// The language item names the other language.
constexpr TextPair kOtherLanguage{"Chinese", "English"};
constexpr TextPair kHelp{"Help(&F)", "帮助(&F)"};
constexpr TextPair kAbout{"About(&A)", "关于(&A)..."};
constexpr TextPair kFactoryReset{"Restore factory settings", "恢复出厂设置"};

// The plain name holds the Chinese-side id and the ".en" name the English-side id: preset 6100+n
// and 6120+n, settings 6110+n and 6130+n. Because both entries carry the same pair, the text shown
// comes from Tr, not from which of the two ids was found.
constexpr TextTable::Entry kMenuTexts[] = {
    {"IDS_LOAD_MACHINE_PRESET", 6100, kLoadMachinePreset},
    {"IDS_SAVE_MACHINE_PRESET", 6101, kSaveMachinePreset},
    {"IDS_DELETE_MACHINE_PRESET", 6102, kDeleteMachinePreset},
    {"IDS_LOAD_PC_PRESETS_FILE", 6103, kLoadPresetFile},
    {"IDS_LOAD_ALL_PRESETS", 6104, kLoadAllPresets},
    {"IDS_SAVE_PC_PRESETS_FILE", 6105, kSavePresetFile},
    {"IDS_SAVE_ALL_PRESETS", 6106, kSaveAllPresets},
    {"IDS_FIRMWARE_UPDATE", 6110, kFirmwareUpdate},
    {"IDS_ADVANCED", 6111, kAdvanced},
    {"IDS_OTHER_LANGUAGE", 6112, kOtherLanguage},
    {"IDS_HELP", 6113, kHelp},
    {"IDS_ABOUT", 6114, kAbout},
    {"IDS_LOAD_MACHINE_PRESET.en", 6120, kLoadMachinePreset},
    {"IDS_SAVE_MACHINE_PRESET.en", 6121, kSaveMachinePreset},
    {"IDS_DELETE_MACHINE_PRESET.en", 6122, kDeleteMachinePreset},
    {"IDS_LOAD_PC_PRESETS_FILE.en", 6123, kLoadPresetFile},
    {"IDS_LOAD_ALL_PRESETS.en", 6124, kLoadAllPresets},
    {"IDS_SAVE_PC_PRESETS_FILE.en", 6125, kSavePresetFile},
    {"IDS_SAVE_ALL_PRESETS.en", 6126, kSaveAllPresets},
    {"IDS_FIRMWARE_UPDATE.en", 6130, kFirmwareUpdate},
    {"IDS_ADVANCED.en", 6131, kAdvanced},
    {"IDS_OTHER_LANGUAGE.en", 6132, kOtherLanguage},
    {"IDS_HELP.en", 6133, kHelp},
    {"IDS_ABOUT.en", 6134, kAbout},
    {"IDS_FACTORY_RESET", 61446, kFactoryReset},
    {"IDS_FACTORY_RESET.en", 61447, kFactoryReset},
};

}  // namespace

// Example: MenuString(kStrPresetMenuZh + 1, kStrPresetMenuEn + 1) with g_bChinese at zero looks up
// 6121 and returns Tr of the save-as pair. An id that is not in the table, or a call made before
// registration, returns an empty view.
std::string_view MenuString(int zhId, int enId) {
    const TextTable::Entry* entry = TextTable::Instance().FindId(g_bChinese ? zhId : enId);
    return entry ? Tr(entry->text) : std::string_view();
}

// Returns a view of the static array, so the span stays valid for the program's whole run.
std::span<const TextTable::Entry> MenuTextEntries() {
    return kMenuTexts;
}
