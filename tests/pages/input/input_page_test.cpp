// The input page's band editor: where its controls stand in both EQ
// arrangements, what an edit, a spin, a fader and the bypass keys do to the
// model and the controls, the questions of bypass-all, reset and the EQ
// switch, the graph's reports, the keys, the lock, the language and the
// modes without a music channel.
#include <QCursor>
#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "input_page_fixture.h"
#include "model/KTVEQ.h"
#include "pages/input/InMode_Dlg.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputMessages.h"
#include "platform/qt/ResourceStore.h"
#include "res/ProgramTexts.h"
#include "tests/support/KeptGlobals.h"

namespace {

// An Ask whose boxes run a probe before they answer.
class ProbingAsk final : public Ask {
public:
    ProbingAsk() : m_previous(&Ask::Current()) { Ask::Install(this); }
    ~ProbingAsk() override { Ask::Install(m_previous); }
    int MessageBox(std::string_view text, unsigned, int) override {
        texts.emplace_back(text);
        if (probe) {
            probe();
        }
        return answer;
    }
    std::function<void()> probe;
    int answer = IDYES;
    std::vector<std::string> texts;

private:
    Ask* m_previous;
};

using InputPage = InputPageTest;

class InputPageGeq : public InputPageTest {
protected:
    void PrepareModel() override { eqMode = 1; }
};

TEST_F(InputPage, ControlsStandWhereTheTemplatePutsThem) {
    EXPECT_EQ(page->Window()->size(), QSize(1280, 647));
    const auto at = [](const QWidget& w) { return w.pos(); };
    EXPECT_EQ(at(page->Label(0)), QPoint(38, 281));
    EXPECT_EQ(at(page->FreqEdit(0)), QPoint(43, 302));
    EXPECT_EQ(at(page->QEdit(0)), QPoint(43, 323));
    EXPECT_EQ(at(page->GainEdit(0)), QPoint(43, 344));
    EXPECT_EQ(at(page->Fader(0)), QPoint(48, 362));
    EXPECT_EQ(at(page->BypassButton(0)), QPoint(48, 446));
    EXPECT_EQ(at(page->Label(14)).x(), 983);
    EXPECT_EQ(at(page->FreqEdit(14)).x(), 990);
    EXPECT_EQ(at(page->Fader(14)).x(), 978);
    EXPECT_EQ(at(page->BypassButton(14)).x(), 995);
    EXPECT_EQ(page->BypassButton(10).x(), page->Fader(10).x() + 18);
    EXPECT_EQ(page->BypassButton(2).x(), page->Fader(2).x() + 17);
    for (int b = 0; b < CInPutDlg::kShownBands; ++b) {
        SCOPED_TRACE(b);
        EXPECT_LE(page->Fader(b).geometry().bottom(), 445) << "above the BY row";
        const QRect thumb = page->Fader(b).ThumbRect().translated(page->Fader(b).pos());
        const QRect key = page->BypassButton(b).geometry();
        EXPECT_TRUE(thumb.left() < key.right() && key.left() < thumb.right()) << "over its BY key";
    }
    EXPECT_EQ(page->Graph().geometry(), QRect(6, 14, 1018, 234));
    EXPECT_EQ(at(page->AllBypassButton()), QPoint(1114, 474));
    EXPECT_EQ(at(page->ResetButton()), QPoint(1114, 509));
    EXPECT_EQ(at(page->EqModeButton()), QPoint(1114, 542));
    EXPECT_EQ(at(page->ModePicture()), QPoint(1109, 608));
    EXPECT_EQ(at(page->GainCaption()), QPoint(10, 299));
    constexpr int kModeY[] = {33, 74, 114, 155, 195, 236};
    for (int m = 0; m < 6; ++m) {
        EXPECT_EQ(at(page->ModeButton(m)), QPoint(1139, kModeY[m]));
    }
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(at(page->LayoutButton(l)), QPoint(48, std::array{513, 552, 591}[l]));
    }
    EXPECT_EQ(page->SourceButton().geometry().topLeft(), QPoint(1248, 302));
    EXPECT_EQ(at(page->WayButton(0)), QPoint(1248, 384));
    EXPECT_EQ(at(page->WayButton(1)), QPoint(1248, 425));
    for (const QWidget* w : {static_cast<QWidget*>(&page->SourceButton()),
                             static_cast<QWidget*>(&page->WayButton(0))}) {
        EXPECT_LE(w->width(), 32);
    }
    EXPECT_EQ(page->Strip().geometry(), QRect(221, 462, 880, 168));
    EXPECT_LT(page->Strip().geometry().right(), page->AllBypassButton().x());
    EXPECT_TRUE(page->FreqEdit(20).isHidden() && page->Fader(20).isHidden())
        << "bands 16..31 never show";
    EXPECT_TRUE(ResourceStore::Instance().Check(CInPutDlg::Art()).empty());
}

// GEQ: frequency and Q hidden, the gain edit in the frequency row, the fader
// up to the Q row, the dB caption shown; PEQ puts everything back.
TEST_F(InputPage, TheEqArrangementsMoveTheBandsBothWays) {
    const QRect peqGain = page->GainEdit(3).geometry();
    const QRect peqFader = page->Fader(3).geometry();
    page->ApplyEqModeLayout(1);
    EXPECT_TRUE(page->FreqEdit(3).isHidden());
    EXPECT_TRUE(page->QEdit(3).isHidden());
    EXPECT_EQ(page->GainEdit(3).pos(), page->FreqEdit(3).pos());
    EXPECT_EQ(page->GainEdit(0).pos(), QPoint(43, 302));
    EXPECT_EQ(page->Fader(0).pos(), QPoint(48, 323));
    EXPECT_LE(page->Fader(0).geometry().bottom(), 445);
    EXPECT_FALSE(page->GainCaption().isHidden());
    page->ApplyEqModeLayout(0);
    EXPECT_FALSE(page->FreqEdit(3).isHidden());
    EXPECT_FALSE(page->QEdit(3).isHidden());
    EXPECT_EQ(page->GainEdit(3).geometry(), peqGain);
    EXPECT_EQ(page->Fader(3).geometry(), peqFader);
    EXPECT_TRUE(page->GainCaption().isHidden());
}

// Each way of changing a band's value reaches the current channel's filter
// and marks it; the gain's fader and edit follow each other.
TEST_F(InputPage, EditsSpinsAndFadersChangeTheBand) {
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<int()> read;
        int expected;
    } cases[] = {
        {"frequency typed", [&] { Type(page->FreqEdit(2), "1000"); },
         [&] { return Band(1, 2).GetFrequency(); }, 1000},
        {"frequency spin", [&] { QTest::keyClick(&page->FreqEdit(4), Qt::Key_Up); },
         [&] { return Band(1, 4).GetFrequency(); }, 144},
        {"Q spin", [&] { QTest::keyClick(&page->QEdit(5), Qt::Key_Down); },
         [&] { return Band(1, 5).GetBandwidthCode(); }, page->QSpin(5).GetPos() - 1},
        {"gain typed", [&] { Type(page->GainEdit(6), "6.0"); },
         [&] { return Band(1, 6).GetGainCode(); }, 260},
        {"gain spin", [&] { QTest::keyClick(&page->GainEdit(7), Qt::Key_Up); },
         [&] { return Band(1, 7).GetGainCode(); }, 201},
        {"fader key", [&] { QTest::keyClick(&page->Fader(8), Qt::Key_Home); },
         [&] { return Band(1, 8).GetGainCode(); }, 320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearMarks();
        c.act();
        Settle();
        EXPECT_EQ(c.read(), c.expected);
    }
    EXPECT_TRUE(Band(1, 8).IsChanged());
    EXPECT_FALSE(Band(0, 8).IsChanged()) << "channel 0 is not the current mode's";
    EXPECT_EQ(page->GainEdit(8).text(), QStringLiteral("12.0"));
    EXPECT_EQ(page->Fader(6).GetValue(), 260);
    EXPECT_FALSE(page->BypassButton(6).GetCheck());
    EXPECT_EQ(page->MarkedEdit(), &page->GainEdit(8));
    EXPECT_EQ(page->HighlightedLabel(), &page->Label(8));
    EXPECT_TRUE(host.calls.empty()) << "band edits send nothing themselves";
}

// 0 dB bypasses the band: "0.0", position 200, BY checked; when that
// bypasses all 31, ALL BYPASS is checked.
TEST_F(InputPage, ZeroDecibelsBypassesTheBandAndThenAll) {
    Type(page->GainEdit(1), "3.0");
    Settle();
    EXPECT_FALSE(page->AllBypassButton().GetCheck());
    Type(page->GainEdit(1), "0");
    Settle();
    EXPECT_EQ(Band(1, 1).GetGainCode(), 200);
    EXPECT_TRUE(page->BypassButton(1).GetCheck());
    EXPECT_EQ(page->GainEdit(1).text(), QStringLiteral("0.0"));
    EXPECT_EQ(page->GainSpin(1).GetPos(), 200);
    EXPECT_EQ(page->Fader(1).GetValue(), 200);
    EXPECT_TRUE(page->AllBypassButton().GetCheck())
        << "every band of the factory preset is at 0 dB";
}

// A typed value that does not read as a number reads as 0, and one beyond
// the edit's range stops at its end: the band always takes a value the edit
// can show (Q code 295 is the smallest Q). "1e999" is cut to the edits'
// five characters and reads as infinity, which is no number either.
TEST_F(InputPage, BadTypingEndsInTheEditsRange) {
    const struct {
        const char* text;
        int gain, frequency, bandwidth;
        const char* shownGain;
    } cases[] = {{"nan", 200, 20, 295, "0.0"},
                 {"1e999", 200, 20, 295, "0.0"},
                 {"garbage", 200, 20, 295, "0.0"},
                 {"-1e999", 80, 20, 295, "-12.0"},
                 {"99999", 320, 20000, 0, "12.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Type(page->GainEdit(3), c.text);
        Type(page->FreqEdit(3), c.text);
        Type(page->QEdit(3), c.text);
        Settle();
        EXPECT_EQ(Band(1, 3).GetGainCode(), c.gain);
        EXPECT_EQ(Band(1, 3).GetFrequency(), c.frequency);
        EXPECT_EQ(Band(1, 3).GetBandwidthCode(), c.bandwidth);
        EXPECT_EQ(page->GainEdit(3).text(), QString::fromLatin1(c.shownGain));
        EXPECT_EQ(page->FreqEdit(3).text(), QString::number(c.frequency));
    }
}

TEST_F(InputPage, BypassOfOneBandKeepsItsGainAndZeroStaysBypassed) {
    Type(page->GainEdit(4), "-3.0");
    Settle();
    page->OnBandBypass(4);
    EXPECT_TRUE(Band(1, 4).IsBypassed());
    EXPECT_EQ(page->GainEdit(4).text(), QStringLiteral("0.0"));
    EXPECT_TRUE(page->BypassButton(4).GetCheck());
    page->OnBandBypass(4);
    EXPECT_FALSE(Band(1, 4).IsBypassed());
    EXPECT_EQ(page->GainSpin(4).GetPos(), 170);
    EXPECT_EQ(page->Fader(4).GetValue(), 170);
    EXPECT_FALSE(page->BypassButton(4).GetCheck());
    EXPECT_EQ(Focused(), &page->GainEdit(4));

    page->OnBandBypass(5);  // at 0 dB
    EXPECT_TRUE(Band(1, 5).IsBypassed());
    EXPECT_TRUE(page->BypassButton(5).GetCheck());
}

// Bypass-all asks with the model as it was (the worker never sees the
// provisional bypass); Yes applies and sends the channel asked about, No
// keeps the model, and a restore that would leave every band bypassed asks
// nothing.
TEST_F(InputPage, BypassAllAsksWithTheModelUnchangedThenActsOnTheChannelAsked) {
    Type(page->GainEdit(2), "6.0");
    Settle();
    ClearMarks();
    ProbingAsk probe;
    std::vector<int> bypassedWhileAsking;
    probe.probe = [&] {
        std::lock_guard lock(g_ModelMutex);
        bypassedWhileAsking.push_back(Band(1, 2).IsBypassed());
    };
    probe.answer = IDNO;
    page->OnAllBypass();
    EXPECT_EQ(probe.texts, std::vector<std::string>{"Whether ByPass All EQ?"});
    EXPECT_FALSE(Band(1, 2).IsBypassed());
    EXPECT_FALSE(page->AllBypassButton().GetCheck());
    EXPECT_TRUE(host.calls.empty());

    // Yes, while the mode changes under the box: the channel asked about.
    probe.answer = IDYES;
    probe.probe = [&] {
        std::lock_guard lock(g_ModelMutex);
        bypassedWhileAsking.push_back(Band(1, 2).IsBypassed());
        g_nCurInputSource = 2;
    };
    page->OnAllBypass();
    g_nCurInputSource = 1;
    EXPECT_EQ(bypassedWhileAsking, (std::vector<int>{0, 0}));
    EXPECT_TRUE(Band(1, 2).IsBypassed());
    EXPECT_FALSE(Band(2, 2).IsChannelBypassed());
    EXPECT_EQ(host.calls, std::vector<std::string>{"whole 1"});
    EXPECT_TRUE(page->AllBypassButton().GetCheck());
    EXPECT_EQ(page->GainEdit(2).text(), QStringLiteral("0.0"));

    // Restore: band 3 shows its gain again.
    page->OnAllBypass();
    EXPECT_EQ(probe.texts.back(), "Whether Restore All EQ?");
    EXPECT_FALSE(Band(1, 2).IsBypassed());
    EXPECT_EQ(page->GainEdit(2).text(), QStringLiteral("6.0"));
    EXPECT_FALSE(page->AllBypassButton().GetCheck());

    // Every band at 0 dB: the restore stops without a word.
    Type(page->GainEdit(2), "0");
    Settle();
    page->AllBypassButton().SetCheck(1);
    const std::size_t asked = probe.texts.size();
    page->OnAllBypass();
    EXPECT_EQ(probe.texts.size(), asked);
    EXPECT_TRUE(page->AllBypassButton().GetCheck());
}

// A restore that shows gains beyond the page's range limits them and says so
// once; an un-bypass says so for its band.
TEST_F(InputPage, OutOfRangeGainsShowLimitedWithOneBoxEach) {
    {
        std::lock_guard lock(g_ModelMutex);
        for (int b : {1, 2, 20}) {
            Band(1, b).SetGainCode(380);
        }
    }
    page->LoadChannel();
    Settle();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Set Pos Error!"}) << "one box for the load";
    EXPECT_EQ(page->GainSpin(1).GetPos(), 320);
    ask.Clear();
    ask.Answer(IDYES);
    ask.Answer(IDYES);
    page->OnAllBypass();  // bypass
    page->OnAllBypass();  // restore
    Settle();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Whether ByPass All EQ?",
                                                 "Whether Restore All EQ?", "Set Pos Error!"}));
    ask.Clear();
    page->OnBandBypass(1);
    page->OnBandBypass(1);
    Settle();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Set Pos Error!"});
}

// Reset and switch ask, send through the host and reload: a click on an edit
// afterwards finds the band as the reset left it and writes nothing.
TEST_F(InputPage, ResetAndSwitchReloadSoAClickWritesNothing) {
    host.onReset = [&](int input) {
        std::lock_guard lock(g_ModelMutex);
        for (int b = 0; b < CInPutDlg::kBands; ++b) {
            Music(input).GetBand(b)->ResetBand(1000);
        }
    };
    Type(page->GainEdit(2), "6.0");
    Settle();
    ClearMarks();
    ask.Answer(IDNO);
    page->OnResetEq();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Band(1, 2).GetGainCode(), 260);

    ask.Answer(IDYES);
    page->OnResetEq();
    EXPECT_EQ(host.calls, std::vector<std::string>{"reset 1"});
    EXPECT_EQ(page->GainEdit(2).text(), QStringLiteral("0.0"));
    EXPECT_EQ(page->FreqEdit(2).text(), QStringLiteral("1000"));
    ClearMarks();
    page->OnBandGain(2);
    page->OnBandFrequency(2);
    EXPECT_EQ(Band(1, 2).GetGainCode(), 200);
    EXPECT_FALSE(Band(1, 2).IsChanged());

    ask.Answer(IDNO);
    page->OnEqModeButton();
    EXPECT_EQ(Music(1).GetEqMode(), 0);
    ask.Answer(IDYES);
    page->OnEqModeButton();
    EXPECT_EQ(Music(1).GetEqMode(), 1);
    EXPECT_TRUE(page->EqModeButton().GetCheck());
    EXPECT_TRUE(page->FreqEdit(0).isHidden());
    EXPECT_EQ(host.calls, std::vector<std::string>{"reset 1"});
    EXPECT_EQ(ask.Boxes().back().text, "Whether the PEQ Mode convert to GEQ Mode?");
    EXPECT_EQ(ask.Boxes().back().type, MB_YESNO);
    EXPECT_EQ(ask.Boxes().back().code, -3);
}

// The graph's report of the current channel shows the band; another
// channel's, and the crossovers', change nothing. The released flag is read
// and cleared first, and a release puts the focus on the band's gain.
TEST_F(InputPage, GraphReportsShowTheCurrentChannelsBandOnly) {
    {
        std::lock_guard lock(g_ModelMutex);
        Band(1, 5).SetGainCode(230);
        Band(1, 5).SetFrequency(500, 1);
        Band(0, 5).SetGainCode(300);
    }
    page->Graph().m_bReleased = 1;
    page->OnGraphChanged(5, 0);
    EXPECT_EQ(page->Graph().m_bReleased, 0);
    EXPECT_NE(page->GainSpin(5).GetPos(), 300);
    page->OnGraphChanged(31, 1);
    page->OnGraphChanged(32, 1);
    EXPECT_EQ(page->MarkedEdit(), nullptr);

    page->Graph().m_bReleased = 1;
    page->OnGraphChanged(5, 1);
    EXPECT_EQ(page->GainSpin(5).GetPos(), 230);
    EXPECT_EQ(page->FreqSpin(5).GetPos(), 500);
    EXPECT_EQ(page->Fader(5).GetValue(), 230);
    EXPECT_EQ(page->MarkedEdit(), &page->GainEdit(5));
    EXPECT_EQ(page->HighlightedLabel(), &page->Label(5));
    EXPECT_EQ(Focused(), &page->GainEdit(5));
    EXPECT_EQ(page->Graph().m_bReleased, 0);

    page->OnGraphSelectHandle(7, 0);
    EXPECT_EQ(page->MarkedEdit(), &page->GainEdit(5));
    page->OnGraphSelectHandle(7, 1);
    EXPECT_EQ(page->MarkedEdit(), &page->GainEdit(7));
    EXPECT_EQ(Focused(), &page->GainEdit(7));
}

// The graph numbers the fifteen bands the page shows and no other filter:
// a marker of a hidden band or a crossover that no shown band's marker
// overlaps holds no white label.
TEST_F(InputPage, TheGraphLabelsOnlyTheShownBands) {
    const auto rect = [](const GraphRect& r) {
        return QRect(r.left, r.top, r.Width(), r.Height());
    };
    std::array<QRect, CInPutDlg::kShownBands> shown{};
    std::vector<QRect> others;
    {
        std::lock_guard lock(g_ModelMutex);
        for (int b = 0; b < 33; ++b) {
            const QRect marker = rect(Band(1, b).MarkerRect());
            if (b < CInPutDlg::kShownBands) {
                shown[static_cast<std::size_t>(b)] = marker;
            } else {
                others.push_back(marker);
            }
        }
    }
    const QImage shot = page->Graph().grab().toImage();
    const auto whites = [&shot](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c(shot.pixel(x, y));
                n += c.red() > 200 && c.green() > 200 && c.blue() > 200 ? 1 : 0;
            }
        }
        return n;
    };
    int looked = 0;
    for (const QRect& marker : others) {
        const bool covered = std::any_of(shown.begin(), shown.end(),
                                         [&](const QRect& s) { return s.intersects(marker); });
        if (!covered) {
            EXPECT_EQ(whites(marker), 0) << marker.x() << "," << marker.y();
            ++looked;
        }
    }
    EXPECT_GE(looked, 10);
    for (const QRect& marker : shown) {
        EXPECT_GT(whites(marker), 0) << marker.x() << "," << marker.y();
    }
}

TEST_F(InputPage, EnterAndTabWalkThePeqRowsAndWrap) {
    page->FreqEdit(3).setFocus();
    QTest::keyClick(&page->FreqEdit(3), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Focused(), &page->QEdit(3));
    QTest::keyClick(&page->QEdit(3), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Focused(), &page->GainEdit(3));
    QTest::keyClick(&page->GainEdit(3), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Focused(), &page->FreqEdit(4));
    EXPECT_EQ(page->HighlightedLabel(), &page->Label(4));
    page->GainEdit(14).setFocus();
    QTest::keyClick(&page->GainEdit(14), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Focused(), &page->FreqEdit(0));

    page->FreqEdit(14).setFocus();
    QTest::keyClick(&page->FreqEdit(14), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(Focused(), &page->QEdit(0));
    page->GainEdit(14).setFocus();
    QTest::keyClick(&page->GainEdit(14), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(Focused(), &page->FreqEdit(0));
    page->OnFieldStep(CInPutDlg::kFreqEditId, kFieldBackward);
    EXPECT_EQ(Focused(), &page->GainEdit(14));

    QTest::keyClick(&page->GainEdit(14), Qt::Key_Escape);
    EXPECT_EQ(Focused(), page->Window());
}

TEST_F(InputPageGeq, EnterAndTabWalkTheGainsAndWrap) {
    ASSERT_TRUE(page->EqModeButton().GetCheck());
    page->GainEdit(6).setFocus();
    QTest::keyClick(&page->GainEdit(6), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Focused(), &page->GainEdit(7));
    page->GainEdit(14).setFocus();
    QTest::keyClick(&page->GainEdit(14), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(Focused(), &page->GainEdit(0));
    page->OnFieldStep(CInPutDlg::kGainEditId, kFieldBackward);
    EXPECT_EQ(Focused(), &page->GainEdit(14));

    // The start the unused navigation posts: band 1's gain, selected.
    page->Window()->setFocus();
    page->BeginFieldNavigation();
    Settle();
    EXPECT_EQ(Focused(), &page->GainEdit(0));
    EXPECT_EQ(page->HighlightedLabel(), &page->Label(0));
}

// A walk step moves a pointer resting on the graph below the graph's
// bottom-left corner, in screen coordinates.
TEST_F(InputPage, AWalkStepMovesThePointerOffTheGraph) {
    window.move(window.pos() + QPoint(41, 29));
    Settle();
    const QPoint inside = page->Graph().mapToGlobal(page->Graph().rect().center());
    QCursor::setPos(inside);
    if (QCursor::pos() != inside) {
        GTEST_SKIP() << "the platform places no pointer";
    }
    page->OnFieldStep(CInPutDlg::kFreqEditId, kFieldForward);
    EXPECT_EQ(QCursor::pos(), page->Graph().mapToGlobal(QPoint(0, page->Graph().height())));
}

// The input lock disables the band controls and the three EQ keys and gives
// the mode keys their locked face; clearing it gives all back.
TEST_F(InputPage, TheLockDisablesTheBandsAndMarksTheModeKeys) {
    {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[4] = 1;
    }
    page->ApplyLockState();
    EXPECT_FALSE(page->GainEdit(0).isEnabled());
    EXPECT_FALSE(page->Fader(0).IsFaderEnabled());
    EXPECT_FALSE(page->BypassButton(30).isEnabled());
    EXPECT_FALSE(page->AllBypassButton().isEnabled());
    EXPECT_FALSE(page->Graph().isEnabled());
    EXPECT_EQ(page->ModeButton(1).ChosenId(), 8211);
    {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[4] = 0;
    }
    page->ApplyLockState();
    EXPECT_TRUE(page->GainEdit(0).isEnabled());
    EXPECT_TRUE(page->Fader(30).IsFaderEnabled());
    EXPECT_TRUE(page->ResetButton().isEnabled());
    EXPECT_TRUE(page->Graph().isEnabled());
    EXPECT_EQ(page->ModeButton(1).ChosenId(), 8121);
}

TEST_F(InputPage, LanguageGivesEveryKeyItsFaces) {
    const struct {
        int chinese;
        int reset, allBypassed, eqMode, layout1, way1, mode0, picture;
    } cases[] = {{0, 359, 8822, 740, 682, 3153, 8100, 453},
                 {1, 7004, 7002, 744, 4423, 3143, 8130, 460}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chinese);
        g_bChinese = c.chinese;
        page->ApplyLanguage();
        EXPECT_EQ(page->ResetButton().ChosenId(), c.reset);
        EXPECT_EQ(page->AllBypassButton().ChosenId(), c.allBypassed) << "every band at 0 dB";
        EXPECT_EQ(page->EqModeButton().ChosenId(), c.eqMode);
        EXPECT_EQ(page->LayoutButton(1).ChosenId(), c.layout1);
        EXPECT_EQ(page->WayButton(1).ChosenId(), c.way1);
        EXPECT_EQ(page->ModeButton(0).ChosenId(), c.mode0);
        EXPECT_EQ(page->ModePicture().ChosenId(), c.picture);
        EXPECT_EQ(page->GainCaption().GetCheck(), c.chinese);
    }
    EXPECT_EQ(page->ModeButton(4).text(), QStringLiteral("AUX2"));
    EXPECT_EQ(page->ModeButton(5).ChosenId(), 0) << "AUX2 and AUX3 keep their words only";
}

// Modes 4 and 5 have no music channel: nothing to edit, the graph a bare
// grid, whatever the lock; back in a mode with one, the lock applies again.
TEST_F(InputPage, AModeWithoutAChannelLeavesEverythingDisabled) {
    g_nCurInputSource = 4;
    page->RefreshModeControls(0);
    EXPECT_EQ(page->Channel(), nullptr);
    EXPECT_FALSE(page->GainEdit(2).isEnabled());
    EXPECT_FALSE(page->EqModeButton().isEnabled());
    EXPECT_FALSE(page->Graph().isEnabled());
    EXPECT_EQ(page->Graph().GetDisplayMode(), CFStatic::kModeGrid);
    page->ApplyLockState();
    EXPECT_FALSE(page->ResetButton().isEnabled()) << "no lock, still nothing to edit";
    page->GainSpin(2).SetPos(300);
    page->OnBandGain(2);
    page->OnBandBypass(2);
    page->OnAllBypass();
    page->OnResetEq();
    page->OnEqModeButton();
    page->OnGraphChanged(2, 4);
    EXPECT_TRUE(ask.Boxes().empty());
    EXPECT_TRUE(host.calls.empty());
    for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
        EXPECT_EQ(Band(i, 2).GetGainCode(), 200);
        EXPECT_FALSE(Music(i).GetBand(2)->IsChannelBypassed());
    }
    EXPECT_EQ(page->ModePicture().ChosenId(), 456) << "AUX2's picture";

    g_nCurInputSource = 3;
    page->RefreshModeControls(0);
    EXPECT_EQ(page->Channel(), &Music(3));
    EXPECT_TRUE(page->GainEdit(2).isEnabled());
    EXPECT_TRUE(page->Graph().isEnabled());
    EXPECT_EQ(page->Graph().GetDisplayMode(), CFStatic::kModeMusic);
}

// The faders stay the filters' only while they show them: a load detaches
// the last channel's, the page's end all of them and g_pInputPage.
TEST_F(InputPage, FiltersHoldThePagesFadersOnlyWhileShown) {
    EXPECT_EQ(g_pInputPage, page.get());
    EXPECT_EQ(Band(1, 3).GetSlider(), &page->Fader(3));
    g_nCurInputSource = 2;
    page->RefreshModeControls(0);
    EXPECT_EQ(Band(1, 3).GetSlider(), nullptr);
    EXPECT_EQ(Band(2, 3).GetSlider(), &page->Fader(3));
    page.reset();
    for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
        for (int b = 0; b < CInPutDlg::kBands; ++b) {
            ASSERT_EQ(Band(i, b).GetSlider(), nullptr);
        }
    }
    EXPECT_EQ(g_pInputPage, nullptr);
}

// The window can go first (its parent deletes it): the filters forget the
// faders, and the other page the input page.
TEST(InputPageWindow, GoingFirstLeavesNoPointerBehind) {
    const KeptGlobals kept;
    StartUpInputState();
    auto model = std::make_unique<CKTV_Data>();
    CInPutDlg page;
    EXPECT_EQ(page.Window(), nullptr) << "no widget before Create";
    {
        QWidget parent;
        ASSERT_EQ(page.Create(&parent), 1);
        EXPECT_EQ(page.Create(&parent), 0);
        page.SetPresetData(model.get());
        page.RefreshModeControls(0);
        ASSERT_NE(model->GetMusicData(1)->GetBand(0)->GetSlider(), nullptr);
    }
    EXPECT_EQ(page.Window(), nullptr);
    EXPECT_EQ(model->GetMusicData(1)->GetBand(0)->GetSlider(), nullptr);
    EXPECT_EQ(g_pInputPage, nullptr);
    page.ValidateSourceForMode(0, 0);
    page.PostMessage(WM_GRAPH_CHANGED, 0, 1);
    QCoreApplication::processEvents();
}

// A question's box runs a loop in which the window may go: the answer still
// acts on the channel asked about, and the page's controls are not touched.
TEST(InputPageWindow, GoneDuringAQuestionItIsTouchedNoMore) {
    const KeptGlobals kept;
    StartUpInputState();
    auto model = std::make_unique<CKTV_Data>();
    RecordingInputHost host;
    ProbingAsk ask;
    const struct {
        const char* name;
        std::function<void(CInPutDlg&)> ask;
        std::string sent;
    } questions[] = {
        {"bypass all", [](CInPutDlg& p) { p.OnAllBypass(); }, "whole 1"},
        {"reset", [](CInPutDlg& p) { p.OnResetEq(); }, "reset 1"},
        {"EQ mode", [](CInPutDlg& p) { p.OnEqModeButton(); }, "reset 1"},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.name);
        {
            std::lock_guard lock(g_ModelMutex);
            model->GetMusicData(1)->GetBand(0)->SetGainCode(250);  // one band plays
        }
        CInPutDlg page;
        page.SetHost(&host);
        auto parent = std::make_unique<QWidget>();
        ASSERT_EQ(page.Create(parent.get()), 1);
        page.SetPresetData(model.get());
        page.RefreshModeControls(0);
        host.calls.clear();
        ask.probe = [&parent] { parent.reset(); };
        q.ask(page);
        EXPECT_EQ(page.Window(), nullptr);
        EXPECT_EQ(host.calls, std::vector<std::string>{q.sent});
    }
}

// Without its window (never made, or gone with its parent) every call of
// the page does nothing: no control is touched, no global, block, band or
// send changes, and no box or menu comes.
TEST(InputPageWindow, WithoutItEveryCallDoesNothing) {
    const KeptGlobals kept;
    StartUpInputState();
    {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[4] = 1;  // the input lock, which a mode choice would clear
    }
    auto model = std::make_unique<CKTV_Data>();
    ScriptedAsk ask;
    RecordingInputHost host;
    CInPutDlg never;
    never.SetHost(&host);
    CInPutDlg gone;
    gone.SetHost(&host);
    {
        QWidget parent;
        ASSERT_EQ(gone.Create(&parent), 1);
        gone.SetPresetData(model.get());
        gone.ApplyLanguage();
        gone.ApplyLockState();
        gone.RefreshModeControls(0);
    }
    ASSERT_EQ(gone.Window(), nullptr);
    host.calls.clear();

    using Call = std::function<void(CInPutDlg&)>;
    const std::vector<std::pair<const char*, Call>> calls = {
        {"ApplyLanguage", [](CInPutDlg& p) { p.ApplyLanguage(); }},
        {"LoadChannel", [](CInPutDlg& p) { p.LoadChannel(); }},
        {"RefreshModeControls", [](CInPutDlg& p) { p.RefreshModeControls(0); }},
        {"ApplyLockState", [](CInPutDlg& p) { p.ApplyLockState(); }},
        {"SetupControls", [](CInPutDlg& p) { p.SetupControls(); }},
        {"SetPresetData", [&model](CInPutDlg& p) { p.SetPresetData(model.get()); }},
        {"ApplyEqModeLayout", [](CInPutDlg& p) { p.ApplyEqModeLayout(1); }},
        {"RefreshAllBypass", [](CInPutDlg& p) { p.RefreshAllBypass(); }},
        {"ShowModePicture", [](CInPutDlg& p) { p.ShowModePicture(); }},
        {"OnAllBypass", [](CInPutDlg& p) { p.OnAllBypass(); }},
        {"OnResetEq", [](CInPutDlg& p) { p.OnResetEq(); }},
        {"OnEqModeButton", [](CInPutDlg& p) { p.OnEqModeButton(); }},
        {"OnGraphChanged", [](CInPutDlg& p) { p.OnGraphChanged(3, 1); }},
        {"OnGraphSelectHandle", [](CInPutDlg& p) { p.OnGraphSelectHandle(3, 1); }},
        {"OnFieldStep", [](CInPutDlg& p) { p.OnFieldStep(CInPutDlg::kFreqEditId, kFieldForward); }},
        {"OnFieldNextRow", [](CInPutDlg& p) { p.OnFieldNextRow(CInPutDlg::kFreqEditId); }},
        {"StepFieldForward", [](CInPutDlg& p) { p.StepFieldForward(CInPutDlg::kQEditId); }},
        {"StepFieldBack", [](CInPutDlg& p) { p.StepFieldBack(CInPutDlg::kQEditId); }},
        {"BeginFieldNavigation", [](CInPutDlg& p) { p.BeginFieldNavigation(); }},
        {"OnModeButton", [](CInPutDlg& p) { p.OnModeButton(2); }},
        {"OnInputModePick", [](CInPutDlg& p) { p.OnInputModePick(3); }},
        {"SetLayout", [](CInPutDlg& p) { p.SetLayout(2); }},
        {"OnSourceButton", [](CInPutDlg& p) { p.OnSourceButton(); }},
        {"SetInputSource", [](CInPutDlg& p) { p.SetInputSource(0); }},
        {"OnWayButton", [](CInPutDlg& p) { p.OnWayButton(1); }},
        {"OnModeSync", [](CInPutDlg& p) { p.OnModeSync(1, 2); }},
        {"SelectModeQuietly", [](CInPutDlg& p) { p.SelectModeQuietly(2); }},
        {"ShowSourceAndWay", [](CInPutDlg& p) { p.ShowSourceAndWay(); }},
        {"SetLayoutAndMode", [](CInPutDlg& p) { p.SetLayoutAndMode(1, 3); }},
        {"RevealModeButtons", [](CInPutDlg& p) { p.RevealModeButtons(); }},
        {"NotifyLevelPageAndUnlock", [](CInPutDlg& p) { p.NotifyLevelPageAndUnlock(); }},
        {"DrainViewMessages", [](CInPutDlg& p) { p.DrainViewMessages(); }},
        {"ValidateSourceForMode", [](CInPutDlg& p) { p.ValidateSourceForMode(0, 0); }},
        {"OnBandCommand", [](CInPutDlg& p) { p.OnBandCommand(CInPutDlg::kGainEditId + 2); }},
        {"OnFaderNotice", [](CInPutDlg& p) { p.OnFaderNotice(CInPutDlg::kFaderId + 2, true); }},
        {"ShowBand", [](CInPutDlg& p) { p.ShowBand(2, {1000, 10, 250, 0}); }},
        {"ShowBandBypass", [](CInPutDlg& p) { p.ShowBandBypass(1, 2); }},
        {"HighlightBandLabel", [](CInPutDlg& p) { p.HighlightBandLabel(2, 1); }},
        {"SelectBand", [](CInPutDlg& p) { p.SelectBand(2); }},
        {"SetFocusMark", [](CInPutDlg& p) { p.SetFocusMark(2, CInPutDlg::kMarkGain, 1); }},
        {"ClearBandSelection", [](CInPutDlg& p) { p.ClearBandSelection(); }},
    };
    // What any call could change: the globals, the blocks and the bands.
    const auto state = [&model] {
        std::vector<int> s = {g_nCurInputSource, g_nCurInputSubMode,
                              g_SourceMenuState.currentSource, g_pInputPage != nullptr};
        std::lock_guard lock(g_ModelMutex);
        for (const auto* block : {&g_InputBlock, &g_MasterBlock, &g_OptionBlock}) {
            s.insert(s.end(), block->begin(), block->end());
        }
        for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
            const CKTVEQ& eq = model->GetMusicData(i)->GetEQ();
            s.push_back(model->GetMusicData(i)->GetEqMode());
            for (int b = 0; b < CInPutDlg::kBands; ++b) {
                const BandBytes bytes = eq.GetBandRecord(b);
                s.insert(s.end(), bytes.begin(), bytes.end());
            }
        }
        return s;
    };
    const std::vector<int> before = state();
    for (CInPutDlg* page : {&never, &gone}) {
        for (const auto& [name, call] : calls) {
            SCOPED_TRACE(std::string(page == &never ? "never made: " : "gone: ") + name);
            call(*page);
            QCoreApplication::processEvents();
            EXPECT_EQ(state(), before);
            EXPECT_TRUE(host.calls.empty());
            EXPECT_TRUE(ask.Boxes().empty());
            EXPECT_TRUE(ask.Menus().empty());
            EXPECT_EQ(page->Window(), nullptr);
            EXPECT_EQ(page->Channel(), nullptr);
        }
    }
    {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[4] = 0;
    }
}

}  // namespace
