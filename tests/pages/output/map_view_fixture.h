/*
 * A gtest fixture for the output page's map and link operations. RecordingMapView stands in for
 * the page's sends and writes each call it gets as a string into calls. OutputMapTest builds a
 * factory model and twelve hidden strips, hands them to OutputStripLogic, and attaches a
 * COutputDlg whose two view pointers are both the recording view. SetUp starts from the default
 * speaker table with the map unlocked and unlinked, and ends with ClearMarks so each test sees
 * only its own calls. TearDown destroys the page before the strips and puts the globals back.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "output_page_fixture.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputStripLogic.h"
#include "pages/output/SpeakerPosMenu.h"
#include "pages/output/ViewMessages.h"
#include "recording_owner.h"
#include "tests/support/KeptGlobals.h"
#include "wire/DeviceFrame.h"

// The view and the sends as the page's strip, map and link operations drive
// them: every call in order ("batch", "level 2 on 0", "copy 0 1", "end",
// "assign 0 1", "mix 3 12", "lr 1", "refresh", "unlink", "read", "save",
// "position 2 5").
class RecordingMapView : public RecordingOutputView {
public:
    void SendAsOneBatch(const std::function<void()>& sends) override {
        calls.push_back("batch");
        // Sends made inside the callback land between "batch" and "end", so a test can check which
        // calls shared one batch.
        sends();
        calls.push_back("end");
    }
    // A level-group packet as "level <output> on <on byte>".
    void SendPackets(std::vector<std::unique_ptr<CSendData>> packets) override {
        for (const auto& packet : packets) {
            const auto frame = DeviceFrame::Decode(packet->GetData());
            // A packet that does not decode is recorded as "bad packet", and the loop goes on with
            // the rest.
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
    void CopyOutputForPosition(int source, int target) override {
        calls.push_back("position " + std::to_string(source) + " " + std::to_string(target));
    }
    void SendSpeakerAssignment(int output, int all) override {
        calls.push_back("assign " + std::to_string(output) + " " + std::to_string(all));
    }
    void ApplyPositionMix(int output, int code) override {
        calls.push_back("mix " + std::to_string(output) + " " + std::to_string(code));
    }
    int ApplyLeftRightLink(int direction) override {
        calls.push_back("lr " + std::to_string(direction));
        // Tests set leftRightResult (1 by default) to choose what the link reports.
        return leftRightResult;
    }
    void RefreshAllPages() override { calls.push_back("refresh"); }
    void UnlinkAllOutputs() override {
        calls.push_back("unlink");
        // Each output is put back in its own link group (group i for output i) and the link flag
        // is cleared, so later reads of the globals see every output unlinked.
        for (std::size_t i = 0; i < g_nLinkGroup.size(); ++i) {
            g_nLinkGroup[i] = static_cast<int>(i);
        }
        g_bLinkActive = 0;
    }
    int ReadOutputMap() override {
        calls.push_back("read");
        // If no readMap is set, the read reports 0.
        return readMap ? readMap() : 0;
    }
    int SaveOutputMap() override {
        calls.push_back("save");
        return 1;
    }
    // How many calls equal call.
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    int leftRightResult = 1;
    std::function<int()> readMap;
};

// The output page with the twelve strips of the strips' logic, on the
// start-up map (6, 12, 15, 18, 0 x 6, 22, 23), the lock and the link off,
// posts to the view kept.
class OutputMapTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        model = FactoryModel();
        LoadSpeakerPosMenu(0);
        g_bOutputMapLocked = 0;
        g_bLinkActive = 0;
        g_SpkPosTable = g_SpkPosDefault;
        {
            // The copy into g_OutputAssign is done under g_ModelMutex; it takes the first 12
            // output codes of the default table.
            std::lock_guard lock(g_ModelMutex);
            std::copy_n(g_SpkPosDefault.output.begin(), 12, g_OutputAssign.begin());
        }
        g_pNotifyView = &posted;
        for (int i = 0; i < 12; ++i) {
            auto& strip = strips[static_cast<std::size_t>(i)];
            strip = std::make_unique<COutRoute_Dlg>(&posted);
            // Each strip posts to posted and is attached to output i with no view pointer.
            strip->Attach(i, model->GetOutData(i), nullptr);
            strip->hide();
            stripLogic.SetStrip(i, strip.get());
        }
        stripLogic.SetModel(model.get());
        stripLogic.SetSends(&view);
        page = std::make_unique<COutputDlg>();
        page->SetLanguage();
        page->SetStrips(&stripLogic);
        // The strip logic has its model and sends set before the page is attached to it.
        page->Attach(&view, &view, model.get(), QRect(0, 0, 1280, 665));
        // This clears the changed flags and records left by set-up.
        ClearMarks();
    }
    void TearDown() override {
        // The page is destroyed first, while the strips its strip logic refers to still exist.
        page.reset();
        for (auto& strip : strips) {
            strip.reset();
        }
        g_pNotifyView = nullptr;
        g_bOutputMapLocked = 0;
        g_bLinkActive = 0;
        g_bDeviceSynced = 0;
        g_bChinese = 0;
        g_SpkPosTable = g_SpkPosDefault;
        LoadSpeakerPosMenu(1);
    }

    void ClearMarks() {
        for (int i = 0; i < CKTV_Data::kOutputCount; ++i) {
            model->GetOutData(i)->SetAllChanged(0);
        }
        view.calls.clear();
        posted.posts.clear();
        ask.Clear();
    }
    // Every output's position, the table rebuilt from them.
    static void SetMap(const std::array<int, 12>& codes) {
        // Codes are narrowed to uint8_t; Spk_Pos_Update then rebuilds the table from the whole
        // set.
        Spk_Pos_Reset();
        for (std::size_t i = 0; i < codes.size(); ++i) {
            g_OutSpkPos[i] = static_cast<std::uint8_t>(codes[i]);
        }
        Spk_Pos_Update();
    }
    // The 43 bytes a rebuild computes from the outputs' codes.
    static SpeakerPosTable Rebuilt() {
        const SpeakerPosTable now = g_SpkPosTable;
        // This leaves g_SpkPosTable as it was but g_OutSpkPos equal to the table's output codes.
        Spk_Pos_Reset();
        g_OutSpkPos = now.output;
        Spk_Pos_Update();
        const SpeakerPosTable rebuilt = g_SpkPosTable;
        g_SpkPosTable = now;
        return rebuilt;
    }
    static bool SameTable(const SpeakerPosTable& a, const SpeakerPosTable& b) {
        // Only state and output are compared.
        return a.state == b.state && a.output == b.output;
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : ask.Boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }
    CKTV_OutData& Out(int i) const { return *model->GetOutData(i); }

    ScriptedAsk ask;
    std::unique_ptr<CKTV_Data> model;
    RecordingOwner posted;  // the view's strip selection
    RecordingMapView view;
    std::array<std::unique_ptr<COutRoute_Dlg>, 12> strips;
    OutputStripLogic stripLogic;
    std::unique_ptr<COutputDlg> page;
};
