// The dynamics dialog: its layout and texts, what an opening shows, what
// each field writes into the model and shows of the linked outputs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QTest>

#include <memory>
#include <mutex>
#include <string>

#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "field_dialog_parts.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "pages/output/COM_EXT_LIMStatic.h"
#include "pages/output/CurSYSDlg.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/support/KeptGlobals.h"

namespace {

using Family = CCurSYSDlg::Family;

// The factory preset, every output in a group of its own, in English; the
// dialog bound to it. Open() runs the opening with the dialog shown active
// and edits then marked as in step with a device.
class CurSysDlgTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        g_LiveImage.fill(0);
        Init_Data();
        CreateProgramFonts();
        g_bChinese = 0;
        model = std::make_unique<CKTV_Data>();
        model->InitOutputLinks();
        dlg = MakeDialog();
    }
    void TearDown() override {
        dlg.reset();
        model->InitOutputLinks();
        g_bChinese = 0;
        g_bDeviceSynced = 0;
    }

    std::unique_ptr<CCurSYSDlg> MakeDialog() {
        auto d = std::make_unique<CCurSYSDlg>();
        d->SetData(model.get());
        return d;
    }
    void Open() {
        g_bDeviceSynced = 0;
        dlg->OnInitDialog();
        ShowActive(*dlg);
        g_bDeviceSynced = 1;
    }

    CKTV_OutData& Out(int i) const { return *model->GetOutData(i); }
    CMusic_InData& Music() const { return *model->GetMusicData(0); }
    // The limiter of output i: threshold, attack, release, marked.
    struct Limiter {
        int threshold, attack, release, marked;
        bool operator==(const Limiter&) const = default;
    };
    Limiter LimiterOf(int i) const {
        std::lock_guard lock(g_ModelMutex);
        return {Out(i).GetLimitThreshold(), Out(i).GetAttack(), Out(i).GetRelease(),
                Out(i).IsLimiterChanged()};
    }
    // Loads without marking, as a device read does.
    void Load(int i, int threshold, int attack, int release) {
        Out(i).SetLimitThreshold(threshold);
        Out(i).SetAttack(attack);
        Out(i).SetRelease(release);
        std::lock_guard lock(g_ModelMutex);
        Out(i).SetLimiterChanged(0);
    }
    void LoadGate(int code) {
        Music().SetThreshold(code);
        std::lock_guard lock(g_ModelMutex);
        Music().SetThresholdChanged(0);
    }
    int GateMarked() const {
        std::lock_guard lock(g_ModelMutex);
        return Music().GetThresholdChanged();
    }
    void Link(std::initializer_list<int> outputs) {
        for (int i : outputs) {
            g_nLinkGroup[static_cast<std::size_t>(i)] = 40;
        }
    }

    std::string Shown(Family f, int i) const { return ::Shown(dlg->Edit(f, i)); }
    void Type(CNumEdit& edit, const QString& text) { ::Type(*dlg, edit, text); }
    void Type(Family f, int i, const QString& text) { Type(dlg->Edit(f, i), text); }
    void Step(Family f, int i, Qt::Key key, int times = 1) {
        dlg->Edit(f, i).setFocus();
        for (int k = 0; k < times; ++k) {
            QTest::keyClick(&dlg->Edit(f, i), key);
        }
        Settle();
    }

    ScriptedAsk ask;
    std::unique_ptr<CKTV_Data> model;
    std::unique_ptr<CCurSYSDlg> dlg;
};

}  // namespace

TEST_F(CurSysDlgTest, TemplateBoxesPanelsAndTextsInPixels) {
    Open();
    EXPECT_EQ(dlg->size(), QSize(1095, 407));
    EXPECT_EQ(dlg->size(), CCurSYSDlg::Units().Size(730, 271));
    const int xs[] = {59, 315, 573, 831};
    const int ys[] = {53, 230};
    for (int i = 0; i < CCurSYSDlg::kChannels; ++i) {
        const QRect box = dlg->Box(i).geometry();
        EXPECT_EQ(box.topLeft(), QPoint(xs[i % 4], ys[i / 4])) << i;
        EXPECT_EQ(box.size(), QSize(i % 4 == 3 ? 252 : 249, 162)) << i;
        EXPECT_EQ(dlg->Box(i).title().toStdString(),
                  i == 0 ? "CH1  Limiter &&Compression"
                         : "CH" + std::to_string(i + 1) + "  Limiter && Compression");
        // The panel between the two columns; the fields inside the box.
        const QRect curve = dlg->Curve(i).geometry();
        EXPECT_TRUE(box.contains(curve)) << i;
        EXPECT_EQ(dlg->Curve(i).Mode(), CCOM_EXT_LIMStatic::kInteractive);
        for (int f = 0; f < CCurSYSDlg::kFamilies; ++f) {
            const QRect edit = dlg->Edit(static_cast<Family>(f), i).geometry();
            EXPECT_TRUE(box.contains(edit)) << i << " " << f;
            EXPECT_FALSE(edit.intersects(curve)) << i << " " << f;
            EXPECT_TRUE(dlg->Spin(static_cast<Family>(f), i).isVisible());
        }
    }
    EXPECT_EQ(dlg->Curve(0).geometry(), QRect(132, 74, 101, 135));
    // The dialog is the model's: its labels stay as they are in Chinese,
    // only the caption changes.
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        dlg = MakeDialog();
        Open();
        EXPECT_EQ(dlg->windowTitle().toStdString(), chinese ? "系统" : "System");
        EXPECT_EQ(dlg->Label(5600)->Text().toStdString(), "Level");
        EXPECT_EQ(dlg->Label(9137)->Text().toStdString(), "Ratio");
        EXPECT_EQ(dlg->Label(5605)->Text().toStdString(), "Re.Time");
        EXPECT_EQ(dlg->Label(2062)->Text().toStdString(), "NoiseGate");
        EXPECT_EQ(dlg->Label(2061)->FontHeight(), 15);
        EXPECT_TRUE(dlg->Label(5601)->TextAlignment().testFlag(Qt::AlignLeft));
    }
    // Every label's text fits its label, "Re.Time" included, set narrower
    // where it must be.
    for (const int id : {5600, 5601, 5602, 5603, 5604, 5605, 9136, 9137, 2061, 2062}) {
        const CFontStatic& label = *dlg->Label(id);
        EXPECT_LE(QFontMetrics(label.ShownFont()).horizontalAdvance(label.Text()), label.width())
            << label.Text().toStdString();
    }
}

// An opening shows the model's limiter and gate and the fields the model
// keeps nothing of at their bottoms, whatever an earlier opening showed.
TEST_F(CurSysDlgTest, OpeningShowsTheLimiterAndTheUnkeptFieldsAtTheirBottoms) {
    Load(2, 300, 7, 950);
    Open();
    EXPECT_EQ(Shown(Family::kLimitThreshold, 2), "0.0dBu");
    EXPECT_EQ(Shown(Family::kLimitAttack, 2), "1ms");
    EXPECT_EQ(Shown(Family::kLimitRelease, 2), "1000ms");
    EXPECT_EQ(Shown(Family::kLimitThreshold, 0), "12.0dBu");
    EXPECT_EQ(Shown(Family::kLimitAttack, 0), "14ms");
    EXPECT_EQ(Shown(Family::kLimitRelease, 0), "70ms");
    Type(Family::kCompThreshold, 1, "-10");
    Type(Family::kCompAttack, 1, "20");
    Type(Family::kCompRelease, 1, "400");
    Step(Family::kRatio, 1, Qt::Key_Up, 4);
    EXPECT_EQ(Shown(Family::kCompThreshold, 1), "-10.0dBu");
    EXPECT_EQ(Shown(Family::kRatio, 1), "1.4:1");

    dlg = MakeDialog();
    Open();
    for (int i = 0; i < CCurSYSDlg::kChannels; ++i) {
        EXPECT_EQ(Shown(Family::kCompThreshold, i), "-30.0dBu") << i;
        EXPECT_EQ(Shown(Family::kCompAttack, i), "0.3ms") << i;
        EXPECT_EQ(Shown(Family::kCompRelease, i), "50ms") << i;
        EXPECT_EQ(Shown(Family::kRatio, i), "1:1") << i;
    }
    EXPECT_TRUE(ask.Boxes().empty());
}

// The gate's bottom is off; 20 and 100 are levels.
TEST_F(CurSysDlgTest, GateShowsOffAtItsBottomInEitherLanguage) {
    struct {
        int code;
        int chinese;
        const char* shown;
    } const cases[] = {{0, 0, "OFF"}, {0, 1, "关闭"}, {20, 0, "-100.0dB"}, {100, 1, "-20.0dB"},
                       {40, 0, "-80.0dB"}};
    for (const auto& c : cases) {
        g_bChinese = c.chinese;
        LoadGate(c.code);
        dlg = MakeDialog();
        Open();
        EXPECT_EQ(::Shown(dlg->GateEdit()), c.shown) << c.code;
    }
    g_bChinese = 0;
    LoadGate(40);
    dlg = MakeDialog();
    Open();
    Type(dlg->GateEdit(), "-100");
    EXPECT_EQ(Music().GetThreshold(), 20);
    EXPECT_EQ(GateMarked(), 1);
    Type(dlg->GateEdit(), "OFF");
    EXPECT_EQ(Music().GetThreshold(), 0);
}

// Each family of channel 0 with outputs 1, 2 and 9 in its link group: the
// typed value goes to the model where the model keeps it, the panel follows
// the thresholds, and the other shown members show their own values again
// (the ratio: the ratio just set); output 9 has no box.
TEST_F(CurSysDlgTest, EachFamilyStoresRedrawsAndShowsTheLinkedOutputsOwnValues) {
    struct {
        Family family;
        const char* typed;  // nullptr: four steps up
        const char* shown;
        Limiter stored;
        const char* linked;
    } const cases[] = {
        {Family::kLimitThreshold, "0", "0.0dBu", {300, 20, 20, 1}, "12.0dBu"},
        {Family::kLimitAttack, "100", "100ms", {420, 106, 20, 1}, "14ms"},
        {Family::kLimitRelease, "500", "500ms", {420, 20, 450, 1}, "70ms"},
        {Family::kCompThreshold, "-10", "-10.0dBu", {420, 20, 20, 0}, "-30.0dBu"},
        {Family::kRatio, nullptr, "1.6:1", {420, 20, 20, 0}, "1.6:1"},
        {Family::kCompAttack, "5", "5ms", {420, 20, 20, 0}, "0.3ms"},
        {Family::kCompRelease, "300", "300ms", {420, 20, 20, 0}, "50ms"},
    };
    for (const auto& c : cases) {
        model->InitOutputLinks();
        for (int i = 0; i < 3; ++i) {
            Load(i, 420, 20, 20);
        }
        Link({0, 1, 2, 8});
        dlg = MakeDialog();
        Open();
        // Output 2 shows something else than its model value first (output
        // 1's ratio follows it).
        if (c.typed) {
            Type(c.family, 1, "1");
        } else {
            Step(c.family, 1, Qt::Key_Up, 2);
        }
        Load(1, 420, 20, 20);
        const std::string unlinked = Shown(c.family, 3);

        if (c.typed) {
            Type(c.family, 0, QString::fromLatin1(c.typed));
        } else {
            Step(c.family, 0, Qt::Key_Up, 4);
        }
        EXPECT_EQ(Shown(c.family, 0), c.shown) << c.family;
        EXPECT_EQ(LimiterOf(0), c.stored) << c.family;
        EXPECT_EQ(Shown(c.family, 1), c.linked) << c.family;
        EXPECT_EQ(Shown(c.family, 2), c.linked) << c.family;
        EXPECT_EQ(Shown(c.family, 3), unlinked) << c.family;
        EXPECT_EQ(LimiterOf(1), (Limiter{420, 20, 20, 0})) << c.family;
        EXPECT_EQ(LimiterOf(8).marked, 0);
        const double knee = dlg->Curve(0).CurvePoints().knee.y;
        EXPECT_NEAR(knee, c.family == Family::kLimitThreshold ? 37.857142857 : 5.0, 1e-4);
    }
    EXPECT_TRUE(ask.Boxes().empty());
}

// With every output in its own group, an edit shows nothing again.
TEST_F(CurSysDlgTest, AnOutputAloneRefreshesNoOtherChannel) {
    Open();
    Type(Family::kCompAttack, 1, "5");
    Type(Family::kCompAttack, 0, "9");
    Step(Family::kRatio, 1, Qt::Key_Up, 2);
    Step(Family::kRatio, 0, Qt::Key_Up, 1);
    EXPECT_EQ(Shown(Family::kCompAttack, 1), "5ms");
    EXPECT_EQ(Shown(Family::kCompAttack, 0), "9ms");
    EXPECT_EQ(Shown(Family::kRatio, 1), "1.2:1");
    EXPECT_EQ(Shown(Family::kRatio, 0), "1.1:1");
}

// The same value again marks nothing; a compressor threshold above the
// limiter's is pulled down to it.
TEST_F(CurSysDlgTest, SameThresholdMarksNothingAndTheCompressorStaysUnderTheLimiter) {
    Load(0, 200, 20, 20);
    Open();
    Type(Family::kLimitThreshold, 0, "-10");
    EXPECT_EQ(LimiterOf(0).marked, 0);
    Type(Family::kCompThreshold, 0, "0");
    EXPECT_EQ(Shown(Family::kCompThreshold, 0), "-10.0dBu");
    EXPECT_EQ(dlg->Spin(Family::kCompThreshold, 0).GetPos(), 200);
    Type(Family::kLimitThreshold, 0, "-10.1");
    EXPECT_EQ(LimiterOf(0), (Limiter{199, 20, 20, 1}));
}

// A typed ratio is not taken, and the edit shows the ratio again as it is
// left; the steps go by one up to 10 and by five above.
TEST_F(CurSysDlgTest, RatioStepsByOnesThenFivesAndIgnoresTyping) {
    Open();
    Type(Family::kRatio, 0, "5");
    EXPECT_EQ(Shown(Family::kRatio, 0), "1:1");
    EXPECT_EQ(dlg->Spin(Family::kRatio, 0).GetSpinKind(), ValueKind::kCompressionRatio);
    Step(Family::kRatio, 0, Qt::Key_Up, 9);
    EXPECT_EQ(Shown(Family::kRatio, 0), "1.9:1");
    const struct {
        Qt::Key key;
        int position;
    } steps[] = {{Qt::Key_Up, 11},  {Qt::Key_Up, 16},  {Qt::Key_Up, 21},  {Qt::Key_Down, 16},
                 {Qt::Key_Down, 11}, {Qt::Key_Down, 6}, {Qt::Key_Down, 5}};
    for (const auto& s : steps) {
        Step(Family::kRatio, 0, s.key);
        EXPECT_EQ(dlg->Spin(Family::kRatio, 0).GetPos(), s.position);
    }
    EXPECT_EQ(Shown(Family::kRatio, 0), "1.4:1");
}

// The hidden lists: the input switches of outputs 1 to 6, and the release
// handler of those channels; the source list is shown and empty.
TEST_F(CurSysDlgTest, HiddenListsSetInputSwitchesAndRunTheReleaseHandler) {
    Open();
    EXPECT_TRUE(dlg->SourceList().isVisible());
    EXPECT_EQ(dlg->SourceList().count(), 0);
    struct {
        int selection;
        const char* left;
        const char* right;
    } const cases[] = {{0, "1%", "0%"}, {1, "0%", "1%"}, {2, "1%", "1%"}, {3, "1%", "1%"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(dlg->InputList(4).isHidden());
        emit dlg->InputList(4).activated(c.selection);
        EXPECT_EQ(Out(4).FormatInL(), c.left) << c.selection;
        EXPECT_EQ(Out(4).FormatInR(), c.right) << c.selection;
    }
    EXPECT_TRUE(dlg->ReleaseList(5).isHidden());
    TypeOnly(dlg->Edit(Family::kLimitRelease, 5), "300");
    emit dlg->ReleaseList(5).activated(0);
    EXPECT_EQ(LimiterOf(5).release, 250);
    emit dlg->ReleaseList(5).activated(1);
    EXPECT_EQ(LimiterOf(5).release, 250);
}

// A preset holding values no field shows: the opening shows them limited
// with one box for all, and clicks, unchanged commits and steps at a field's
// end write nothing back.
TEST_F(CurSysDlgTest, ManyOutOfRangeValuesGiveOneBoxAndClicksWriteNothing) {
    for (int i = 0; i < 4; ++i) {
        Load(i, 500, 250, 40000);
    }
    LoadGate(180);
    Open();
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.Boxes()[0].text, "Set Pos Error!");
    EXPECT_EQ(Shown(Family::kLimitThreshold, 0), "12.0dBu");
    EXPECT_EQ(Shown(Family::kLimitAttack, 0), "200ms");
    EXPECT_EQ(Shown(Family::kLimitRelease, 0), "5000ms");
    EXPECT_EQ(::Shown(dlg->GateEdit()), "-20.0dB");
    for (int i = 0; i < 4; ++i) {
        for (Family f : {Family::kLimitThreshold, Family::kLimitAttack, Family::kLimitRelease}) {
            Click(dlg->Edit(f, i));
        }
        Type(Family::kLimitAttack, i, "200");
        Step(Family::kLimitRelease, i, Qt::Key_Up);
    }
    Click(dlg->GateEdit());
    dlg->setFocus();
    Settle();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(LimiterOf(i), (Limiter{500, 250, 40000, 0})) << i;
    }
    EXPECT_EQ(Music().GetThreshold(), 180);
    EXPECT_EQ(GateMarked(), 0);
    EXPECT_EQ(ask.Boxes().size(), 1u);
}

// Enter and Escape commit and close nothing; the close box commits a typed
// value before the run ends.
TEST_F(CurSysDlgTest, EnterEscapeAndTheCloseBox) {
    Open();
    TypeOnly(dlg->Edit(Family::kLimitAttack, 3), "50");
    QTest::keyClick(&dlg->Edit(Family::kLimitAttack, 3), Qt::Key_Return);
    Settle();
    EXPECT_EQ(LimiterOf(3).attack, 56);
    TypeOnly(dlg->Edit(Family::kLimitRelease, 3), "90");
    QTest::keyClick(&dlg->Edit(Family::kLimitRelease, 3), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(LimiterOf(3).release, 40);
    EXPECT_TRUE(dlg->isVisible());
    dlg->hide();

    auto run = MakeDialog();
    ModalHandler handler([&](QDialog& shown) {
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        g_bDeviceSynced = 1;
        TypeOnly(run->Edit(Family::kLimitThreshold, 6), "6");
        shown.close();
    });
    run->DoModal();
    EXPECT_EQ(handler.Count(), 1);
    EXPECT_EQ(LimiterOf(6), (Limiter{360, 20, 20, 1}));
}
