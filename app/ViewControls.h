#pragma once

#include <array>

// The main view's own controls (form 101) by id, and their faces by
// language and state; where they stand is in ViewLayout.h, the images'
// sizes in ShellArt.h.
inline constexpr int kIdLinkPicture = 2905;
inline constexpr int kIdBootSource = 2822;
inline constexpr int kIdDelay = 2823;
inline constexpr int kIdMapReset = 2821;
inline constexpr int kIdMixPage = 2855;
inline constexpr int kIdLeftRightLink = 1417;
inline constexpr int kIdLock = 1415;
inline constexpr int kIdOutputPage = 2819;
inline constexpr int kIdLinkStatus = 2776;
inline constexpr int kIdMinimize = 2772;
inline constexpr int kIdClose = 2773;
inline constexpr int kIdPresetName = 2770;
inline constexpr int kIdMasterByte7 = 2561;
inline constexpr int kIdPage0 = 2562;
inline constexpr int kIdPage2 = 2563;
inline constexpr int kIdModeRow0 = 2066;
inline constexpr int kIdHiddenEdit = 1002;
inline constexpr int kIdPresetMenu = 8801;
inline constexpr int kIdSystem = 8803;
inline constexpr int kIdReport = 8804;
inline constexpr int kIdSettingsMenu = 8802;
inline constexpr int kIdConnect = 1413;
inline constexpr int kIdProgress = 1414;
inline constexpr int kIdPageArea = 1368;
inline constexpr int kIdInputSource = 2824;

// Backgrounds by language and lock state.
inline constexpr int kBackEnglish = 284;
inline constexpr int kBackChinese = 285;
inline constexpr int kBackChineseLocked = 1208;
inline constexpr int kBackEnglishLocked = 1209;

// Bitmaps by language: unchecked normal, hover, pressed, then checked.
struct LanguageBitmaps {
    int id;
    std::array<int, 6> chinese;
    std::array<int, 6> english;
};
inline constexpr LanguageBitmaps kLanguageBitmaps[] = {
    {kIdDelay, {1252, 1253, 1253, 1254, 1254, 1254}, {1255, 1256, 1256, 1257, 1257, 1257}},
    {kIdMixPage, {1011, 1010, 1012, 1012, 1016, 1011}, {1013, 1014, 1015, 1015, 1017, 1013}},
    {kIdMapReset, {4403, 4402, 4402, 0, 0, 0}, {4407, 4406, 4406, 0, 0, 0}},
    {kIdMasterByte7, {4310, 4311, 4311, 4312, 4312, 4312}, {4300, 4301, 4302, 4302, 4302, 4302}},
    {kIdPage0, {4313, 4314, 4315, 4315, 4315, 4315}, {4303, 4304, 4305, 4305, 4305, 4305}},
    {kIdPage2, {4316, 4317, 4318, 4318, 4318, 4318}, {4306, 4307, 4308, 4308, 4308, 4308}},
    {kIdLock, {1125, 1126, 1126, 1127, 1128, 1128}, {1129, 1130, 1130, 1131, 1210, 1210}},
    {kIdLeftRightLink, {1138, 1139, 1140, 1140, 1141, 1138}, {1142, 1143, 1144, 1144, 1145, 1142}},
};

// The menu keys: checked normal, then the other five.
struct MenuKeyBitmaps {
    int id;
    int chineseFace, chineseOther, englishFace, englishOther;
};
inline constexpr MenuKeyBitmaps kMenuKeyBitmaps[] = {
    {kIdPresetMenu, 8701, 8710, 8720, 8730},
    {kIdSettingsMenu, 8702, 8711, 8721, 8731},
};

// The connect key: normal, hover, pressed (Chinese, English), linked or not.
inline constexpr std::array<int, 3> kConnectLinked[2] = {{8743, 8752, 8752}, {8741, 8750, 8750}};
inline constexpr std::array<int, 3> kConnectUnlinked[2] = {{8753, 8742, 8742}, {8751, 8740, 8740}};
inline constexpr int kLinkPictureLinked = 1274;
inline constexpr int kLinkPictureUnlinked = 1275;
