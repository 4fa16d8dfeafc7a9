#include "res/MenuTexts.h"

namespace {

// One text, the same whatever the language: a string id names one language's text.
constexpr TextPair Same(std::string_view text) {
    return {text, text};
}

constexpr TextTable::Entry kMenuTexts[] = {
    {"IDS_LOAD_MACHINE_PRESET_ZH", 6100, Same("加载 机器预置场景(&E)")},
    {"IDS_SAVE_MACHINE_PRESET_ZH", 6101, Same("另存为 机器预置场景(&I)")},
    {"IDS_DELETE_MACHINE_PRESET_ZH", 6102, Same("删除 机器预置场景(&D)")},
    {"IDS_LOAD_PC_PRESETS_FILE_ZH", 6103, Same("加载 电脑上场景文件(&O)")},
    {"IDS_LOAD_ALL_PRESETS_ZH", 6104, Same("加载 整机场景")},
    {"IDS_SAVE_PC_PRESETS_FILE_ZH", 6105, Same("另存为 电脑上场景文件(&S)")},
    {"IDS_SAVE_ALL_PRESETS_ZH", 6106, Same("保存 整机场景")},
    {"IDS_FIRMWARE_UPDATE_ZH", 6110, Same("固件更新")},
    {"IDS_ADVANCED_ZH", 6111, Same("高级")},
    {"IDS_OTHER_LANGUAGE_ZH", 6112, Same("English")},
    {"IDS_HELP_ZH", 6113, Same("帮助(&F)")},
    {"IDS_ABOUT_ZH", 6114, Same("关于(&A)...")},
    {"IDS_LOAD_MACHINE_PRESET_EN", 6120, Same("Load Machine Preset(&E)")},
    {"IDS_SAVE_MACHINE_PRESET_EN", 6121, Same("Save As Machine Preset(&I)")},
    {"IDS_DELETE_MACHINE_PRESET_EN", 6122, Same("Delete Machine Preset(&D)")},
    {"IDS_LOAD_PC_PRESETS_FILE_EN", 6123, Same("Load PC Presets File(&O)")},
    {"IDS_LOAD_ALL_PRESETS_EN", 6124, Same("Load All Presets")},
    {"IDS_SAVE_PC_PRESETS_FILE_EN", 6125, Same("Save As PC Presets File(&S)")},
    {"IDS_SAVE_ALL_PRESETS_EN", 6126, Same("Save All Presets")},
    {"IDS_FIRMWARE_UPDATE_EN", 6130, Same("Firmware Update")},
    {"IDS_ADVANCED_EN", 6131, Same("Advanced")},
    {"IDS_OTHER_LANGUAGE_EN", 6132, Same("Chinese")},
    {"IDS_HELP_EN", 6133, Same("Help(&F)")},
    {"IDS_ABOUT_EN", 6134, Same("About(&A)")},
    {"IDS_FACTORY_RESET_ZH", 61446, Same("恢复出厂设置")},
    {"IDS_FACTORY_RESET_EN", 61447, Same("Restore factory settings")},
};

}  // namespace

std::string_view MenuString(int id) {
    const TextTable::Entry* entry = TextTable::Instance().FindId(id);
    return entry ? entry->text.en : std::string_view();
}

std::span<const TextTable::Entry> MenuTextEntries() {
    return kMenuTexts;
}
