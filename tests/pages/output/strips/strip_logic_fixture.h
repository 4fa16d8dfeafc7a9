#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/RecordLayout.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/OutputSends.h"
#include "pages/output/OutputStripLogic.h"
#include "pages/output/StripDisplay.h"
#include "pages/output/StripPages.h"
#include "tests/support/KeptGlobals.h"
#include "wire/DeviceFrame.h"

// A strip as the logic sees it: what it was last told.
class FakeStrip final : public StripDisplay {
public:
    void SetIndex(int output) override { index = output; }
    void SetSelected(int value) override { selected = value; }
    int IsSelected() const override { return selected; }
    void SetLevel(int raw) override { level = raw; }
    void SetDelay(int raw) override { delay = raw; }
    void SetOn(int value) override { on = value; }
    int IsOn() const override { return on; }
    void ShowPositionName() override { ++namesShown; }
    void SetMixInput(int input, int state) override {
        if (input >= 1 && input <= 16) {
            mix[static_cast<std::size_t>(input - 1)] = state != 0;
        }
    }
    void EnablePositionButton(int enable) override { positionEnabled = enable; }
    int IsLinkChecked() const override { return linkChecked; }
    void Reload() override { ++reloads; }

    int index = -1;
    int selected = 0;
    int level = -1;
    int delay = -1;
    int on = 1;
    int namesShown = 0;
    int positionEnabled = 1;
    int linkChecked = 0;
    int reloads = 0;
    std::array<int, 16> mix{};
};

// The pages and the link as the logic drives them: every call in order
// ("leave 0", "chosen 3", "position 4 19", "switch 8 3 1", "batch",
// "level 2 group 31 on 0", "copy 0 2", "end", "assign 4 0").
class RecordingPagesAndSends final : public StripPages, public OutputSends {
public:
    void LeavingOutput(int old) override { calls.push_back("leave " + std::to_string(old)); }
    void OutputChosen(int output) override { calls.push_back("chosen " + std::to_string(output)); }
    void PositionTaken(int output, int code) override {
        calls.push_back("position " + std::to_string(output) + " " + std::to_string(code));
    }
    void OutputCopied(int output) override { calls.push_back("copied " + std::to_string(output)); }
    int SwitchMixInput(int output, int k, int on) override {
        calls.push_back("switch " + std::to_string(output) + " " + std::to_string(k) + " " +
                        std::to_string(on));
        return output >= 0 && output < 12 ? remembered.at(static_cast<std::size_t>(k - 1)) : -1;
    }

    void SendOutputOff(int) override {}
    void SendWholeOutputChannel(int) override {}
    void SendWholeOutputChannelNoLock(int) override {}
    void ResetCurrentOutputEq() override {}
    void SendAsOneBatch(const std::function<void()>& sends) override {
        calls.push_back("batch");
        sends();
        calls.push_back("end");
    }
    // A level-group packet as "level <output> group <group> on <on byte>".
    void SendPackets(std::vector<std::unique_ptr<CSendData>> packets) override {
        for (const auto& packet : packets) {
            const auto frame = DeviceFrame::Decode(packet->GetData());
            if (!frame) {
                calls.push_back("bad packet");
                continue;
            }
            calls.push_back("level " + std::to_string(frame->index) + " group " +
                            std::to_string(frame->group) + " on " +
                            std::to_string(frame->payload.at(OutRecord::kOn % kGroupSize)));
        }
    }
    void CopyOutputChannel(int source, int target) override {
        calls.push_back("copy " + std::to_string(source) + " " + std::to_string(target));
    }
    void SendSpeakerAssignment(int output, int all) override {
        calls.push_back("assign " + std::to_string(output) + " " + std::to_string(all));
    }

    std::vector<std::string> calls;
    // What the mix columns remember, per input 1..16.
    std::array<int, 16> remembered{};
};

// The strips' logic over the factory preset with every output in a group of
// its own, the device in step (edits mark their groups), output 1 current,
// the start-up map (6, 12, 15, 18, 0 x 6, 22, 23); twelve strips, the pages
// and the sends recorded. No widget, no display.
class StripLogicTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        g_LiveImage.fill(0);
        Init_Data();
        g_nCurOutput = 0;
        g_bLinkActive = 0;
        model = std::make_unique<CKTV_Data>();
        model->InitOutputLinks();
        g_SpkPosTable = g_SpkPosDefault;
        {
            std::lock_guard lock(g_ModelMutex);
            std::copy_n(g_SpkPosDefault.output.begin(), 12, g_OutputAssign.begin());
        }
        g_bDeviceSynced = 1;
        logic.SetModel(model.get());
        logic.SetPages(&link);
        logic.SetSends(&link);
        for (int i = 0; i < 12; ++i) {
            logic.SetStrip(i, &strips[static_cast<std::size_t>(i)]);
        }
        strips[0].selected = 1;
        ClearMarks();
    }
    void TearDown() override {
        g_bDeviceSynced = 0;
        g_bLinkActive = 0;
        g_nCurOutput = 0;
        g_SpkPosTable = g_SpkPosDefault;
    }

    // Forgets what the model marked so far and what the pages and sends saw.
    void ClearMarks() {
        for (int i = 0; i < CKTV_Data::kOutputCount; ++i) {
            model->GetOutData(i)->SetAllChanged(0);
        }
        link.calls.clear();
    }
    CKTV_OutData& Out(int i) const { return *model->GetOutData(i); }
    FakeStrip& Strip(int i) { return strips.at(static_cast<std::size_t>(i)); }

    std::unique_ptr<CKTV_Data> model;
    RecordingPagesAndSends link;
    std::array<FakeStrip, 12> strips{};
    OutputStripLogic logic;
};
