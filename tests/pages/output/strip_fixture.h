#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/NumEdit.h"
#include "image/Flags.h"
#include "image/SpeakerPos.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputStripLogic.h"
#include "pages/output/SpeakerPosMenu.h"
#include "pages/output/StripView.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "recording_owner.h"
#include "tests/support/KeptGlobals.h"

// The view's edited marks, in order.
class RecordingStripView final : public StripView {
public:
    void MarkOutputEdited(int output) override { edited.push_back(output); }
    OutputStripLogic& StripLogic() override { return logic; }
    MessageTarget* OutputPageTarget() override { return &page; }
    std::vector<int> edited;
    // The strips' logic with nothing set: tests give it what they need.
    OutputStripLogic logic;
    // The output page's receiver: what the link-group dialog posts.
    RecordingOwner page;
};

// The start-up model (positions 6, 12, 15, 18, 0 x 6, 22, 23) in English and
// one strip of output kOutput attached to it, shown alone and active.
class StripTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    static constexpr int kOutput = 2;

    void SetUp() override {
        g_LiveImage.fill(0);
        Init_Data();
        CreateProgramFonts();
        g_bChinese = 0;
        LoadSpeakerPosMenu(0);
        model = std::make_unique<CKTV_Data>();
        model->InitOutputLinks();
        strip = std::make_unique<COutRoute_Dlg>(&owner);
        Attach(*strip, kOutput);
        strip->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(strip.get()));
        Settle();
        ask.Clear();
        owner.posts.clear();
        view.edited.clear();
    }
    void TearDown() override {
        strip.reset();
        g_bChinese = 0;
        LoadSpeakerPosMenu(1);
    }

    // The view's creation and load of a strip, the language applied.
    void Attach(COutRoute_Dlg& s, int output) {
        s.Attach(output, model->GetOutData(output), &view);
        s.ApplyLanguage();
        s.Reload();
        s.move(0, 0);
    }

    // Lets posted messages, queued boxes and repaints run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    Message Post(std::uint32_t msg, std::intptr_t value) const {
        return {msg, kOutput, value};
    }

    // A typed value committed as leaving the edit does.
    void Type(CNumEdit& edit, const QString& text) {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        strip->setFocus();
    }

    ScriptedAsk ask;
    RecordingOwner owner;
    RecordingStripView view;
    std::unique_ptr<CKTV_Data> model;
    std::unique_ptr<COutRoute_Dlg> strip;
};
