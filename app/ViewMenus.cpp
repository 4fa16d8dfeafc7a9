/*
 * Builds the view's two popup menus and sets their texts and enabled states. MakeViewMenus lays
 * out items with empty texts. SetViewMenuTexts fills them from the string table by offset from a
 * first id, plus two items set one by one. EnablePresetMenu switches the device items with the
 * link, and MenuAnchor places a popup under its key.
 */
#include "app/ViewMenus.h"

#include <string>
#include <string_view>

#include "platform/core/TextTable.h"
#include "res/MenuTexts.h"

namespace {

// The boot-default source item has no string id of its own.
constexpr TextPair kBootSource{"Boot default source", "开机默认音源"};
// Item 729 in English on a Chinese system.
constexpr std::string_view kChineseWord = "中文";

// Listed in id order, 720 to 726, not menu order, because SetTexts pairs the i-th command with the
// i-th string after the first ids.
constexpr int kPresetCommands[] = {
    kCmdLoadMachinePreset, kCmdSaveMachinePreset, kCmdDeleteMachinePreset, kCmdLoadPresetFile,
    kCmdLoadAllPresets,    kCmdSavePresetFile,    kCmdSaveAllPresets};
// Likewise 727 to 731 in id order; the settings menu shows them in another order, which is
// harmless since items are found by id.
constexpr int kSettingsCommands[] = {kCmdFirmwareUpdate, kCmdAdvanced, kCmdLanguage, kCmdHelp,
                                     kCmdAbout};

// Separators are skipped, so their id never matches. Returns null for an id not in the menu.
MenuItem* Find(std::vector<MenuItem>& items, int id) {
    for (MenuItem& item : items) {
        if (!item.separator && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

void SetText(std::vector<MenuItem>& items, int id, std::string_view text) {
    if (MenuItem* item = Find(items, id)) {
        // An id missing from the menu is ignored.
        item->text = std::string(text);
    }
}

// Commands 720..726 and 727..731 take the strings at the same distance from
// the first ids.
template <std::size_t N>
void SetTexts(std::vector<MenuItem>& items, const int (&commands)[N], int firstZh, int firstEn) {
    for (std::size_t i = 0; i < N; ++i) {
        const int k = static_cast<int>(i);
        // Example: for the third preset command, 722, k is 2, so the texts come from firstZh + 2
        // and firstEn + 2.
        SetText(items, commands[i], MenuString(firstZh + k, firstEn + k));
    }
}

}  // namespace

ViewMenus MakeViewMenus() {
    using Item = MenuItem;
    ViewMenus menus;
    // Separators split machine presets, preset files and all-preset items.
    menus.preset = {Item::Command(kCmdLoadMachinePreset, {}),
                    Item::Command(kCmdSaveMachinePreset, {}),
                    Item::Command(kCmdDeleteMachinePreset, {}),
                    Item::Separator(),
                    Item::Command(kCmdLoadPresetFile, {}),
                    Item::Command(kCmdSavePresetFile, {}),
                    Item::Separator(),
                    Item::Command(kCmdLoadAllPresets, {}),
                    Item::Command(kCmdSaveAllPresets, {})};
    // Factory reset and boot source lie outside the 727 to 731 run, so SetTexts never names them.
    menus.settings = {Item::Command(kCmdLanguage, {}),       Item::Command(kCmdAdvanced, {}),
                      Item::Command(kCmdFirmwareUpdate, {}), Item::Command(kCmdHelp, {}),
                      Item::Command(kCmdAbout, {}),          Item::Command(kCmdBootSource, {}),
                      Item::Command(kCmdFactoryReset, {})};
    return menus;
}

void SetViewMenuTexts(ViewMenus& menus, bool systemLocaleChinese) {
    // These two are set one by one; the boot item's pair is the local constant, passed through Tr.
    SetText(menus.settings, kCmdFactoryReset, MenuString(kStrFactoryResetZh, kStrFactoryResetEn));
    SetText(menus.settings, kCmdBootSource, Tr(kBootSource));
    SetTexts(menus.preset, kPresetCommands, kStrPresetMenuZh, kStrPresetMenuEn);
    SetTexts(menus.settings, kSettingsCommands, kStrSettingsMenuZh, kStrSettingsMenuEn);
    // Runs after SetTexts, so it replaces item 729's text. This happens only when the interface is
    // English and the system locale is Chinese.
    if (!g_bChinese && systemLocaleChinese) {
        SetText(menus.settings, kCmdLanguage, kChineseWord);
    }
}

void EnablePresetMenu(ViewMenus& menus, int linked) {
    for (MenuItem& item : menus.preset) {
        if (!item.separator) {
            // Separators keep their state. With linked 0, only 723 and 725 stay enabled; any
            // nonzero value enables every item.
            item.enabled =
                linked != 0 || item.id == kCmdLoadPresetFile || item.id == kCmdSavePresetFile;
        }
    }
}

// Example: a key at global top 100 with height 30 opens its menu at y 132.
QPoint MenuAnchor(const QRect& buttonGlobal) {
    // QRect::bottom() is the last row; the edge lies one below it.
    return {buttonGlobal.left(), buttonGlobal.top() + buttonGlobal.height() + 2};
}
