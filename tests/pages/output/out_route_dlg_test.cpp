// The output channel strip: its layout, set-up, posts, setters, keys and
// loads.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/NumSpin.h"
#include "image/ModelMutex.h"
#include "pages/output/ViewMessages.h"
#include "platform/qt/ResourceStore.h"
#include "strip_fixture.h"

namespace {

class OutRouteDlg : public StripTest {
protected:
    // The face a button shows while the pointer is away, and while over it.
    static int NormalFace(CBitButton& b) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&b, &leave);
        return b.ChosenId();
    }
    static int HoverFace(CBitButton& b) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), b.mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&b, &move);
        const int id = b.ChosenId();
        NormalFace(b);
        return id;
    }
    std::string Shown(CNumEdit& edit) const { return edit.text().toStdString(); }
};

}  // namespace

TEST_F(OutRouteDlg, TwelveStripsSitInTheirPlacesWithTheTemplatesControlsInPixels) {
    QWidget viewArea;
    viewArea.resize(1282, 732);
    std::vector<std::unique_ptr<COutRoute_Dlg>> strips;
    for (int i = 0; i < 12; ++i) {
        strips.push_back(std::make_unique<COutRoute_Dlg>(&owner, &viewArea));
        strips.back()->Attach(i, model->GetOutData(i), &view);
        EXPECT_EQ(strips.back()->geometry(), QRect(111 + 97 * i, 516, 91, 210)) << i;
        EXPECT_EQ(strips.back()->MemberMask(), 1 << i);
        EXPECT_EQ(strips.back()->SelectButton().ChosenId(), 818 + 3 * i);
    }
    COutRoute_Dlg& s = *strips[0];
    EXPECT_EQ(s.SelectButton().geometry(), QRect(9, 6, 56, 15));
    EXPECT_EQ(s.PositionButton().geometry(), QRect(11, 44, 63, 15));
    EXPECT_EQ(s.Fader().pos(), QPoint(1, 71));
    EXPECT_LE(s.Fader().width(), 50);
    EXPECT_LE(s.Fader().height(), 97);
    EXPECT_EQ(s.LevelEdit().geometry(), QRect(46, 75, 35, 14));
    EXPECT_EQ(s.PhaseAngleEdit().geometry(), QRect(46, 101, 35, 13));
    EXPECT_EQ(s.PolarityButton().geometry(), QRect(46, 125, 30, 16));
    EXPECT_EQ(s.OnButton().geometry(), QRect(46, 153, 32, 15));
    EXPECT_EQ(s.DelayEdit().geometry(), QRect(38, 188, 42, 13));
    EXPECT_EQ(s.BackgroundId(), COutRoute_Dlg::kBackgroundChinese);
    // Hidden and disabled: the mix toggles and the link button; hidden: the
    // spins.
    for (int k = 1; k <= 16; ++k) {
        EXPECT_TRUE(s.MixInputButton(k).isHidden()) << k;
        EXPECT_FALSE(s.MixInputButton(k).isEnabled()) << k;
    }
    EXPECT_TRUE(s.LinkButton().isHidden());
    EXPECT_FALSE(s.LinkButton().isEnabled());
    EXPECT_TRUE(s.LevelSpin().isHidden());
    EXPECT_TRUE(s.DelaySpin().isHidden());
    EXPECT_TRUE(s.PhaseAngleSpin().isHidden());
    // Every image the strips show is in the art table at its size.
    EXPECT_TRUE(ResourceStore::Instance().Check(COutRoute_Dlg::Art()).empty());
}

// The spins get their range before their edits get a kind, so all three
// step plainly; the edits show by their kinds.
TEST_F(OutRouteDlg, SetUpOrderLeavesPlainSpinsAndTheEditsKinds) {
    COutRoute_Dlg fresh(&owner);
    for (CNumSpin* spin : {&fresh.LevelSpin(), &fresh.DelaySpin(), &fresh.PhaseAngleSpin()}) {
        EXPECT_EQ(spin->GetSpinKind(), ValueKind::kDelayMs);
    }
    EXPECT_EQ(fresh.LevelEdit().GetKind(), ValueKind::kLevel);
    EXPECT_EQ(fresh.PhaseAngleEdit().GetKind(), ValueKind::kPhase);
    EXPECT_EQ(fresh.DelayEdit().GetKind(), ValueKind::kDelayMs);
    EXPECT_EQ(fresh.IsOn(), 1);
    EXPECT_EQ(fresh.Polarity(), 0);
    EXPECT_EQ(fresh.Chinese(), 1);
    EXPECT_EQ(fresh.OnButton().ChosenId(), 526);

    const struct {
        int raw;
        const char* shown;
    } levels[] = {{0, "OFF"}, {20, "-58.0dB"}, {300, "-30.0dB"}, {600, "0.0dB"}};
    for (const auto& l : levels) {
        strip->SetLevel(l.raw);
        EXPECT_EQ(Shown(strip->LevelEdit()), l.shown);
        EXPECT_EQ(strip->Fader().GetValue(), l.raw);
    }
    strip->SetPhaseAngle(20);
    EXPECT_EQ(Shown(strip->PhaseAngleEdit()), "0°");
    strip->SetPhaseAngle(200);
    EXPECT_EQ(Shown(strip->PhaseAngleEdit()), "360°");
    strip->SetDelay(96);
    EXPECT_EQ(Shown(strip->DelayEdit()), "2.000");
}

TEST_F(OutRouteDlg, ButtonsPostTheirNewStateAndShowItsFaces) {
    strip->OnButton().click();
    strip->OnButton().click();
    EXPECT_EQ(owner.posts, (std::vector<Message>{Post(WM_STRIP_MUTE, 0), Post(WM_STRIP_MUTE, 1)}));
    EXPECT_EQ(NormalFace(strip->OnButton()), 526);
    EXPECT_EQ(HoverFace(strip->OnButton()), 527);
    strip->OnButton().click();
    EXPECT_EQ(NormalFace(strip->OnButton()), 528);
    EXPECT_EQ(HoverFace(strip->OnButton()), 530);

    owner.posts.clear();
    strip->SetLanguage(0);
    EXPECT_EQ(NormalFace(strip->PolarityButton()), 4370);
    strip->PolarityButton().click();
    EXPECT_EQ(owner.posts, std::vector<Message>{Post(WM_STRIP_POLARITY, 1)});
    EXPECT_EQ(NormalFace(strip->PolarityButton()), 4373);
    EXPECT_EQ(HoverFace(strip->PolarityButton()), 4374);
    strip->SetLanguage(1);
    EXPECT_EQ(NormalFace(strip->PolarityButton()), 4383);
    EXPECT_EQ(HoverFace(strip->PolarityButton()), 4384);

    owner.posts.clear();
    strip->SelectButton().click();
    EXPECT_EQ(owner.posts, std::vector<Message>{Post(WM_STRIP_SELECT, 0)});
    EXPECT_TRUE(view.edited.empty()) << "only the level controls mark the output edited";
}

TEST_F(OutRouteDlg, ALevelTypedPostsItMovesTheFaderAndMarksTheOutput) {
    Type(strip->LevelEdit(), QStringLiteral("-30"));
    EXPECT_EQ(owner.posts, std::vector<Message>{Post(WM_STRIP_LEVEL, 300)});
    EXPECT_EQ(strip->Fader().GetValue(), 300);
    EXPECT_EQ(strip->Level(), 300);
    EXPECT_EQ(Shown(strip->LevelEdit()), "-30.0dB");
    EXPECT_EQ(view.edited, std::vector<int>{kOutput});

    // A step of the level spin (Up in the edit) posts too.
    owner.posts.clear();
    QTest::keyClick(&strip->LevelEdit(), Qt::Key_Up);
    EXPECT_EQ(owner.posts, std::vector<Message>{Post(WM_STRIP_LEVEL, 301)});
    EXPECT_EQ(strip->Fader().GetValue(), 301);
}

// The fader posts one level per movement notice and one at release; only the
// release takes the focus to the level edit. A notice of any other id marks
// the output edited without a post.
TEST_F(OutRouteDlg, FaderNoticesPostTheLevelAndMarkTheOutput) {
    strip->Fader().SetValue(250);
    strip->Receiver().PostMessage(WM_SLIDER_MOVING, COutRoute_Dlg::kFaderId, 0);
    Settle();
    strip->Fader().SetValue(240);
    strip->Receiver().PostMessage(WM_SLIDER_MOVING, COutRoute_Dlg::kFaderId, 0);
    Settle();
    EXPECT_FALSE(strip->LevelEdit().hasFocus());
    strip->Fader().SetValue(230);
    strip->Receiver().PostMessage(WM_SLIDER_MOVED, COutRoute_Dlg::kFaderId, 0);
    Settle();
    EXPECT_TRUE(strip->LevelEdit().hasFocus());
    EXPECT_EQ(owner.posts,
              (std::vector<Message>{Post(WM_STRIP_LEVEL, 250), Post(WM_STRIP_LEVEL, 240),
                                    Post(WM_STRIP_LEVEL, 230)}));
    EXPECT_EQ(Shown(strip->LevelEdit()), "-37.0dB");
    EXPECT_EQ(view.edited, (std::vector<int>{kOutput, kOutput, kOutput}));

    owner.posts.clear();
    view.edited.clear();
    EXPECT_EQ(strip->Receiver().SendMessage(WM_SLIDER_MOVED, 1234, 0), 1);
    EXPECT_TRUE(owner.posts.empty());
    EXPECT_EQ(view.edited, std::vector<int>{kOutput});
}

TEST_F(OutRouteDlg, DelayAndPhaseAngleEditsAndSpinsPostTheirValues) {
    Type(strip->DelayEdit(), QStringLiteral("2"));
    EXPECT_EQ(owner.posts, std::vector<Message>{Post(WM_STRIP_DELAY, 96)});
    EXPECT_EQ(strip->Delay(), 96);
    owner.posts.clear();
    strip->DelayEdit().setFocus();
    QTest::keyClick(&strip->DelayEdit(), Qt::Key_Up);
    EXPECT_EQ(owner.posts, std::vector<Message>{Post(WM_STRIP_DELAY, 97)});
    EXPECT_EQ(strip->Delay(), 96) << "a spin step leaves the stored delay";

    owner.posts.clear();
    Type(strip->PhaseAngleEdit(), QStringLiteral("90"));
    EXPECT_EQ(owner.posts, std::vector<Message>{Post(WM_STRIP_PHASE_ANGLE, 65)});
    EXPECT_EQ(Shown(strip->PhaseAngleEdit()), "90°");
    owner.posts.clear();
    strip->PhaseAngleEdit().setFocus();
    QTest::keyClick(&strip->PhaseAngleEdit(), Qt::Key_Down);
    EXPECT_EQ(owner.posts, std::vector<Message>{Post(WM_STRIP_PHASE_ANGLE, 64)});
    EXPECT_TRUE(view.edited.empty());
}

// The edits take at most six (level, phase angle) or five (delay) typed
// characters; what the strip shows is never cut.
TEST_F(OutRouteDlg, TypingIsLimitedButShownTextIsWhole) {
    strip->SetDelay(960);
    EXPECT_EQ(Shown(strip->DelayEdit()), "20.000");
    strip->DelayEdit().setFocus();
    strip->DelayEdit().selectAll();
    QTest::keyClicks(&strip->DelayEdit(), QStringLiteral("1.2345678"));
    EXPECT_EQ(Shown(strip->DelayEdit()), "1.234");
    strip->LevelEdit().setFocus();
    strip->LevelEdit().selectAll();
    QTest::keyClicks(&strip->LevelEdit(), QStringLiteral("-12.5000"));
    EXPECT_EQ(Shown(strip->LevelEdit()), "-12.50");
    strip->setFocus();
    EXPECT_EQ(owner.posts,
              (std::vector<Message>{Post(WM_STRIP_DELAY, 59), Post(WM_STRIP_LEVEL, 475)}));
}

TEST_F(OutRouteDlg, DelayUnitSwitchesTheEditsKindOnlyForItsThreeUnits) {
    strip->SetDelay(480);
    strip->SetDelayUnit(2);
    EXPECT_EQ(strip->DelayEdit().GetKind(), ValueKind::kDelayCm);
    EXPECT_EQ(Shown(strip->DelayEdit()), "346");
    strip->SetDelayUnit(4);
    strip->SetDelayUnit(0);
    EXPECT_EQ(strip->DelayEdit().GetKind(), ValueKind::kDelayCm);
    strip->SetDelayUnit(3);
    EXPECT_EQ(strip->DelayEdit().GetKind(), ValueKind::kDelayInch);
    strip->SetDelayUnit(1);
    EXPECT_EQ(Shown(strip->DelayEdit()), "10.000");
}

TEST_F(OutRouteDlg, MixTogglesKeepTheirStateAndPostWhenToggled) {
    strip->SetMixInput(5, 37);
    EXPECT_EQ(strip->MixInput(5), 1);
    EXPECT_EQ(strip->MixInputButton(5).GetCheck(), 0);
    strip->SetMixInput(17, 1);
    strip->SetMixInput(0, 1);
    EXPECT_EQ(strip->MixInput(17), 0);
    EXPECT_TRUE(owner.posts.empty());

    // Input 5 off, input 12 on (its message shares 0x4DC with the link
    // button's notice).
    strip->OnCommand(2823);
    strip->OnCommand(2836);
    EXPECT_EQ(owner.posts, (std::vector<Message>{Post(WM_STRIP_MIX_INPUT_FIRST + 4, 0),
                                                 Post(0x4DC, 1)}));
    EXPECT_EQ(strip->MixInput(5), 0);
    EXPECT_EQ(strip->MixInput(12), 1);
    strip->OnCommand(COutRoute_Dlg::kLinkId);
    EXPECT_EQ(owner.posts.size(), 2u) << "the link button's click does nothing";
}

// A toggle is made when first asked for: it shows the state set before as
// one made before would.
TEST_F(OutRouteDlg, AMixToggleMadeLateShowsTheStateSetBefore) {
    // Disabled, a toggle shows no face: its normal face, enabled for a moment.
    const auto face = [](CBitButton& b) {
        EXPECT_TRUE(b.isHidden());
        EXPECT_FALSE(b.isEnabled());
        b.setEnabled(true);
        const int id = b.ChosenId();
        b.setEnabled(false);
        return id;
    };
    COutRoute_Dlg early(&owner);
    early.Attach(1, model->GetOutData(1), &view);
    const int offFace = face(early.MixInputButton(5));
    early.SetMixInput(5, 1);
    const int onFace = face(early.MixInputButton(5));
    ASSERT_NE(onFace, offFace);
    strip->SetMixInput(5, 1);
    strip->SetMixInput(6, 1);
    strip->SetMixInput(6, 0);
    EXPECT_EQ(face(strip->MixInputButton(5)), onFace);
    EXPECT_EQ(face(strip->MixInputButton(6)), face(early.MixInputButton(6)));
    EXPECT_EQ(strip->MixInputButton(5).geometry(), early.MixInputButton(5).geometry());
}

// The owner's setters and loads post nothing and mark nothing.
TEST_F(OutRouteDlg, SettersPostNothing) {
    strip->SetLevel(123);
    strip->SetDelay(45);
    strip->SetPhaseAngle(67);
    strip->SetOn(0);
    strip->SetPolarity(1);
    strip->SetSelected(1);
    strip->SetDelayUnit(2);
    strip->SetLanguage(0);
    strip->ShowPositionName();
    strip->ApplyLanguage();
    strip->Reload();
    for (int k = 1; k <= 16; ++k) {
        strip->SetMixInput(k, k % 2);
    }
    Settle();
    EXPECT_TRUE(owner.posts.empty());
    EXPECT_TRUE(view.edited.empty());
    EXPECT_TRUE(ask.Boxes().empty());
    EXPECT_EQ(strip->SelectButton().GetCheck(), 1);
}

// Enter, Escape and Tab take the focus to the strip (the edit commits) and
// go on to the control; Tab moves the focus nowhere else. A press on an edit
// takes the focus away first, then gives it back and posts the value shown.
TEST_F(OutRouteDlg, KeysAndPressesGoThroughTheStrip) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        owner.posts.clear();
        strip->LevelEdit().setFocus();
        strip->LevelEdit().selectAll();
        QTest::keyClicks(&strip->LevelEdit(), QStringLiteral("-10"));
        QTest::keyClick(&strip->LevelEdit(), key);
        EXPECT_TRUE(strip->hasFocus());
        EXPECT_EQ(owner.posts, std::vector<Message>{Post(WM_STRIP_LEVEL, 500)});
    }
    // Tab on the strip itself walks to no control.
    QTest::keyClick(strip.get(), Qt::Key_Tab);
    EXPECT_TRUE(strip->hasFocus());
    QTest::keyClick(strip.get(), Qt::Key_Backtab);
    EXPECT_TRUE(strip->hasFocus());

    owner.posts.clear();
    strip->DelayEdit().setFocus();
    QTest::mouseClick(&strip->LevelEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(strip->LevelEdit().hasFocus());
    EXPECT_EQ(owner.posts, std::vector<Message>{Post(WM_STRIP_LEVEL, 500)});
}

// A reload of values outside the controls' ranges shows them limited and
// says so in one box, after the load; a click then posts the limited value.
TEST_F(OutRouteDlg, AReloadOutOfRangeShowsLimitedValuesAndOneBox) {
    CKTV_OutData& out = *model->GetOutData(kOutput);
    out.SetGain(700);
    out.SetDelay(1000);
    out.SetAttack(250);
    strip->Reload();
    EXPECT_TRUE(ask.Boxes().empty()) << "no box inside the load";
    Settle();
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.Boxes()[0].text, "Set Pos Error!");
    EXPECT_EQ(Shown(strip->LevelEdit()), "0.0dB");
    EXPECT_EQ(strip->Fader().GetValue(), 600);
    EXPECT_EQ(Shown(strip->DelayEdit()), "20.000");
    EXPECT_EQ(Shown(strip->PhaseAngleEdit()), "360°");

    QTest::mouseClick(&strip->LevelEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(&strip->DelayEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(&strip->PhaseAngleEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    strip->setFocus();
    Settle();
    EXPECT_EQ(owner.posts, (std::vector<Message>{Post(WM_STRIP_LEVEL, 600), Post(WM_STRIP_DELAY, 960),
                                                 Post(WM_STRIP_PHASE_ANGLE, 200)}));
    EXPECT_EQ(ask.Boxes().size(), 1u);

    // A value set outside a load says so at once.
    strip->SetDelay(2000);
    EXPECT_EQ(ask.Boxes().size(), 2u);
}

TEST_F(OutRouteDlg, ReloadFillsEveryControlFromTheOutput) {
    CKTV_OutData& out = *model->GetOutData(kOutput);
    out.SetGain(450);
    out.SetDelay(48);
    out.SetAttack(110);
    out.SetOn(0);
    out.SetPhase(1);
    out.SetMixIn(3, 80);
    g_OutSpkPos[kOutput] = 9;
    strip->Reload();
    EXPECT_EQ(Shown(strip->LevelEdit()), "-15.0dB");
    EXPECT_EQ(strip->Fader().GetValue(), 450);
    EXPECT_EQ(Shown(strip->DelayEdit()), "1.000");
    EXPECT_EQ(Shown(strip->PhaseAngleEdit()), "180°");
    EXPECT_EQ(strip->IsOn(), 0);
    EXPECT_EQ(strip->Polarity(), 1);
    EXPECT_EQ(strip->MixInput(3), 1);
    EXPECT_EQ(strip->MixInput(4), 0);
    EXPECT_EQ(strip->PositionButton().text().toStdString(), "FR-Woofer");
}

// The view's language switch: background, polarity faces, the level edit's
// words and the position name; the link button's checked face by the
// output's link-group id, the plain face for an id outside 1..12.
TEST_F(OutRouteDlg, LanguageSwitchFollowsTheLinkGroupId) {
    strip->SetLevel(0);
    CBitButton& link = strip->LinkButton();
    link.setEnabled(true);  // its faces are looked at as if it were shown
    link.SetCheck(1);
    const struct {
        int chinese;
        int group;
        int face;
    } cases[] = {{1, 3, 1022}, {0, 3, 1030}, {1, 12, 1104}, {0, 9, 1105},
                 {1, 0, 1018}, {0, 0, 1019}, {1, 4095, 1018}, {0, 13, 1019}, {0, -1, 1019}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chinese << " " << c.group);
        g_bChinese = c.chinese;
        g_nLinkGroup[kOutput] = c.group;
        strip->ApplyLanguage();
        EXPECT_EQ(link.ChosenId(), c.face);
        EXPECT_EQ(strip->BackgroundId(), c.chinese ? 1151 : 1152);
        EXPECT_EQ(strip->Chinese(), c.chinese);
        EXPECT_EQ(Shown(strip->LevelEdit()), c.chinese ? "关闭" : "OFF");
        EXPECT_EQ(strip->PositionButton().text().toStdString(), c.chinese ? "后置左全频" : "RL-Full");
    }
    g_nLinkGroup[kOutput] = kOutput;
}

TEST_F(OutRouteDlg, PositionNamesShowOneAmpersandAndNoShortcut) {
    const struct {
        int code;
        const char* english;
        const char* chinese;
    } names[] = {{0, "NULL", "空"},           {4, "FL-M & T", "前置左中高频"},
                 {5, "FL-M & WF", "前置左中低频"}, {10, "FR-M & T", "前置右中高频"},
                 {11, "FR-M & WF", "前置右中低频"}, {26, "RL-M & T", "后置左中高频"},
                 {27, "RL-M & WF", "后置左中低频"}, {29, "RR-M & T", "后置右中高频"},
                 {30, "RR-M & WF", "后置右中低频"}, {24, "Subwoofer", "超低频"}};
    for (const auto& n : names) {
        g_OutSpkPos[kOutput] = static_cast<std::uint8_t>(n.code);
        g_bChinese = 0;
        strip->ShowPositionName();
        EXPECT_EQ(strip->PositionButton().text().toStdString(), n.english);
        EXPECT_TRUE(strip->PositionButton().shortcut().isEmpty()) << n.code;
        g_bChinese = 1;
        strip->ShowPositionName();
        EXPECT_EQ(strip->PositionButton().text().toStdString(), n.chinese);
    }
}

// Every position's name, in both languages and with the map locked: a name
// wider than the button ("L-Subwoofer", "R-Subwoofer") is set narrower until
// it fits, never cut; a name that fits, and every Chinese name, keeps the
// caption's font.
TEST_F(OutRouteDlg, PositionNamesFitTheButtonWhole) {
    CBitButton& button = strip->PositionButton();
    const QFont base = button.font();
    int narrowed = 0;
    for (const int locked : {0, 1}) {
        strip->EnablePositionButton(locked ? 0 : 1);
        for (const int chinese : {0, 1}) {
            g_bChinese = chinese;
            for (int code = 0; code <= 30; ++code) {
                g_OutSpkPos[kOutput] = static_cast<std::uint8_t>(code);
                strip->ShowPositionName();
                const QString text = button.text();
                SCOPED_TRACE(text.toStdString());
                const QFont shown = button.ShownFont();
                const bool hasChinese = std::any_of(text.begin(), text.end(), [](QChar c) {
                    return c.script() == QChar::Script_Han;
                });
                if (hasChinese || QFontMetricsF(base).horizontalAdvance(text) <= button.width()) {
                    EXPECT_EQ(shown, base);
                    continue;
                }
                ++narrowed;
                EXPECT_LE(QFontMetricsF(shown).horizontalAdvance(text), button.width());
                EXPECT_LT(shown.stretch(), base.stretch());
            }
        }
    }
    EXPECT_GT(narrowed, 0) << "the subwoofers' names were set narrower";
}
