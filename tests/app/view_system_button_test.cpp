// The main view's hidden button 8803: the dynamics dialog run modally over
// the view's preset model; afterwards the strips show the phase angles the
// dialog's limiter attacks changed, so a click on one writes nothing back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <mutex>

#include "app/VeltroView.h"
#include "controls/NumEdit.h"
#include "doc/VeltroDoc.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/CurSYSDlg.h"
#include "pages/output/OutRoute_Dlg.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "view_fixture.h"

namespace {

constexpr int kSystemButton = 8803;

class ViewSystemButton : public QuietViewTest<> {
protected:
    void SetUp() override {
        CreateProgramFonts();
        settings.WriteString("DspMcu", "Language", "English");
        QuietViewTest::SetUp();
        MakeView();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Deliver();
    }
    static void Deliver() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    CKTV_OutData& Out(int output) const { return *doc->m_KTVData.GetOutData(output); }
    int Attack(int output) const {
        std::lock_guard lock(g_ModelMutex);
        return Out(output).GetAttack();
    }
    int LimiterMarked(int output) const {
        std::lock_guard lock(g_ModelMutex);
        return Out(output).IsLimiterChanged();
    }
};

}  // namespace

TEST_F(ViewSystemButton, RunsTheDynamicsDialogThenTheStripsShowTheNewAngles) {
    ASSERT_NE(view->Control(kSystemButton), nullptr);
    EXPECT_TRUE(view->Control(kSystemButton)->isHidden());
    EXPECT_EQ(view->Strip(0).PhaseAngleEdit().text(), QStringLiteral("0°"));
    ModalHandler handler([&](QDialog& shown) {
        auto* dialog = dynamic_cast<CCurSYSDlg*>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Data(), view->Model());
        EXPECT_EQ(dialog->Data(), &doc->m_KTVData);
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        // Output 1's limiter attack to raw 110 (104 ms): the close box
        // commits it.
        CNumEdit& attack = dialog->Edit(CCurSYSDlg::kLimitAttack, 0);
        attack.setFocus();
        attack.selectAll();
        QTest::keyClicks(&attack, "104");
        shown.close();
    });
    view->OnCommand(kSystemButton);
    EXPECT_EQ(handler.Count(), 1);
    EXPECT_EQ(Attack(0), 110);
    Deliver();
    EXPECT_EQ(view->Strip(0).PhaseAngleEdit().text(), QStringLiteral("180°"));
    EXPECT_TRUE(ask.Boxes().empty());

    // A click on the strip's angle is no edit: the model keeps 110.
    g_bDeviceSynced = 1;
    QTest::mouseClick(&view->Strip(0).PhaseAngleEdit(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(3, 3));
    Deliver();
    view->setFocus();
    Deliver();
    EXPECT_EQ(Attack(0), 110);
    EXPECT_EQ(LimiterMarked(0), 0);
}
