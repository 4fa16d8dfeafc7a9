#pragma once

#include <array>

#include "pages/output/OutputPageIds.h"
#include "pages/output/TemplatePlace.h"

// Where the output page's and its parts' controls stand, in template units
// (TemplatePlace: x, y, cx, cy) unless a line says pixels, and the keys'
// faces by language. The images are in OutputPageArt.h.

inline constexpr TemplatePlace kGraphPlace{90, 21, 886, 139};

// Band b's columns: edits and faders, number label, BY key; the rows of the
// band controls.
inline constexpr std::array<int, OutputPageIds::kBands> kBandX = {
    116, 145, 174, 203, 232, 261, 290, 319, 348, 377, 406, 435, 465, 493, 522, 552,
    581, 609, 638, 668, 697, 725, 755, 784, 813, 842, 871, 900, 929, 958, 987};
inline constexpr std::array<int, OutputPageIds::kBands> kLabelX = {
    118, 147, 175, 204, 233, 262, 291, 320, 349, 378, 407, 436, 466, 494, 523, 553,
    582, 610, 639, 669, 698, 726, 756, 785, 814, 843, 872, 901, 930, 959, 988};
inline constexpr std::array<int, OutputPageIds::kBands> kBypassX = {
    121, 150, 180, 208, 238, 266, 296, 325, 354, 383, 412, 441, 470, 499, 528, 558,
    586, 615, 644, 673, 702, 731, 761, 790, 818, 848, 877, 906, 935, 964, 993};
inline constexpr int kLabelRow = 167;
inline constexpr int kFreqRow = 178;
inline constexpr int kQRow = 193;
inline constexpr int kGainRow = 207;
inline constexpr int kFaderRow = 220;
inline constexpr int kBypassRow = 286;
inline constexpr TemplatePlace kLabelSize{0, 0, 20, 8};
inline constexpr TemplatePlace kEditSize{0, 0, 24, 9};
inline constexpr TemplatePlace kBypassSize{0, 0, 16, 12};

// The band editor's keys.
inline constexpr TemplatePlace kResetPlace{848, 7, 21, 14};
inline constexpr TemplatePlace kAllBypassPlace{889, 7, 21, 14};
inline constexpr TemplatePlace kEqModePlace{930, 7, 21, 14};

// The crossover's lists and frequency edits.
inline constexpr TemplatePlace kHpfTypePlace{14, 32, 68, 13};
inline constexpr TemplatePlace kHpfFreqPlace{15, 59, 58, 11};
inline constexpr TemplatePlace kHpfSlopePlace{14, 88, 69, 13};
inline constexpr TemplatePlace kLpfTypePlace{14, 146, 71, 13};
inline constexpr TemplatePlace kLpfFreqPlace{15, 172, 58, 11};
inline constexpr TemplatePlace kLpfSlopePlace{14, 202, 71, 13};

// Speaker-position keys 4600..4623: image triple and place on the car
// picture in pixels (only "Default" and the map-file load show them).
struct PositionPlace {
    int image;  // normal; + 1 hover, + 2 pressed and every checked face
    int x, y;
};
inline constexpr std::array<PositionPlace, OutputPageIds::kPositionKeys> kPositionPlaces = {{
    {7123, 392, 562},  // 4600 centre woofer
    {7120, 392, 532},  // 4601 centre tweeter
    {7123, 392, 592},  // 4602 centre full range
    {7106, 532, 620},  // 4603 front left woofer
    {7103, 502, 620},  // 4604 front left midrange
    {7100, 472, 620},  // 4605 front left tweeter
    {7103, 472, 590},  // 4606 front left mid-tweeter
    {7103, 502, 590},  // 4607 front left mid-woofer
    {7103, 532, 590},  // 4608 front left full range
    {7116, 532, 470},  // 4609 front right woofer
    {7113, 502, 470},  // 4610 front right midrange
    {7110, 472, 470},  // 4611 front right tweeter
    {7113, 472, 500},  // 4612 front right mid-tweeter
    {7113, 502, 500},  // 4613 front right mid-woofer
    {7113, 532, 500},  // 4614 front right full range
    {7106, 722, 620},  // 4615 rear left woofer
    {7100, 692, 620},  // 4616 rear left tweeter
    {7116, 722, 470},  // 4617 rear right woofer
    {7110, 692, 470},  // 4618 rear right tweeter
    {7106, 752, 620},  // 4619 rear left full range
    {7116, 752, 470},  // 4620 rear right full range
    {585, 846, 588},   // 4621 left subwoofer
    {588, 846, 502},   // 4622 right subwoofer
    {582, 876, 545},   // 4623 subwoofer
}};

// A key's six faces by language: the checked set first for the XP keys of
// the band editor, the unchecked set first for the bitmap keys.
struct KeyFaces {
    int id;
    std::array<int, 6> chinese;
    std::array<int, 6> english;
};
inline constexpr KeyFaces kBandKeyFaces[] = {
    {OutputPageIds::kResetEqId,
     {7004, 7003, 7003, 7004, 7003, 7003},
     {359, 360, 360, 359, 360, 360}},
    {OutputPageIds::kAllBypassId,
     {7002, 7001, 7001, 7000, 7005, 7005},
     {8822, 8823, 8823, 8820, 8821, 8821}},
    {OutputPageIds::kEqModeId, {746, 745, 745, 744, 747, 747}, {742, 743, 743, 740, 741, 741}},
};
inline constexpr KeyFaces kMapKeyFaces[] = {
    {OutputPageIds::kMapLockId,
     {4394, 4392, 4390, 4411, 4393, 4393},
     {600, 599, 597, 4412, 607, 607}},
    {OutputPageIds::kLinkId, {4399, 4397, 4395, 4413, 4398, 4398}, {604, 603, 601, 4414, 608, 608}},
    {OutputPageIds::kMapReadId, {4930, 4931, 4932, 0, 0, 0}, {4940, 4941, 4942, 0, 0, 0}},
    {OutputPageIds::kMapSaveId, {4933, 4934, 4935, 0, 0, 0}, {4943, 4944, 4945, 0, 0, 0}},
};
inline constexpr KeyFaces kPageKeyFaces[] = {
    {OutputPageIds::kPolarityId,
     {4360, 4361, 4362, 4363, 4364, 4365},
     {4350, 4351, 4352, 4353, 4354, 4355}},
    {OutputPageIds::kLanguageId, {4403, 4402, 4402, 0, 0, 0}, {4407, 4406, 4406, 0, 0, 0}},
};
