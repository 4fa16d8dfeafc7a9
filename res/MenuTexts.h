#pragma once

#include <span>
#include <string_view>

#include "platform/core/TextTable.h"

// The string table of the main view's popup menus. An item's text has a
// string id in each language; both ids name the item's text pair, and the
// id of the interface language gives the text: MenuString(zhId, enId).
// RegisterProgramTexts() adds them to the TextTable.

// The preset menu: Chinese 6100..6106, English 6120..6126, in the order of
// the commands 720..726.
inline constexpr int kStrPresetMenuZh = 6100;
inline constexpr int kStrPresetMenuEn = 6120;
// The settings menu: Chinese 6110..6114, English 6130..6134, for the
// commands 727, 728, 729, 730, 731.
inline constexpr int kStrSettingsMenuZh = 6110;
inline constexpr int kStrSettingsMenuEn = 6130;
// The factory reset item.
inline constexpr int kStrFactoryResetZh = 61446;
inline constexpr int kStrFactoryResetEn = 61447;

// The text of the interface language's string id; "" when it is not
// registered.
std::string_view MenuString(int zhId, int enId);

// The entries, for registration and tests.
std::span<const TextTable::Entry> MenuTextEntries();
