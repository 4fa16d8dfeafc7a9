#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "controls/NumEdit.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SourceMenuState.h"
#include "image/SystemBlocks.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/input/InPutDlg.h"
#include "pages/input/InputPageHost.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/support/KeptGlobals.h"

// The view as the input page drives it: every call remembered in order
// ("system 2", "whole 1", "reset 3", "drain"), with the blocks a system
// write carries at that moment. A reset can run on the model as the send
// hub's does, and a drain what the view's messages would bring.
class RecordingInputHost : public InputPageHost {
public:
    void SendCommand(int index, int slot) override {
        calls.push_back("system " + std::to_string(index) + (slot ? " slot" : ""));
        std::lock_guard lock(g_ModelMutex);
        sentBlocks.push_back(
            std::vector<std::uint8_t>(SystemBlockOf(index).begin(), SystemBlockOf(index).end()));
    }
    void SendWholeInputChannel(int input) override {
        calls.push_back("whole " + std::to_string(input));
    }
    void ResetInputEq(int input) override {
        calls.push_back("reset " + std::to_string(input));
        if (onReset) {
            onReset(input);
        }
    }
    void DrainViewMessages() override {
        calls.push_back("drain");
        if (onDrain) {
            onDrain();
        }
    }

    std::vector<std::string> calls;
    std::vector<std::vector<std::uint8_t>> sentBlocks;
    std::function<void(int)> onReset;
    std::function<void()> onDrain;
};

// The program's start-up state, then: mode Hi.Level (1) in layout 2 CH (0),
// no source, 1-Way, no input lock, English, the device in step.
inline void StartUpInputState() {
    g_LiveImage.fill(0);
    Init_Data();
    CreateProgramFonts();
    g_bChinese = 0;
    g_bDeviceSynced = 1;
    g_nCurInputSource = 1;
    g_nCurInputSubMode = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        g_InputBlock[0] = 1;
        g_InputBlock[1] = 0;
        g_MasterBlock[4] = 0;
    }
    g_SourceMenuState.Reset();
    g_SourceMenuState.SelectMode(1, 0);
}

// The input page made and bound as a host does it, in a window of its own,
// shown and active.
class InputPageTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        StartUpInputState();
        PrepareModel();
        model = std::make_unique<CKTV_Data>();
        for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
            model->GetMusicData(i)->SetEqMode(eqMode);
        }
        window.resize(CInPutDlg::kWidth, CInPutDlg::kHeight);
        page = std::make_unique<CInPutDlg>();
        page->SetHost(&host);
        page->Create(&window);
        page->SetPresetData(model.get());
        page->ApplyLanguage();
        page->ApplyLockState();
        page->RefreshModeControls(0);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Settle();
        ClearMarks();
        ask.Clear();
    }
    void TearDown() override {
        page.reset();
        model.reset();
        g_bDeviceSynced = 0;
        g_bChinese = 0;
    }
    // What the test sets before the model is made.
    virtual void PrepareModel() {}

    // Lets posted messages, queued boxes and repaints run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    void ClearMarks() {
        for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
            model->GetMusicData(i)->SetAllChanged(0);
        }
        host.calls.clear();
        host.sentBlocks.clear();
    }
    CMusic_InData& Music(int i) const { return *model->GetMusicData(i); }
    CFilter& Band(int channel, int b) const { return *model->GetMusicData(channel)->GetBand(b); }
    // Typed over what the edit shows, committed by taking the focus away.
    static void Type(CNumEdit& edit, const QString& text) {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        edit.clearFocus();
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : ask.Boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }

    int eqMode = 0;  // PEQ unless a test says otherwise
    ScriptedAsk ask;
    std::unique_ptr<CKTV_Data> model;
    RecordingInputHost host;
    QWidget window;
    std::unique_ptr<CInPutDlg> page;
};
