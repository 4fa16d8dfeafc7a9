#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "controls/NumEdit.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "pages/input/MasterStripHost.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/controls/PageStub.h"
#include "tests/support/KeptGlobals.h"

// Hands every posted message to its receiver (Qt's posted events).
inline void Deliver() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A press and a release of the left button at a point of w.
inline void Click(QWidget* w, QPoint at) {
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
}

// Types text into an edit as the user would: the edit focused, the text
// over what it shows, then Enter (which takes the focus away, so the edit
// commits).
inline void TypeInto(CNumEdit& edit, const QString& text) {
    edit.setFocus(Qt::TabFocusReason);
    edit.selectAll();
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Return);
}

// The model's mix byte of an output's source, read as the worker would.
inline int MixByte(CKTV_Data& model, int output, int source) {
    std::lock_guard lock(g_ModelMutex);
    return model.GetOutData(output)->GetMixIn(source);
}

// Whether an output's mix groups are marked for sending.
inline bool MixMarked(CKTV_Data& model, int output) {
    CKTV_OutData* out = model.GetOutData(output);
    return out->IsMixLoChanged() || out->IsMixHiChanged();
}

inline void ClearMixMarks(CKTV_Data& model) {
    for (int i = 0; i < CKTV_Data::kOutputCount; ++i) {
        model.GetOutData(i)->SetMixLoChanged(0);
        model.GetOutData(i)->SetMixHiChanged(0);
    }
}

// The master strip's calls into the view, in order.
class RecordingHost final : public MasterStripHost {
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

// A shown, active window for the widgets under test, on the program's
// start-up globals and a fresh preset model, with the device in step (edits
// mark their groups). Boxes are answered by a script.
class PageWindowTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        CreateProgramFonts();
        Init_Data();
        g_bChinese = 0;
        g_nCurOutput = 0;
        g_nFlags[kFlagDataLocked] = 0;
        g_bDeviceSynced = 1;
        model = std::make_unique<CKTV_Data>();
    }
    void TearDown() override {
        window.reset();
        g_bDeviceSynced = 0;
        g_nCurOutput = 0;
        g_bChinese = 0;
        g_nFlags[kFlagDataLocked] = 0;
    }

    void ShowWindow(QSize size) {
        window->resize(size);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Deliver();
    }

    ScriptedAsk ask;
    std::unique_ptr<CKTV_Data> model;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};
