#pragma once

#include <array>

#include "image/DataDefine.h"
#include "platform/core/TextTable.h"

// The sixteen input sources of the mix in row order (row k is mix byte k - 1
// of an output): the columns' tooltips and the page's row labels.
inline constexpr std::array<TextPair, OutRecord::kMixSources> kMixSourceNames{{
    {"Hi.Level1", "高电平1"},
    {"Hi.Level2", "高电平2"},
    {"Hi.Level3", "高电平3"},
    {"Hi.Level4", "高电平4"},
    {"Hi.Level5", "高电平5"},
    {"Hi.Level6", "高电平6"},
    {"Hi.Level7", "高电平7"},
    {"Hi.Level8", "高电平8"},
    {"Hi.Level9", "高电平9"},
    {"Hi.Level10", "高电平10"},
    {"AUX-L", "低电平左"},
    {"AUX-R", "低电平右"},
    {"SPDIF-L", "数字左"},
    {"SPDIF-R", "数字右"},
    {"Bluetooth-L", "蓝牙左"},
    {"Bluetooth-R", "蓝牙右"},
}};
