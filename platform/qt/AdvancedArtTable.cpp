/*
 * Lists the images of the advanced window, the preset panel and the password dialog; each row
 * pairs a kind and id with a width and height, the function that paints it and its words. The
 * sizes match the layout rectangles in AdvancedArt.h (888 by 311 for the background, 130 by 22 for
 * a source key, 52 by 36 for a preset key), so each image fits the control placed there. Faces of
 * one key differ only in the Look argument, or use DimWordKey for the disabled face. English and
 * Chinese faces have separate ids: source 2's English hover face, for instance, is 3230 + 2 =
 * 3232.
 */
#include "platform/qt/ArtTables.h"

#include "platform/qt/AdvancedArt.h"
#include "platform/qt/ArtRecipes.h"
#include "platform/qt/InputPageArt.h"
#include "platform/qt/LevelDelayArt.h"
#include "platform/qt/MixPageArt.h"
#include "platform/qt/ResourceStore.h"

namespace {

using enum ResKind;
using enum art::Look;

// The advanced window's and the preset panel's images.
constexpr ArtEntry kPart[] = {
    // The advanced window: its background (English, Chinese; words: the
    // fields' labels), the source key's faces (Chinese normal and hover
    // 3200 + source and 3210 + source, English 3220 + source and
    // 3230 + source), the apply, Wi-Fi reset, curve switch and close keys.
    {Bitmap, 788, 888, 311, art::AdvancedSetingPanel,
     "IP address\nPort\nInput source\nMode\nLevel\nTime\nMaster time\nNoise "
     "gate\nThreshold\nKnee\nAttack\nRelease",
     "advanced window, English"},
    {Bitmap, 789, 888, 311, art::AdvancedSetingPanel,
     "IP地址\n端口\n输入音源\n模式\n电平\n时间\n主时间\n噪声门\n阈值\n拐点\n启动时间\n释放时间",
     "advanced window, Chinese"},
    {Bitmap, 3200, 130, 22, art::FitKey<Normal>, "数字", "advanced source key, Chinese"},
    {Bitmap, 3210, 130, 22, art::FitKey<Hover>, "数字", "advanced source key, Chinese, hover"},
    {Bitmap, 3220, 130, 22, art::FitKey<Normal>, "S/PDIF", "advanced source key"},
    {Bitmap, 3230, 130, 22, art::FitKey<Hover>, "S/PDIF", "advanced source key, hover"},
    {Bitmap, 3201, 130, 22, art::FitKey<Normal>, "高电平", "advanced source key, Chinese"},
    {Bitmap, 3211, 130, 22, art::FitKey<Hover>, "高电平", "advanced source key, Chinese, hover"},
    {Bitmap, 3221, 130, 22, art::FitKey<Normal>, "Hi.Level", "advanced source key"},
    {Bitmap, 3231, 130, 22, art::FitKey<Hover>, "Hi.Level", "advanced source key, hover"},
    {Bitmap, 3202, 130, 22, art::FitKey<Normal>, "蓝牙", "advanced source key, Chinese"},
    {Bitmap, 3212, 130, 22, art::FitKey<Hover>, "蓝牙", "advanced source key, Chinese, hover"},
    {Bitmap, 3222, 130, 22, art::FitKey<Normal>, "Phone", "advanced source key"},
    {Bitmap, 3232, 130, 22, art::FitKey<Hover>, "Phone", "advanced source key, hover"},
    {Bitmap, 3203, 130, 22, art::FitKey<Normal>, "AUX1", "advanced source key, Chinese"},
    {Bitmap, 3213, 130, 22, art::FitKey<Hover>, "AUX1", "advanced source key, Chinese, hover"},
    {Bitmap, 3223, 130, 22, art::FitKey<Normal>, "AUX1", "advanced source key"},
    {Bitmap, 3233, 130, 22, art::FitKey<Hover>, "AUX1", "advanced source key, hover"},
    {Bitmap, 3204, 130, 22, art::FitKey<Normal>, "AUX2", "advanced source key, Chinese"},
    {Bitmap, 3214, 130, 22, art::FitKey<Hover>, "AUX2", "advanced source key, Chinese, hover"},
    {Bitmap, 3224, 130, 22, art::FitKey<Normal>, "AUX2", "advanced source key"},
    {Bitmap, 3234, 130, 22, art::FitKey<Hover>, "AUX2", "advanced source key, hover"},
    {Bitmap, 3205, 130, 22, art::FitKey<Normal>, "AUX3", "advanced source key, Chinese"},
    {Bitmap, 3215, 130, 22, art::FitKey<Hover>, "AUX3", "advanced source key, Chinese, hover"},
    {Bitmap, 3225, 130, 22, art::FitKey<Normal>, "AUX3", "advanced source key"},
    {Bitmap, 3235, 130, 22, art::FitKey<Hover>, "AUX3", "advanced source key, hover"},
    {Bitmap, 3206, 130, 22, art::FitKey<Normal>, "关闭", "advanced source key, Chinese"},
    {Bitmap, 3216, 130, 22, art::FitKey<Hover>, "关闭", "advanced source key, Chinese, hover"},
    {Bitmap, 3226, 130, 22, art::FitKey<Normal>, "OFF", "advanced source key"},
    {Bitmap, 3236, 130, 22, art::FitKey<Hover>, "OFF", "advanced source key, hover"},
    {Bitmap, 8900, 52, 22, art::FitKey<Normal>, "APPLY", "advanced apply key"},
    {Bitmap, 8901, 52, 22, art::FitKey<Hover>, "APPLY", "advanced apply key, hover"},
    {Bitmap, 8902, 52, 22, art::DimWordKey, "APPLY", "advanced apply key, disabled"},
    {Bitmap, 8903, 52, 22, art::FitKey<Normal>, "应用", "advanced apply key, Chinese"},
    {Bitmap, 8904, 52, 22, art::FitKey<Hover>, "应用", "advanced apply key, Chinese, hover"},
    {Bitmap, 8905, 52, 22, art::DimWordKey, "应用", "advanced apply key, Chinese, disabled"},
    {Bitmap, 8906, 110, 22, art::FitKey<Normal>, "WIFI RESET", "advanced Wi-Fi reset key"},
    {Bitmap, 8907, 110, 22, art::FitKey<Hover>, "WIFI RESET", "advanced Wi-Fi reset key, hover"},
    {Bitmap, 8908, 110, 22, art::DimWordKey, "WIFI RESET", "advanced Wi-Fi reset key, disabled"},
    {Bitmap, 8909, 110, 22, art::FitKey<Normal>, "WIFI复位", "advanced Wi-Fi reset key, Chinese"},
    {Bitmap, 8910, 110, 22, art::FitKey<Hover>, "WIFI复位",
     "advanced Wi-Fi reset key, Chinese, hover"},
    {Bitmap, 8911, 110, 22, art::DimWordKey, "WIFI复位",
     "advanced Wi-Fi reset key, Chinese, disabled"},
    {Bitmap, 8912, 120, 24, art::FitKey<Normal>, "CURVE", "advanced curve switch"},
    {Bitmap, 8913, 120, 24, art::FitKey<Hover>, "CURVE", "advanced curve switch, hover"},
    {Bitmap, 8914, 120, 24, art::FitKey<On>, "CURVE", "advanced curve switch, on"},
    {Bitmap, 8915, 120, 24, art::FitKey<OnHover>, "CURVE", "advanced curve switch, on, hover"},
    {Bitmap, 8916, 120, 24, art::FitKey<Normal>, "曲线显示", "advanced curve switch, Chinese"},
    {Bitmap, 8917, 120, 24, art::FitKey<Hover>, "曲线显示",
     "advanced curve switch, Chinese, hover"},
    {Bitmap, 8918, 120, 24, art::FitKey<On>, "曲线显示", "advanced curve switch, Chinese, on"},
    {Bitmap, 8919, 120, 24, art::FitKey<OnHover>, "曲线显示",
     "advanced curve switch, Chinese, on, hover"},
    {Bitmap, 8920, 96, 28, art::FitKey<Normal>, "CLOSE", "advanced close key"},
    {Bitmap, 8921, 96, 28, art::FitKey<Hover>, "CLOSE", "advanced close key, hover"},
    {Bitmap, 8922, 96, 28, art::FitKey<Normal>, "关闭", "advanced close key, Chinese"},
    {Bitmap, 8923, 96, 28, art::FitKey<Hover>, "关闭", "advanced close key, Chinese, hover"},
    // The preset panel: backgrounds (Chinese, English, the compact layout),
    // the preset keys 1..10 (normal 8930 + n - 1, hover 8940 + n - 1, lit
    // 8950 + n - 1), the connect key (English, Chinese; red lamp, green when
    // linked), the lock, layout and language keys; the password dialog's
    // background, its OK key (Chinese, English), its minimise and close keys,
    // which the panel wears too.
    {Bitmap, 875, 480, 140, art::PresetPanel, "Corvane\n预设", "preset panel, Chinese"},
    {Bitmap, 876, 480, 140, art::PresetPanel, "Corvane\nPRESETS", "preset panel, English"},
    {Bitmap, 877, 480, 140, art::PresetPanel, "Corvane", "preset panel, compact"},
    {Bitmap, 8930, 52, 36, art::FitKey<Normal>, "1", "preset key 1"},
    {Bitmap, 8940, 52, 36, art::FitKey<Hover>, "1", "preset key 1, hover"},
    {Bitmap, 8950, 52, 36, art::FitKey<On>, "1", "preset key 1, lit"},
    {Bitmap, 8931, 52, 36, art::FitKey<Normal>, "2", "preset key 2"},
    {Bitmap, 8941, 52, 36, art::FitKey<Hover>, "2", "preset key 2, hover"},
    {Bitmap, 8951, 52, 36, art::FitKey<On>, "2", "preset key 2, lit"},
    {Bitmap, 8932, 52, 36, art::FitKey<Normal>, "3", "preset key 3"},
    {Bitmap, 8942, 52, 36, art::FitKey<Hover>, "3", "preset key 3, hover"},
    {Bitmap, 8952, 52, 36, art::FitKey<On>, "3", "preset key 3, lit"},
    {Bitmap, 8933, 52, 36, art::FitKey<Normal>, "4", "preset key 4"},
    {Bitmap, 8943, 52, 36, art::FitKey<Hover>, "4", "preset key 4, hover"},
    {Bitmap, 8953, 52, 36, art::FitKey<On>, "4", "preset key 4, lit"},
    {Bitmap, 8934, 52, 36, art::FitKey<Normal>, "5", "preset key 5"},
    {Bitmap, 8944, 52, 36, art::FitKey<Hover>, "5", "preset key 5, hover"},
    {Bitmap, 8954, 52, 36, art::FitKey<On>, "5", "preset key 5, lit"},
    {Bitmap, 8935, 52, 36, art::FitKey<Normal>, "6", "preset key 6"},
    {Bitmap, 8945, 52, 36, art::FitKey<Hover>, "6", "preset key 6, hover"},
    {Bitmap, 8955, 52, 36, art::FitKey<On>, "6", "preset key 6, lit"},
    {Bitmap, 8936, 52, 36, art::FitKey<Normal>, "7", "preset key 7"},
    {Bitmap, 8946, 52, 36, art::FitKey<Hover>, "7", "preset key 7, hover"},
    {Bitmap, 8956, 52, 36, art::FitKey<On>, "7", "preset key 7, lit"},
    {Bitmap, 8937, 52, 36, art::FitKey<Normal>, "8", "preset key 8"},
    {Bitmap, 8947, 52, 36, art::FitKey<Hover>, "8", "preset key 8, hover"},
    {Bitmap, 8957, 52, 36, art::FitKey<On>, "8", "preset key 8, lit"},
    {Bitmap, 8938, 52, 36, art::FitKey<Normal>, "9", "preset key 9"},
    {Bitmap, 8948, 52, 36, art::FitKey<Hover>, "9", "preset key 9, hover"},
    {Bitmap, 8958, 52, 36, art::FitKey<On>, "9", "preset key 9, lit"},
    {Bitmap, 8939, 52, 36, art::FitKey<Normal>, "10", "preset key 10"},
    {Bitmap, 8949, 52, 36, art::FitKey<Hover>, "10", "preset key 10, hover"},
    {Bitmap, 8959, 52, 36, art::FitKey<On>, "10", "preset key 10, lit"},
    {Bitmap, 8960, 90, 36, art::LinkKey<Normal>, "CONNECT", "panel connect key"},
    {Bitmap, 8961, 90, 36, art::LinkKey<Hover>, "CONNECT", "panel connect key, hover"},
    {Bitmap, 8962, 90, 36, art::LinkKey<On>, "CONNECT", "panel connect key, linked"},
    {Bitmap, 8963, 90, 36, art::LinkKey<Normal>, "连接", "panel connect key, Chinese"},
    {Bitmap, 8964, 90, 36, art::LinkKey<Hover>, "连接", "panel connect key, Chinese, hover"},
    {Bitmap, 8965, 90, 36, art::LinkKey<On>, "连接", "panel connect key, Chinese, linked"},
    {Bitmap, 8966, 100, 36, art::FitKey<Normal>, "UNLOCK", "panel lock key"},
    {Bitmap, 8967, 100, 36, art::FitKey<Hover>, "UNLOCK", "panel lock key, hover"},
    {Bitmap, 8968, 100, 36, art::FitKey<Normal>, "解锁", "panel lock key, Chinese"},
    {Bitmap, 8969, 100, 36, art::FitKey<Hover>, "解锁", "panel lock key, Chinese, hover"},
    {Bitmap, 8970, 100, 36, art::FitKey<Normal>, "PRESETS", "panel presets layout key"},
    {Bitmap, 8971, 100, 36, art::FitKey<Hover>, "PRESETS", "panel presets layout key, hover"},
    {Bitmap, 8972, 100, 36, art::FitKey<Normal>, "预设", "panel presets layout key, Chinese"},
    {Bitmap, 8973, 100, 36, art::FitKey<Hover>, "预设", "panel presets layout key, Chinese, hover"},
    {Bitmap, 8974, 90, 30, art::FitKey<Normal>, "COMPACT", "panel compact layout key"},
    {Bitmap, 8975, 90, 30, art::FitKey<Hover>, "COMPACT", "panel compact layout key, hover"},
    {Bitmap, 8976, 90, 30, art::FitKey<Normal>, "精简", "panel compact layout key, Chinese"},
    {Bitmap, 8977, 90, 30, art::FitKey<Hover>, "精简", "panel compact layout key, Chinese, hover"},
    {Bitmap, 8978, 100, 36, art::FitKey<Normal>, "中文 / EN", "panel language key"},
    {Bitmap, 8979, 100, 36, art::FitKey<Hover>, "中文 / EN", "panel language key, hover"},
    {Bitmap, 8980, 100, 36, art::FitKey<On>, "中文 / EN", "panel language key, Chinese"},
    {Bitmap, 8981, 100, 36, art::FitKey<OnHover>, "中文 / EN",
     "panel language key, Chinese, hover"},
    {Bitmap, 939, 300, 150, art::PasswordPanel, "Corvane", "password dialog"},
    {Bitmap, 940, 80, 28, art::FitKey<Normal>, "确定", "password OK key, Chinese"},
    {Bitmap, 941, 80, 28, art::FitKey<Hover>, "确定", "password OK key, Chinese, hover"},
    {Bitmap, 942, 80, 28, art::FitKey<Normal>, "OK", "password OK key"},
    {Bitmap, 943, 80, 28, art::FitKey<Hover>, "OK", "password OK key, hover"},
    {Bitmap, 934, 26, 20, art::WindowKey<Normal>, "min", "password minimise key"},
    {Bitmap, 935, 26, 20, art::WindowKey<Hover>, "min", "password minimise key, hover"},
    {Bitmap, 944, 26, 20, art::WindowKey<Normal>, "close", "password close key"},
};

}  // namespace

// The span views a static array, so it stays valid for the whole program. Preset key 7's lit face
// follows the same scheme as the sources: 8950 + 7 - 1 = 8956.
std::span<const ArtEntry> AdvancedArtTable() {
    return kPart;
}
