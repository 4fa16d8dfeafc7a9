// The phase dialog: its layout, set-up and texts, the values it shows, and
// what its controls write into the output.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <mutex>
#include <string>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "field_dialog_parts.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/PhaseSettingDlg.h"
#include "pages/output/TemplatePlace.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/ResourceStore.h"
#include "strip_fixture.h"
#include "tests/support/KeptGlobals.h"

namespace {

constexpr int kOutput = 2;

// Output 3 ("name") of the factory preset, edits marked as in step with a
// device; the dialog opened on it, shown and active.
class PhaseSettingDlgTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        g_LiveImage.fill(0);
        Init_Data();
        CreateProgramFonts();
        g_bChinese = 0;
        model = std::make_unique<CKTV_Data>();
        dlg = std::make_unique<CPhaseSettingDlg>();
    }
    void TearDown() override {
        dlg.reset();
        g_bChinese = 0;
        g_b96kMode = 0;
        g_bDeviceSynced = 0;
    }

    void Open() {
        dlg->SetOutput(&Out(), kOutput, "name");
        dlg->OnInitDialog();
        ShowActive(*dlg);
        g_bDeviceSynced = 1;
    }

    CKTV_OutData& Out() const { return *model->GetOutData(kOutput); }
    struct Values {
        int polarity, angle, frequency, limiterMarked, levelMarked;
    };
    Values Model() const {
        std::lock_guard lock(g_ModelMutex);
        return {Out().GetPhase(), Out().GetAttack(), Out().GetRelease(), Out().IsLimiterChanged(),
                Out().IsLevelChanged()};
    }
    // Loads without marking, as a device read does.
    void Load(int polarity, int angle, int frequency) {
        Out().SetPhase(polarity);
        Out().SetAttack(angle);
        Out().SetRelease(frequency);
        std::lock_guard lock(g_ModelMutex);
        Out().SetLimiterChanged(0);
        Out().SetLevelChanged(0);
    }

    void Type(CNumEdit& edit, const QString& text) { ::Type(*dlg, edit, text); }
    // The colour at the middle of the indicator's thumb, and at the middle of
    // a thumb image.
    QRgb IndicatorThumbColour() const {
        const QRect thumb = dlg->Indicator().ThumbRect();
        return dlg->Indicator().grab().toImage().pixel(thumb.center());
    }
    static QRgb ArtCentre(int id) {
        const QImage art = ResourceStore::Instance().Bitmap(id).toImage();
        return art.pixel(art.rect().center());
    }

    ScriptedAsk ask;
    std::unique_ptr<CKTV_Data> model;
    std::unique_ptr<CPhaseSettingDlg> dlg;
};

}  // namespace

TEST_F(PhaseSettingDlgTest, TemplatePlacesInPixelsHiddenSpinsNoOkOrCancel) {
    Open();
    EXPECT_EQ(dlg->size(), QSize(678, 359));
    EXPECT_EQ(dlg->size(), TemplateUnits().Size(542, 239));
    EXPECT_EQ(dlg->PolarityButton().geometry(), QRect(113, 98, 42, 18));
    EXPECT_EQ(dlg->AngleEdit().geometry(), QRect(316, 98, 50, 13));
    EXPECT_EQ(dlg->FreqEdit().geometry(), QRect(581, 98, 50, 13));
    EXPECT_EQ(dlg->AngleSlider().geometry(), QRect(234, 132, 224, 92));
    EXPECT_EQ(dlg->Indicator().geometry(), QRect(11, 132, 200, 92));
    EXPECT_EQ(dlg->FreqSlider().geometry(), QRect(476, 134, 200, 92));
    EXPECT_TRUE(dlg->AngleSpin().isHidden());
    EXPECT_TRUE(dlg->FreqSpin().isHidden());
    EXPECT_TRUE(dlg->findChildren<QPushButton*>().isEmpty());
    EXPECT_TRUE(ResourceStore::Instance().Check(CPhaseSettingDlg::Art()).empty());
    // The thumbs' rows start where the channels' slots are.
    EXPECT_EQ(dlg->AngleSlider().ThumbRect().top(), 62);
    EXPECT_EQ(dlg->FreqSlider().ThumbRect().top(), 63);
    EXPECT_EQ(dlg->Indicator().ThumbRect().left(), 27);
}

// Each spin gets its range before its edit gets a kind, so both step
// plainly (the frequency does not snap to the table); the six typed
// characters bind typing only, never a value shown.
TEST_F(PhaseSettingDlgTest, SetUpOrderLeavesPlainSpinsAndTypingLimitsOnlyTyping) {
    Load(0, 20, 20000);
    Open();
    EXPECT_EQ(dlg->AngleSpin().GetSpinKind(), ValueKind::kDelayMs);
    EXPECT_EQ(dlg->FreqSpin().GetSpinKind(), ValueKind::kDelayMs);
    EXPECT_EQ(dlg->AngleEdit().GetKind(), ValueKind::kPhase);
    EXPECT_EQ(dlg->FreqEdit().GetKind(), ValueKind::kFrequency);
    EXPECT_EQ(Shown(dlg->FreqEdit()), "20000Hz");
    TypeOnly(dlg->FreqEdit(), "1234567");
    EXPECT_EQ(Shown(dlg->FreqEdit()), "123456");
    // Down from 1000 Hz is 999 Hz.
    Type(dlg->FreqEdit(), "1000");
    QTest::keyClick(&dlg->FreqEdit(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(Model().frequency, 999);
}

// The opening's texts and faces in both languages, for both polarities; the
// heading is the same in both.
TEST_F(PhaseSettingDlgTest, CaptionFacesIndicatorAndHeadingInBothLanguages) {
    struct {
        int chinese;
        int polarity;
        const char* caption;
        int background;
        int face;
        int thumb;
    } const cases[] = {
        {0, 0, "Sets of Phase", 1174, 4370, 1177},
        {0, 1, "Sets of Phase", 1174, 4373, 1176},
        {1, 0, "相位设置", 1173, 4380, 1177},
        {1, 1, "相位设置", 1173, 4383, 1176},
    };
    for (const auto& c : cases) {
        g_bChinese = c.chinese;
        Load(c.polarity, 20, 20);
        dlg = std::make_unique<CPhaseSettingDlg>();
        Open();
        EXPECT_EQ(dlg->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(dlg->BackgroundId(), c.background);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&dlg->PolarityButton(), &leave);
        EXPECT_EQ(dlg->PolarityButton().ChosenId(), c.face) << c.chinese << c.polarity;
        EXPECT_EQ(IndicatorThumbColour(), ArtCentre(c.thumb)) << c.chinese << c.polarity;
        EXPECT_EQ(dlg->HeadingText().toStdString(), "CH3  name");

        // The heading starts at (280, 40): the dialog differs from its
        // background there and not just left of it.
        const QImage shot = dlg->grab().toImage();
        const QImage back = ResourceStore::Instance().Bitmap(c.background).toImage();
        const auto differs = [&](int x0, int x1, int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    if (shot.pixel(x, y) != back.pixel(x, y)) {
                        return true;
                    }
                }
            }
            return false;
        };
        EXPECT_TRUE(differs(280, 290, 40, 56));
        EXPECT_FALSE(differs(250, 280, 30, 66));
        EXPECT_FALSE(differs(280, 400, 20, 40));
    }
}

// An angle of raw 110 typed as 180 degrees: shown with the degree sign, the
// fader at 90, the output's attack byte 110.
TEST_F(PhaseSettingDlgTest, AngleTypedAsDegreesMovesFaderAndStoresTheRawValue) {
    Open();
    Type(dlg->AngleEdit(), "180");
    EXPECT_EQ(dlg->AngleEdit().text(), QStringLiteral("180°"));
    EXPECT_EQ(dlg->AngleSlider().GetPos(), 90);
    EXPECT_EQ(Model().angle, 110);
    EXPECT_EQ(Model().limiterMarked, 1);
}

// Committing what is shown, clicking, or a fader taking the focus writes
// nothing.
TEST_F(PhaseSettingDlgTest, UnchangedCommitsClicksAndFocusWriteNothing) {
    Load(0, 110, 1000);
    Open();
    Type(dlg->AngleEdit(), "180");
    Type(dlg->FreqEdit(), "1000");
    Click(dlg->AngleEdit());
    Click(dlg->FreqEdit());
    dlg->AngleSlider().setFocus();
    dlg->FreqSlider().setFocus();
    dlg->setFocus();
    Settle();
    EXPECT_EQ(Model().limiterMarked, 0);
    EXPECT_EQ(Model().levelMarked, 0);
    EXPECT_EQ(Model().angle, 110);
    EXPECT_EQ(Model().frequency, 1000);
}

// The frequency's ends: 20 Hz with the fader at 0, 20000 Hz with it at 19980.
TEST_F(PhaseSettingDlgTest, FrequencyEndsPutTheFaderAtItsEnds) {
    Load(0, 20, 20000);
    Open();
    EXPECT_EQ(Shown(dlg->FreqEdit()), "20000Hz");
    EXPECT_EQ(dlg->FreqSlider().GetPos(), 19980);
    Type(dlg->FreqEdit(), "20");
    EXPECT_EQ(Shown(dlg->FreqEdit()), "20Hz");
    EXPECT_EQ(dlg->FreqSlider().GetPos(), 0);
    EXPECT_EQ(Model().frequency, 20);
    QTest::keyClick(&dlg->FreqEdit(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(Model().frequency, 20);
}

TEST_F(PhaseSettingDlgTest, TwoPolarityClicksStoreOneThenZeroAndEndNormal) {
    Open();
    Click(dlg->PolarityButton());
    EXPECT_EQ(Model().polarity, 1);
    EXPECT_EQ(Model().levelMarked, 1);
    EXPECT_EQ(IndicatorThumbColour(), ArtCentre(1176));
    Click(dlg->PolarityButton());
    EXPECT_EQ(Model().polarity, 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&dlg->PolarityButton(), &leave);
    EXPECT_EQ(dlg->PolarityButton().ChosenId(), 4370);
    EXPECT_EQ(IndicatorThumbColour(), ArtCentre(1177));
}

// A device may hold an attack and a release no control shows: the opening
// shows them limited with one box, and clicks, unchanged commits and the
// faders' focus write nothing back; nor does a field left stale by a load
// under the open dialog.
TEST_F(PhaseSettingDlgTest, OutOfRangeAndStaleValuesAreNotWrittenBack) {
    Load(0, 250, 0);
    Open();
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.Boxes()[0].text, "Set Pos Error!");
    EXPECT_EQ(dlg->AngleEdit().text(), QStringLiteral("360°"));
    EXPECT_EQ(dlg->AngleSlider().GetPos(), 180);
    EXPECT_EQ(Shown(dlg->FreqEdit()), "20Hz");
    Click(dlg->AngleEdit());
    Type(dlg->AngleEdit(), "360");
    Click(dlg->FreqEdit());
    dlg->AngleSlider().setFocus();
    dlg->FreqSlider().setFocus();
    dlg->setFocus();
    Settle();
    EXPECT_EQ(Model().angle, 250);
    EXPECT_EQ(Model().frequency, 0);
    EXPECT_EQ(Model().limiterMarked, 0);

    Load(0, 50, 500);  // a preset read while the dialog is open
    Click(dlg->AngleEdit());
    Click(dlg->FreqEdit());
    dlg->AngleSlider().setFocus();
    dlg->setFocus();
    Settle();
    EXPECT_EQ(Model().angle, 50);
    EXPECT_EQ(Model().frequency, 500);
    EXPECT_EQ(Model().limiterMarked, 0);
    // A real change still goes in.
    Type(dlg->AngleEdit(), "2");
    EXPECT_EQ(Model().angle, 21);
    EXPECT_EQ(ask.Boxes().size(), 1u);
}

// In the 96 kHz mode the edit reaches 40000 Hz; the fader keeps its travel
// and stops at 20000 Hz, and taking the focus there writes nothing.
TEST_F(PhaseSettingDlgTest, NinetySixKiloHertzFaderStopsAtTwentyKiloHertz) {
    g_b96kMode = 1;
    Load(0, 20, 30000);
    Open();
    EXPECT_TRUE(ask.Boxes().empty());
    EXPECT_EQ(Shown(dlg->FreqEdit()), "30000Hz");
    EXPECT_EQ(dlg->FreqSlider().GetPos(), 19980);
    EXPECT_EQ(dlg->FreqSlider().GetRangeMax(), 19980);
    dlg->FreqSlider().setFocus();
    dlg->setFocus();
    Settle();
    EXPECT_EQ(Model().frequency, 30000);
    EXPECT_EQ(Model().limiterMarked, 0);
    Type(dlg->FreqEdit(), "40000");
    EXPECT_EQ(Model().frequency, 40000);
    EXPECT_EQ(dlg->FreqSlider().GetPos(), 19980);
}

// Enter and Escape commit the edit and close nothing.
TEST_F(PhaseSettingDlgTest, EnterAndEscapeCommitAndKeepTheDialogOpen) {
    Open();
    TypeOnly(dlg->AngleEdit(), "90");
    QTest::keyClick(&dlg->AngleEdit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Model().angle, 65);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->hasFocus());
    TypeOnly(dlg->FreqEdit(), "440");
    QTest::keyClick(&dlg->FreqEdit(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Model().frequency, 440);
    EXPECT_TRUE(dlg->isVisible());
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
}

// Garbage reads as nothing, the field's bottom; numbers past a field's ends
// give that end; nothing else of the output changes.
TEST_F(PhaseSettingDlgTest, GarbageAndOutOfRangeTypingKeepToTheFieldAndTouchNothingElse) {
    Load(0, 110, 1000);
    Open();
    struct {
        bool angle;
        const char* typed;
        int raw;
    } const cases[] = {
        {true, "abc", 20},  {true, "nan", 20},   {true, "999", 200},  {true, "-40", 20},
        {true, "1e9", 200}, {false, "xyz", 20},  {false, "nan", 20},  {false, "99999", 20000},
        {false, "3", 20},   {false, "-5", 20},
    };
    for (const auto& c : cases) {
        Load(0, 110, 1000);
        dlg = std::make_unique<CPhaseSettingDlg>();
        Open();
        Type(c.angle ? dlg->AngleEdit() : dlg->FreqEdit(), QString::fromLatin1(c.typed));
        const Values v = Model();
        EXPECT_EQ(c.angle ? v.angle : v.frequency, c.raw) << c.typed;
        EXPECT_EQ(c.angle ? v.frequency : v.angle, c.angle ? 1000 : 110) << c.typed;
        EXPECT_EQ(v.polarity, 0);
        EXPECT_EQ(v.levelMarked, 0);
        EXPECT_EQ(v.limiterMarked, c.raw != (c.angle ? 110 : 1000) ? 1 : 0) << c.typed;
    }
    EXPECT_TRUE(ask.Boxes().empty());
}

// A run: the controls are made at the opening; the close box commits a typed
// value before the dialog goes, and the controls go with it.
TEST_F(PhaseSettingDlgTest, ARunCommitsTypedTextAtTheCloseBoxAndDropsItsControls) {
    EXPECT_FALSE(dlg->HasControls());
    g_bDeviceSynced = 1;
    ModalHandler handler([&](QDialog& shown) {
        EXPECT_EQ(&shown, dlg.get());
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        TypeOnly(dlg->AngleEdit(), "44");
        shown.close();
    });
    dlg->Open(Out(), kOutput, "name");
    EXPECT_EQ(handler.Count(), 1);
    EXPECT_EQ(Model().angle, 42);
    EXPECT_FALSE(dlg->HasControls());
    EXPECT_FALSE(dlg->isVisible());
}

namespace {

using StripPhaseDialog = StripTest;

}  // namespace

// Each strip holds a phase dialog without a parent, whose controls exist
// only while it is open. The dialog edits the byte and the polarity the
// strip shows: after a run the caller shows them on the strip again, and a
// click on the strip's angle then posts the model's own angle.
TEST_F(StripPhaseDialog, AfterARunTheStripShowsTheOutputsAngleAndPolarityAgain) {
    CPhaseSettingDlg& dlg = strip->PhaseDialog();
    EXPECT_EQ(dlg.parent(), nullptr);
    EXPECT_FALSE(dlg.HasControls());
    EXPECT_FALSE(dlg.isVisible());
    ModalHandler handler([&](QDialog& shown) {
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        Click(dlg.PolarityButton());
        TypeOnly(dlg.AngleEdit(), "180");
        shown.close();
    });
    dlg.Open(*model->GetOutData(kOutput), kOutput, "name");
    EXPECT_EQ(handler.Count(), 1);
    EXPECT_FALSE(dlg.HasControls());
    EXPECT_EQ(strip->PhaseAngleEdit().text(), QStringLiteral("0°"));
    EXPECT_EQ(strip->Polarity(), 0);

    strip->ReloadPhase();
    EXPECT_EQ(strip->PhaseAngleEdit().text(), QStringLiteral("180°"));
    EXPECT_EQ(strip->Polarity(), 1);
    EXPECT_EQ(strip->PolarityButton().ChosenId(), 4373);
    Settle();
    owner.posts.clear();
    QTest::mouseClick(&strip->PhaseAngleEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    Settle();
    ASSERT_FALSE(owner.posts.empty());
    EXPECT_EQ(owner.posts.front(), Post(WM_STRIP_PHASE_ANGLE, 110));
    EXPECT_TRUE(ask.Boxes().empty());
}
