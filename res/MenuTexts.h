#pragma once

#include <span>
#include <string_view>

#include "platform/core/TextTable.h"

// The string table of the main view's popup menus. Each string id holds one
// text in one language (the Chinese and the English text of an item have
// ids of their own), so an entry carries the same text in both members;
// MenuString(id) gives it. RegisterProgramTexts() adds them to the
// TextTable.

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

// The text of a menu string id; "" for an id that is not registered.
std::string_view MenuString(int id);

// The entries, for registration and tests.
std::span<const TextTable::Entry> MenuTextEntries();
