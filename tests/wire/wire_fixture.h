#pragma once

#include <gtest/gtest.h>

#include <numeric>

#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/SettingsLock.h"
#include "image/SystemBlocks.h"
#include "tests/support/KeptGlobals.h"

// Known images and blocks: the live image counts up byte by byte, each stored
// image is filled with its slot number, every output is its own link group.
class WireTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        for (std::size_t i = 0; i < g_LiveImage.size(); ++i) {
            g_LiveImage[i] = static_cast<std::uint8_t>(i * 7 + 3);
        }
        for (int s = 0; s < kStoredPresets; ++s) {
            g_StoredImage[s].fill(static_cast<std::uint8_t>(s + 1));
        }
        for (int i = 0; i < 12; ++i) {
            g_nLinkGroup[i] = i;
        }
        ResetSystemBlocks();
        g_bDataLocked = 0;
        g_bJustUnlocked = 0;
        g_bPresetModified = 0;
        g_nLinkState = kLinkNone;
        g_strDataPassword.clear();
    }
};
