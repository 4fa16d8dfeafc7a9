#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/ModelMutex.h"
#include "image/SourceMenuState.h"
#include "image/SpeakerGroups.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "pages/output/InputPageTarget.h"
#include "pages/output/LevelDelayPageView.h"
#include "pages/output/Level_Delay_Dlg.h"
#include "pages/output/OutputMessages.h"
#include "tests/pages/output/output_page_fixture.h"
#include "tests/support/KeptGlobals.h"

// The page's calls, in order ("busy", "master 1", "send 5 0").
class RecordingLevelView final : public LevelDelayPageView {
public:
    void StartBusyTimer() override { calls.push_back("busy"); }
    void RequestMasterBlockSend(int flag) override {
        calls.push_back("master " + std::to_string(flag));
    }
    void SendCommand(int index, int slot) override {
        calls.push_back("send " + std::to_string(index) + " " + std::to_string(slot));
    }
    std::vector<std::string> calls;
};

// An input page as the level page sees one: what it was posted and asked.
class FakeInputPage final : public InputPageTarget {
public:
    void PostMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override {
        calls.push_back("post " + std::to_string(msg) + " " + std::to_string(wParam) + " " +
                        std::to_string(lParam));
    }
    std::intptr_t SendMessage(std::uint32_t, std::intptr_t, std::intptr_t) override { return 0; }
    void ValidateSourceForMode(int mode, int layout) override {
        calls.push_back("validate " + std::to_string(mode) + " " + std::to_string(layout));
    }
    std::vector<std::string> calls;
};

// The level and delay page alone in a window, over the factory preset (every
// output in a group of its own, the start-up positions 6, 12, 15, 18, none
// ..., 22, 23), English, the device in step, Hi.Level in the six-column
// layout, delays in milliseconds; made as a maker makes it.
class LevelDelayTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        g_nDelayUnit = 1;
        g_nCurInputSubMode = 0;
        g_SourceMenuState.Reset();
        g_pInputPage = nullptr;
    }
    void TearDown() override {
        page.reset();
        g_pInputPage = nullptr;
        g_bDeviceSynced = 0;
        g_nDelayUnit = 1;
        g_bChinese = 0;
    }

    // Outputs 1.. take these position codes (the rest none); the families
    // are rebuilt.
    static void SetCodes(std::initializer_list<int> codes) {
        g_OutSpkPos.fill(0);
        std::size_t i = 0;
        for (int code : codes) {
            g_OutSpkPos[i++] = static_cast<std::uint8_t>(code);
        }
        g_SpeakerGroups.Rebuild();
    }
    void MakePage() {
        page = std::make_unique<CLevel_Delay_Dlg>();
        page->Create(nullptr, model.get(), &view);
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        Settle();
        ClearMarks();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    void ClearMarks() {
        for (int i = 0; i < CKTV_Data::kOutputCount; ++i) {
            model->GetOutData(i)->SetAllChanged(0);
        }
        for (int k = 0; k < CLevel_Delay_Dlg::kMusicInputs; ++k) {
            model->GetMusicData(k)->SetAllChanged(0);
        }
        view.calls.clear();
        ask.Clear();
    }
    CKTV_OutData& Out(int i) const { return *model->GetOutData(i); }
    CMusic_InData& Music(int k) const { return *model->GetMusicData(k); }
    static int MasterWord() {
        std::lock_guard lock(g_ModelMutex);
        return g_MasterBlock[0] | (g_MasterBlock[1] << 8);
    }
    static void SetMasterBytes(int word, int on, int lock4) {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[0] = static_cast<std::uint8_t>(word);
        g_MasterBlock[1] = static_cast<std::uint8_t>(word >> 8);
        g_MasterBlock[6] = static_cast<std::uint8_t>(on);
        g_MasterBlock[4] = static_cast<std::uint8_t>(lock4);
    }
    // A typed value, committed as leaving the edit does.
    static void Type(CNumEdit& edit, const QString& text) {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        edit.clearFocus();
    }
    static void Click(QWidget& w) {
        QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, w.rect().center());
        Settle();
    }
    // The speaker keys shown checked (their indexes 0..23).
    std::vector<int> Marked() const {
        std::vector<int> marked;
        for (int b = 0; b < kSpeakerButtons; ++b) {
            if (page->SpeakerButton(b).GetCheck()) {
                marked.push_back(b);
            }
        }
        return marked;
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }

    ScriptedAsk ask;
    std::unique_ptr<CKTV_Data> model = FactoryModel();
    RecordingLevelView view;
    std::unique_ptr<CLevel_Delay_Dlg> page;
};
