#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "tests/support/KeptGlobals.h"
#include "wire/DeviceFrame.h"

// A preset model built as start-up builds it: Init_Data, then the model.
// No device is in step and nothing is pending; the live preset is already
// named "Custom", so the poller goes straight to the parameter groups.
class PresetTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        ResetFlags();
        g_LiveImage.fill(0);
        Init_Data();
        model = std::make_unique<CKTV_Data>();
        NameLivePreset("Custom");
        g_strLastPresetName = "Custom";
    }

    void TearDown() override {
        model.reset();
        ResetFlags();
    }

    static void ResetFlags() {
        g_bDeviceSynced = 0;
        g_bPresetModified = 0;
        g_bSendPresetName = 0;
        g_bSendSystem8 = 0;
        g_nFlags[kFlagMasterRequest] = 0;
        g_nFlags[kFlagInputRequest] = 0;
        g_nCurPreset = 0;
    }

    static void NameLivePreset(const std::string& name) {
        const auto field = PresetNameOf(g_LiveImage);
        std::fill(field.begin(), field.end(), 0);
        std::copy(name.begin(), name.end(), field.begin());
    }

    CKTV_OutData& Out(int j) { return *model->GetOutData(j); }

    // The decoded frame of the next poll.
    DeviceFrame Poll() {
        const auto packet = model->PollNextChange();
        EXPECT_NE(packet, nullptr);
        auto frame = DeviceFrame::Decode(packet->GetData());
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(DeviceFrame{});
    }

    // "type/channel/group" of a group write, "sys N" of a system write,
    // "idle" for the status request.
    static std::string Describe(const DeviceFrame& f) {
        if (f.frameClass == kClassRequest && f.type == kDataTypeSystem && f.index == kSysStatus) {
            return "idle";
        }
        if (f.type == kDataTypeSystem) {
            return "sys " + std::to_string(f.index);
        }
        return std::to_string(f.type) + "/" + std::to_string(f.index) + "/" +
               std::to_string(f.group);
    }

    // Everything the poller sends until it has nothing left (at most limit).
    std::vector<std::string> Drain(int limit = 64) {
        std::vector<std::string> sent;
        for (int i = 0; i < limit; ++i) {
            const std::string d = Describe(Poll());
            if (d == "idle") {
                return sent;
            }
            sent.push_back(d);
        }
        ADD_FAILURE() << "the poller never went idle";
        return sent;
    }

    std::unique_ptr<CKTV_Data> model;
};
