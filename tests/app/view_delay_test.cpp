// The main view's delay button: the delay dialog run modally over the
// view's preset model, its selects handled by the view while it is open,
// its delays shown on the view's output strips.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <mutex>

#include "app/VeltroView.h"
#include "controls/BitButton.h"
#include "device/LinkOptions.h"
#include "doc/VeltroDoc.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "pages/output/DelayRoute.h"
#include "pages/output/NewDelayDlg.h"
#include "pages/output/OutRoute_Dlg.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "view_fixture.h"

namespace {

// The control id by which PressDelayButton finds the view's delay button.
constexpr int kDelayButton = 2823;

// SetUp writes the language setting before the base SetUp, then builds the view and flushes
// pending events. TearDown resets the global current output and delay groups so that one test's
// selections do not carry into the next.
class ViewDelay : public QuietViewTest<> {
protected:
    void PrepareProgram() override {
        CreateProgramFonts();
        g_nCurOutput = 0;
        g_nDelayGroup.fill(0);
    }
    void SetUp() override {
        settings.WriteString("DspMcu", "Language", "English");
        QuietViewTest::SetUp();
        MakeView();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        QuietViewTest::TearDown();
        g_nCurOutput = 0;
        g_nDelayGroup.fill(0);
    }

    // Reads the output's delay from the document's model while holding g_ModelMutex.
    int Delay(int output) {
        std::lock_guard lock(g_ModelMutex);
        return doc->m_KTVData.GetOutData(output)->GetDelay();
    }
    // Clicks near the button's top-left corner. A failed ASSERT here ends only this helper, not
    // the calling test.
    void PressDelayButton() {
        auto* button = qobject_cast<CBitButton*>(view->Control(kDelayButton));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
    // Three rounds of sending posted events and processing events, so that events posted while
    // earlier ones are handled are delivered too.
    static void Deliver() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
};

}  // namespace

TEST_F(ViewDelay, ButtonRunsTheDialogOverTheModelAndTheViewSelectsWhileItIsOpen) {
    // The view's output strip shows what the dialog changes.
    COutRoute_Dlg& strip = view->Strip(2);
    // Stays -1 if the handler never runs.
    int selectedWhileOpen = -1;
    ModalHandler handler([&](QDialog& d) {
        auto& dialog = static_cast<CNewDelayDlg&>(d);
        EXPECT_EQ(dialog.Data(), view->Model());
        EXPECT_TRUE(dialog.isModal());
        ASSERT_TRUE(dialog.HasStrips());
        // The checks below expect these two step-ups to leave output 2's delay at 2, both in the
        // model and on the view's strip.
        dialog.Strip(2).OnStepUp();
        dialog.Strip(2).OnStepUp();
        dialog.Strip(5).OnSelect();
        // Lets the view handle strip 5's select while the modal dialog is still open, so
        // g_nCurOutput already reads 5 before close.
        Deliver();
        selectedWhileOpen = g_nCurOutput;
        dialog.close();
    });
    PressDelayButton();
    EXPECT_EQ(handler.Count(), 1);
    EXPECT_EQ(Delay(2), 2);
    EXPECT_EQ(strip.Delay(), 2);
    EXPECT_EQ(selectedWhileOpen, 5);
    // Once closed, the view keeps the dialog object, hidden and with no strips.
    ASSERT_NE(view->DelayDialog(), nullptr);
    EXPECT_FALSE(view->DelayDialog()->isVisible());
    EXPECT_FALSE(view->DelayDialog()->HasStrips());

    // The same dialog again, the groups as the last run left them.
    g_nDelayGroup[1] = 4;
    // The second press must reuse this dialog, and strip 1 must show group 4 checked, as
    // g_nDelayGroup holds.
    CNewDelayDlg* first = view->DelayDialog();
    int groupShown = 0;
    ModalHandler again([&](QDialog& d) {
        groupShown = static_cast<CNewDelayDlg&>(d).Strip(1).GroupButton(4).GetCheck();
    });
    PressDelayButton();
    EXPECT_EQ(again.Count(), 1);
    EXPECT_EQ(view->DelayDialog(), first);
    EXPECT_EQ(groupShown, 1);
}
