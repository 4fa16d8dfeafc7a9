#pragma once

#include <span>
#include <string_view>

#include "platform/core/TextTable.h"

// Texts that more than one place shows, each in both languages; a user picks
// the language with Tr(). RegisterProgramTexts() also puts them into the
// TextTable under their names ("g_strPrompting"...).

inline constexpr TextPair g_strUsbConnectFailed{
    "Connection failure!", "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!"};
inline constexpr TextPair g_strNetConnectFailed{
    "Connection failure!", "连接失败  请检查WIFI是否已连接到设备或\n该设备已经连接上了另一软件!"};
inline constexpr TextPair g_strAskRestoreEq{"Whether Restore All EQ?", "是否恢复所有均衡?"};
inline constexpr TextPair g_strAskBypassEq{"Whether ByPass All EQ?", "是否直通所有均衡?"};
inline constexpr TextPair g_strAskResetEq{"Whether the reset All EQ?", "是否重置所有均衡?"};
inline constexpr TextPair g_strAskPeqToGeq{"Whether the PEQ Mode convert to GEQ Mode?",
                                           "是否把参量均衡模式转换为图示均衡模式?"};
inline constexpr TextPair g_strAskGeqToPeq{"Whether the GEQ Mode convert to PEQ Mode?",
                                           "是否把图示均衡模式转换为参量均衡模式?"};
inline constexpr TextPair g_strNotConnected{"Not connected devices", "未连接设备"};
inline constexpr TextPair g_strConnected{"Connected device", "已连接设备"};
inline constexpr TextPair g_strPrompting{"Prompting", "提示"};
inline constexpr TextPair g_strWarning{"Warning", "警告"};
inline constexpr TextPair g_strWifiResetOk{"Load WIFI factory default success",
                                           "恢复WIFI出厂设置成功"};
inline constexpr TextPair g_strWifiResetFailed{"Load WIFI factory default failure",
                                               "恢复WIFI出厂设置失败"};
inline constexpr TextPair g_strSoftwareVersion{"Software version DUZI-VU2.02",
                                               "软件版本 DUZI-VU2.02"};

// File errors of the preset, all-presets and output-map files.
inline constexpr TextPair g_strSavePresetFileError{"Save presets file error!", "保存场景文件错误!"};
inline constexpr TextPair g_strReadPresetFileError{"Read presets file  error!", "读场景文件错误!"};
inline constexpr TextPair g_strSaveOutputMapError{"Save output map error!", "保存输出配置错误!"};
inline constexpr TextPair g_strReadOutputMapError{"Read output map error!", "读输出配置错误!"};
inline constexpr TextPair g_strSaveAllPresetsError{"Save all presets file error!",
                                                   "保存整机场景文件错误!"};
inline constexpr TextPair g_strReadAllPresetsError{"Read all presets file error!",
                                                   "读整机场景文件错误!"};

// The preset context menu of the device-preset list (the grid's, and the main
// view's, whose strings 6100..6102 and 6120..6122 res/MenuTexts registers):
// load, save as and delete (command 715).
inline constexpr TextPair g_strLoadMachinePreset{"Load Machine Preset(&E)",
                                                 "加载 机器预置场景(&E)"};
inline constexpr TextPair g_strSaveAsMachinePreset{"Save As Machine Preset(&I)",
                                                   "另存为 机器预置场景(&I)"};
inline constexpr TextPair g_strDeleteMachinePreset{"Delete Machine Preset(&D)",
                                                   "删除 机器预置场景(&D)"};

// The main-window title and the caption message boxes receive.
inline constexpr std::string_view g_strProductName = "Corvane";
// Caption of two dialogs.
inline constexpr std::string_view g_strProductName2 = "Corvane";
// The network item of the connect button's menu.
inline constexpr std::string_view g_strWifiItem = "WIFI";
// The password that unlocks the preset panel.
inline constexpr std::string_view g_strFixedPassword = "kw5302";

// File extensions and dialog filters ("description|pattern||").
inline constexpr std::string_view g_strPresetExt = "zqas";
inline constexpr std::string_view g_strPresetFilter = ".zqas|*.zqas||";
inline constexpr std::string_view g_strAllPresetsExt = "zqaa";
inline constexpr std::string_view g_strAllPresetsFilter = ".zqaa|*.zqaa||";
inline constexpr std::string_view g_strMapExt = "rxvc";
inline constexpr std::string_view g_strMapFilter = ".rxvc|*.rxvc||";
inline constexpr std::string_view g_strFirmwareExt = "bin";
inline constexpr std::string_view g_strFirmwareFilter = ".bin|*.bin||";

// The pairs above as table entries.
std::span<const TextTable::Entry> ProgramTextEntries();
// Adds them, and the menu strings (MenuTexts.h), to TextTable::Instance();
// start-up calls it once.
void RegisterProgramTexts();
