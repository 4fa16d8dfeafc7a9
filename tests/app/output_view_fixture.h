#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "app/Veltro.h"
#include "app/VeltroView.h"
#include "device/LinkOptions.h"
#include "doc/VeltroDoc.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputBandEditor.h"
#include "pages/output/OutputCrossoverEditor.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputPositionMap.h"
#include "pages/output/SpeakerPosMenu.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "view_fixture.h"

// The main view over a fresh model, started in English with no device to
// link to, in a window of its own as the main frame holds it; the output
// page, the strips and the program-wide state they share start as the
// program starts them.
class OutputViewTest : public QuietViewTest<> {
protected:
    void PrepareProgram() override {
        g_nFlags[kFlagDataLocked] = 0;
        g_nCurOutput = 0;
        g_nCurPage = 0;
        g_bOutputMapLocked = 0;
        g_bLinkActive = 0;
        g_LiveImage.fill(0);
        theApp.m_bOutEdited.fill(0);
        LoadSpeakerPosMenu(1);
    }
    void TearDown() override {
        QuietViewTest::TearDown();
        g_nCurOutput = 0;
        g_nCurPage = 0;
        g_bOutputMapLocked = 0;
        g_bLinkActive = 0;
        LoadSpeakerPosMenu(1);
    }

    CVeltroView& Start(const char* language = "English") {
        settings.WriteString("DspMcu", "Language", language);
        MakeView();
        Settle();
        ask.Clear();
        return *view;
    }

    // Lets posted messages, queued boxes and repaints run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Forgets what the model marked so far.
    void ClearMarks() {
        for (int i = 0; i < CKTV_Data::kOutputCount; ++i) {
            Out(i).SetAllChanged(0);
        }
    }

    template <class T>
    T* Ctl(int id) {
        return qobject_cast<T*>(view->Control(id));
    }
    CKTV_OutData& Out(int i) const { return *doc->m_KTVData.GetOutData(i); }
    COutputDlg& Page() const { return view->OutputPage(); }
    COutRoute_Dlg& Strip(int i) const { return view->Strip(i); }
    // A strip's notice as the strip posts it, handled by the view.
    void Post(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
        view->Receiver().PostMessage(msg, wParam, lParam);
        Settle();
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : ask.Boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }
};
