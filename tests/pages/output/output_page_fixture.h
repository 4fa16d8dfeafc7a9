#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputBandEditor.h"
#include "pages/output/OutputCrossoverEditor.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputPageView.h"
#include "pages/output/OutputPositionMap.h"
#include "pages/output/OutputSends.h"
#include "pages/output/OutputStripLogic.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/support/KeptGlobals.h"

// The view and the sends as the page drives them: every send and edited
// mark remembered, in order ("off 0", "nolock 0", "whole 2", "reset", "unit
// 2819 2", "master 1").
class RecordingOutputView : public OutputPageView, public OutputSends {
public:
    void MarkOutputEdited(int output) override { edited.insert(output); }
    int DeviceMode() const override { return deviceMode; }
    void SendOutputOff(int output) override { calls.push_back("off " + std::to_string(output)); }
    void SendWholeOutputChannel(int output) override {
        calls.push_back("whole " + std::to_string(output));
    }
    void SendWholeOutputChannelNoLock(int output) override {
        calls.push_back("nolock " + std::to_string(output));
    }
    void ResetCurrentOutputEq() override { calls.push_back("reset"); }
    void SetDelayUnit(int wParam, int unit) override {
        calls.push_back("unit " + std::to_string(wParam) + " " + std::to_string(unit));
    }
    void RequestMasterBlockSend(int flag) override {
        calls.push_back("master " + std::to_string(flag));
    }

    std::vector<std::string> calls;
    std::set<int> edited;
    int deviceMode = 1;
};

// The program's start-up state: model defaults, the factory preset with every
// output in a link group of its own, English, the device in step (edits mark
// their groups), output 1 current.
inline std::unique_ptr<CKTV_Data> FactoryModel() {
    g_LiveImage.fill(0);
    Init_Data();
    CreateProgramFonts();
    g_bChinese = 0;
    g_nCurOutput = 0;
    g_nCurInputSource = 1;
    auto model = std::make_unique<CKTV_Data>();
    model->InitOutputLinks();
    g_bDeviceSynced = 1;
    return model;
}

// Outputs whose link-group id is the same are edited together; the rest stay
// alone.
inline void LinkOutputs(std::initializer_list<int> outputs) {
    for (std::size_t i = 0; i < g_nLinkGroup.size(); ++i) {
        g_nLinkGroup[i] = static_cast<int>(i);
    }
    const int id = *outputs.begin();
    for (int o : outputs) {
        g_nLinkGroup[static_cast<std::size_t>(o)] = id;
    }
}

// The output page shown on its own, bound to the factory preset, loaded.
class OutputPageTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        stripLogic.SetModel(model.get());
        stripLogic.SetSends(&view);
        page = std::make_unique<COutputDlg>();
        page->SetLanguage();
        page->SetStrips(&stripLogic);
        page->Attach(&view, &view, model.get(), QRect(0, 0, 1280, 665));
        page->ShowWindow(5);
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        ClearMarks();
        Settle();
        ask.Clear();
    }
    void TearDown() override {
        page.reset();
        g_bDeviceSynced = 0;
        for (auto& shown : g_bShowCurve) {
            shown = 0;
        }
    }

    // Lets posted messages, queued boxes and repaints run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Forgets what the model marked so far, and the view's record.
    void ClearMarks() {
        for (int i = 0; i < CKTV_Data::kOutputCount; ++i) {
            model->GetOutData(i)->SetAllChanged(0);
        }
        view.calls.clear();
        view.edited.clear();
    }
    CKTV_OutData& Out(int i) const { return *model->GetOutData(i); }
    CFilter& Band(int output, int b) const { return *model->GetOutData(output)->GetBand(b); }
    // A typed value committed as leaving the edit does.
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

    ScriptedAsk ask;
    std::unique_ptr<CKTV_Data> model = FactoryModel();
    RecordingOutputView view;
    OutputStripLogic stripLogic;
    std::unique_ptr<COutputDlg> page;
};
