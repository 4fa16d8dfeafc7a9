#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

#include "platform/core/Ask.h"

// The commands of the main view's preset menu (button 8801) and settings
// menu (button 8802).
inline constexpr int kCmdLoadMachinePreset = 720;
inline constexpr int kCmdSaveMachinePreset = 721;
inline constexpr int kCmdDeleteMachinePreset = 722;
inline constexpr int kCmdLoadPresetFile = 723;
inline constexpr int kCmdLoadAllPresets = 724;
inline constexpr int kCmdSavePresetFile = 725;
inline constexpr int kCmdSaveAllPresets = 726;
inline constexpr int kCmdFirmwareUpdate = 727;
inline constexpr int kCmdAdvanced = 728;
inline constexpr int kCmdLanguage = 729;
inline constexpr int kCmdHelp = 730;
inline constexpr int kCmdAbout = 731;
inline constexpr int kCmdFactoryReset = 32775;
inline constexpr int kCmdBootSource = 32776;

// The two popup menus as the view keeps them and hands them to
// Ask::TrackMenu: items in order with their separators, texts in the
// interface language, the preset menu's device items enabled by the link.
struct ViewMenus {
    std::vector<MenuItem> preset;    // menu 112
    std::vector<MenuItem> settings;  // menu 113
};

// Both menus with their items in order, texts not yet set.
ViewMenus MakeViewMenus();

// Sets the texts of both menus in the interface language (g_bChinese).
// Item 729 names the other language: "English" in Chinese; in English "中文"
// when the system's locale is Chinese (China), else "Chinese". The language
// switch calls it at start-up and on every switch.
void SetViewMenuTexts(ViewMenus& menus, bool systemLocaleChinese);

// The preset menu's device items (720, 721, 722, 724, 726) follow the link;
// the file items (723, 725) stay enabled.
void EnablePresetMenu(ViewMenus& menus, int linked);

// Where a menu opens under its button (global rectangle): at the button's
// left edge, 2 pixels below its bottom edge.
QPoint MenuAnchor(const QRect& buttonGlobal);
