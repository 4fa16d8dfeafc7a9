#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "controls/NumEdit.h"
#include "delay_dialog_parts.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/DelayDialogView.h"
#include "pages/output/DelayRoute.h"
#include "pages/output/NewDelayDlg.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "strip_fixture.h"
#include "tests/support/KeptGlobals.h"

// The view as the delay dialog sees it: the selects posted to its receiver
// and every delay its output strips were given, in order.
class RecordingDelayView final : public DelayDialogView {
public:
    MessageTarget* NotifyTarget() override { return &owner; }
    void ShowStripDelay(int output, int delay) override { shown.emplace_back(output, delay); }

    RecordingOwner owner;
    std::vector<std::pair<int, int>> shown;
};

// The factory preset in English with output 1 current and no delay groups;
// the dialog bound to it and to a recording view. Open() runs the opening
// and shows the dialog active, as a run does.
class DelayDialogTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        g_LiveImage.fill(0);
        Init_Data();
        CreateProgramFonts();
        g_bChinese = 0;
        g_nCurOutput = 0;
        g_nDelayGroup.fill(0);
        model = std::make_unique<CKTV_Data>();
        model->InitOutputLinks();
        dlg = BoundDelayDialog(view, *model);
    }
    void TearDown() override {
        dlg.reset();
        g_nDelayGroup.fill(0);
        g_nCurOutput = 0;
        g_bChinese = 0;
        g_bDeviceSynced = 0;
    }

    void Open() {
        OpenActive(*dlg);
        Settle();
    }
    // Forgets what the opening reported, so a test sees only its own steps.
    void Forget() {
        ask.Clear();
        view.shown.clear();
        view.owner.posts.clear();
    }

    // Lets posted messages, queued boxes and repaints run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    CDelayRoute& Strip(int output) const { return dlg->Strip(output); }
    CNumEdit& Edit(int output, int unit) const { return Strip(output).Edit(unit); }
    std::string Shown(int output, int unit) const {
        return Edit(output, unit).text().toStdString();
    }

    CKTV_OutData& Out(int output) const { return *model->GetOutData(output); }
    int Delay(int output) const {
        std::lock_guard lock(g_ModelMutex);
        return Out(output).GetDelay();
    }
    void SetDelay(int output, int steps) { Out(output).SetDelay(steps); }

    // Typed into an edit, not yet committed.
    static void TypeOnly(CNumEdit& edit, const QString& text) {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
    }
    // Typed and committed as leaving the edit does (a press on the strip's
    // background).
    void Type(int output, int unit, const QString& text) {
        TypeOnly(Edit(output, unit), text);
        QTest::mouseClick(&Strip(output), Qt::LeftButton, Qt::NoModifier, QPoint(100, 3));
        Settle();
    }
    static void Click(QWidget& w) {
        QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        Settle();
    }

    ScriptedAsk ask;
    RecordingDelayView view;
    std::unique_ptr<CKTV_Data> model;
    std::unique_ptr<CNewDelayDlg> dlg;
};
