// The output page's frame: layout, loads, display helpers, language, keys,
// output selection and the position buttons.
#include <QKeyEvent>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/DropListBox.h"
#include "controls/DropWnd.h"
#include "controls/FontStatic.h"
#include "controls/XPButton.h"
#include "image/SpeakerPos.h"
#include "image/Tables.h"
#include "output_page_fixture.h"
#include "pages/output/OutputMessages.h"
#include "platform/qt/ResourceStore.h"

namespace {

// The thumb a fader shows: the grey one has a dark grip line.
bool GreyThumb(CBitmapSlider& fader) {
    // Renders the fader off-screen with grab() and samples the single pixel at its thumb's centre;
    // QColor lightness runs 0 to 255, and anything under 150 counts as the dark grip, so changing
    // the thumb art or its size can flip every GEQ check below.
    const QImage image = fader.grab().toImage();
    const QPoint centre = fader.ThumbRect().center();
    return QColor(image.pixel(centre)).lightness() < 150;
}

TEST_F(OutputPageTest, ControlsSitAtTheTemplatePixels) {
    EXPECT_EQ(page->size(), QSize(1280, 665));
    EXPECT_EQ(page->Bands().FreqEdit(0).x(), 145);
    EXPECT_EQ(page->Bands().FreqEdit(30).x(), 1234);
    EXPECT_EQ(page->Bands().Label(0).y(), 251);
    EXPECT_EQ(page->Bands().FreqEdit(0).y(), 267);
    EXPECT_EQ(page->Bands().QEdit(0).y(), 290);
    EXPECT_EQ(page->Bands().GainEdit(0).y(), 311);
    EXPECT_EQ(page->Bands().Fader(0).geometry(), QRect(145, 330, 26, 96));
    EXPECT_EQ(page->Bands().BypassButton(0).y(), 429);
    EXPECT_LT(page->Bands().Fader(0).geometry().bottom() + 1, page->Bands().BypassButton(0).y());
    EXPECT_EQ(page->Crossover().HpfTypeList().pos(), QPoint(18, 48));
    EXPECT_EQ(page->Crossover().HpfFreqEdit().pos(), QPoint(19, 89));
    EXPECT_EQ(page->Crossover().HpfSlopeList().pos(), QPoint(18, 132));
    EXPECT_EQ(page->Crossover().LpfTypeList().pos(), QPoint(18, 219));
    EXPECT_EQ(page->Crossover().LpfFreqEdit().pos(), QPoint(19, 258));
    EXPECT_EQ(page->Crossover().LpfSlopeList().pos(), QPoint(18, 303));
    EXPECT_EQ(page->Bands().ResetEqButton().pos(), QPoint(1060, 11));
    EXPECT_EQ(page->Bands().AllBypassButton().pos(), QPoint(1111, 11));
    EXPECT_EQ(page->Bands().EqModeButton().pos(), QPoint(1163, 11));
    EXPECT_EQ(page->Graph().geometry(), QRect(113, 32, 1107, 208));
    EXPECT_EQ(page->Crossover().HpfTypeList().size(), QSize(75, 19));
    EXPECT_TRUE(ResourceStore::Instance().Check(COutputDlg::Art()).empty());
}

TEST_F(OutputPageTest, RefreshChannelShowsTheCurrentOutputAndMarksNothing) {
    {
        std::lock_guard lock(g_ModelMutex);
        Band(0, 2).SetFrequency(150, 0);
        Band(0, 2).SetBandwidthCode(100);
        Band(0, 2).SetGainCode(260);
        Band(0, 4).SetGainCode(170);  // -3 dB, then bypassed
        Band(0, 4).SetBypass(1);
        Out(0).GetHPF()->SetFrequency(100, 0);
        Out(0).GetHPF()->SetSlope(0, 0);
        Out(0).GetLPF()->SetFamily(1, 0);
        Out(0).GetLPF()->SetSlope(3, 0);
    }
    Out(0).SetPhase(1);
    // Forgets the setup's own marks, so the band loop and view.edited at the end see only what
    // RefreshChannel itself marked.
    ClearMarks();
    // A selected band and a gain focus mark are set first, so the test can see that the load drops
    // both: no highlighted label, no marked edit, and label 3 back in plain grey.
    page->Bands().SelectBand(3);
    page->Bands().SetFocusMark(3, COutputDlg::kMarkGain, 1);
    page->RefreshChannel();

    EXPECT_EQ(page->Bands().FreqSpin(2).GetPos(), 150);
    EXPECT_EQ(page->Bands().QSpin(2).GetPos(), 100);
    // Gain codes step 0.1 dB around 200 at 0 dB: (260 − 200) / 10 = 6.0. The same rule gives 170 →
    // −3.0 and 230 → 3.0 further down.
    EXPECT_EQ(page->Bands().GainEdit(2).text(), "6.0");
    EXPECT_EQ(page->Bands().Fader(2).GetValue(), 260);
    EXPECT_EQ(page->Bands().BypassButton(2).GetCheck(), 0);
    // A bypassed band shows 0 dB, its fader in the middle.
    EXPECT_EQ(page->Bands().BypassButton(4).GetCheck(), 1);
    EXPECT_EQ(page->Bands().GainEdit(4).text(), "0.0");
    EXPECT_EQ(page->Bands().GainSpin(4).GetPos(), 200);
    EXPECT_EQ(page->Bands().Fader(4).GetValue(), 200);
    EXPECT_EQ(page->Crossover().HpfFreqEdit().text(), "100Hz");
    EXPECT_TRUE(page->Crossover().HpfTypeList().isHidden()) << "6 dB/Oct has no type";
    EXPECT_FALSE(page->Crossover().LpfTypeList().isHidden());
    EXPECT_EQ(page->Crossover().LpfTypeList().GetCurSel(), 1);
    EXPECT_EQ(page->Crossover().LpfSlopeList().GetCurSel(), 3);
    EXPECT_EQ(page->PolarityButton().GetCheck(), 1);
    EXPECT_EQ(page->Bands().HighlightedLabel(), nullptr);
    EXPECT_EQ(page->Bands().MarkedEdit(), nullptr);
    EXPECT_EQ(page->Bands().Label(3).TextColor(), QColor(0xB2, 0xB1, 0xB0));
    EXPECT_EQ(page->Graph().CurOutput(), 0);
    // The loop runs two past kBands, so the filters that GetBand returns beyond the EQ bands must
    // also stay unmarked.
    for (int b = 0; b < CKTV_OutData::kBands + 2; ++b) {
        EXPECT_EQ(Band(0, b).IsChanged(), 0) << "filter " << b;
    }
    EXPECT_TRUE(view.edited.empty());
}

// A load changes some 250 controls, several of which paint at once when set;
// the page paints only when the load ends (Qt then flushes the page and, in
// a second pass, the region of its controls).
TEST_F(OutputPageTest, ALoadPaintsThePageOnce) {
    // Counts only the Paint events that reach the page widget itself, and returns false so that
    // painting still goes ahead.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    page->installEventFilter(&counter);
    for (auto reload : {&COutputDlg::RefreshChannel, &COutputDlg::RefreshEqBands,
                        &COutputDlg::RefreshPage, &COutputDlg::SetLanguage}) {
        counter.paints = 0;
        // Flipping between outputs 0 and 1 on each pass gives every reload a different output to
        // show, so none of them can skip the work as a no-op.
        g_nCurOutput = g_nCurOutput ^ 1;
        (page.get()->*reload)();
        EXPECT_EQ(counter.paints, 0) << "nothing inside the load";
        Settle();
        EXPECT_GE(counter.paints, 1);
        EXPECT_LE(counter.paints, 2);
    }
    page->removeEventFilter(&counter);
}

TEST_F(OutputPageTest, GeqModeGreysFadersOutsideTheCrossoverAndLocksFrequencyAndQ) {
    // GEQ is turned on and then off, so the second pass checks that leaving GEQ mode restores
    // normal thumbs and re-enables frequency and Q.
    for (int geq : {1, 0}) {
        {
            std::lock_guard lock(g_ModelMutex);
            Out(0).SetEqMode(geq);
            Out(0).GetHPF()->SetFrequency(100, 0);
            Out(0).GetLPF()->SetFrequency(5000, 0);
        }
        page->RefreshChannel();
        for (int b = 0; b < COutputDlg::kBands; ++b) {
            // Each band's fixed frequency is compared with the 100 Hz and 5000 Hz crossover set
            // above. The bounds are inclusive, so a band listed at exactly 100 Hz keeps a normal
            // thumb, while one below it is grey in GEQ mode.
            const int hz = g_nIsoBandFreq[static_cast<std::size_t>(b)];
            const bool outside = hz < 100 || hz > 5000;
            EXPECT_EQ(GreyThumb(page->Bands().Fader(b)), geq && outside) << "geq " << geq << " band " << b;
            EXPECT_EQ(page->Bands().FreqEdit(b).isEnabled(), !geq);
            EXPECT_EQ(page->Bands().QEdit(b).isEnabled(), !geq);
            EXPECT_TRUE(page->Bands().GainEdit(b).isEnabled());
        }
    }
}

TEST_F(OutputPageTest, ALanguageSwitchKeepsTheListsChoicesAndTurnsOff) {
    {
        std::lock_guard lock(g_ModelMutex);
        Out(0).GetHPF()->SetSlope(kSlopeOff, 0);
        Out(0).GetHPF()->SetFamily(2, 0);
        Out(0).GetLPF()->SetSlope(5, 0);
    }
    page->RefreshChannel();
    // Each row pairs a language with the slope list's OFF text, the name shown for family 2 and
    // the EQ-mode button's face id. Chinese comes first, so switching back to English is checked
    // too.
    const struct {
        int chinese;
        const char* off;
        const char* bessel;
        int eqModeFace;
    } languages[] = {{1, "关闭", "贝塞尔", 744}, {0, "OFF", "Bessel", 740}};
    for (const auto& l : languages) {
        g_bChinese = l.chinese;
        page->SetLanguage();
        EXPECT_EQ(page->Crossover().HpfSlopeList().GetCurSel(), kSlopeOff);
        EXPECT_EQ(page->Crossover().HpfSlopeList().text(), QString::fromUtf8(l.off));
        EXPECT_EQ(page->Crossover().LpfSlopeList().DropWnd()->List()->item(kSlopeOff)->text(),
                  QString::fromUtf8(l.off));
        EXPECT_EQ(page->Crossover().LpfSlopeList().GetCurSel(), 5);
        EXPECT_EQ(page->Crossover().HpfTypeList().text(), QString::fromUtf8(l.bessel));
        EXPECT_EQ(page->Bands().EqModeButton().ChosenId(), l.eqModeFace);
        EXPECT_EQ(page->ChineseButton().GetCheck(), l.chinese);
        // The source picture is 452 + code in English and 459 + code in Chinese. With the
        // fixture's input source 1, that gives 453 or 460.
        EXPECT_EQ(page->SourcePicture().ChosenId(), (l.chinese ? 459 : 452) + 1);
    }
}

TEST_F(OutputPageTest, AnInputSourceOutsideTheSevenShowsNoPicture) {
    for (int code : {0, 6, 7, -1, 255}) {
        g_nCurInputSource = code;
        page->ShowInputSource();
        // Codes 0 to 6 give 452 to 458; anything else gives 0. For example, 6 → 458, while 7, −1
        // and 255 → 0.
        EXPECT_EQ(page->SourcePicture().ChosenId(), code >= 0 && code <= 6 ? 452 + code : 0)
            << code;
    }
}

// Values a device or a file can hold outside the controls' ranges show
// clamped; a load says so once, after it; a click or a fader's focus notice
// then writes nothing and shows no box.
TEST_F(OutputPageTest, TwoOutOfRangeBandsGiveOneBoxAndAClickWritesNothing) {
    {
        std::lock_guard lock(g_ModelMutex);
        // The gain edit clamps to ±12 dB while the fader keeps the raw code, so 40 shows as
        // "-12.0" but the fader still reads 40, and 380 shows as "12.0".
        Band(0, 1).SetGainCode(40);   // -16 dB
        Band(0, 8).SetGainCode(380);  // +18 dB
    }
    ClearMarks();
    // Each of the three load paths must hold its box until Settle runs. Two bad bands still give
    // exactly one box per load, not one per band.
    for (auto reload :
         {&COutputDlg::RefreshChannel, &COutputDlg::RefreshEqBands, &COutputDlg::RefreshPage}) {
        ask.Clear();
        (page.get()->*reload)();
        EXPECT_TRUE(ask.Boxes().empty()) << "not inside the load";
        Settle();
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Set Pos Error!"});
    }
    EXPECT_EQ(page->Bands().GainEdit(1).text(), "-12.0");
    EXPECT_EQ(page->Bands().GainEdit(8).text(), "12.0");
    EXPECT_EQ(page->Bands().Fader(1).GetValue(), 40) << "the fader takes the code unclamped";

    ask.Clear();
    // Sends band 1's gain-edit command id, then the fader notices for bands 1 and 8. None of them
    // may write the clamped value back, mark the band, or raise another box.
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kGainEditId + 1, 0);
    page->Bands().OnBandFader(1);
    page->Bands().OnBandFader(8);
    Settle();
    EXPECT_TRUE(ask.Boxes().empty());
    EXPECT_EQ(Band(0, 1).GetGainCode(), 40);
    EXPECT_EQ(Band(0, 8).GetGainCode(), 380);
    EXPECT_EQ(Band(0, 1).IsChanged(), 0);
    EXPECT_EQ(Band(0, 8).IsChanged(), 0);
    EXPECT_EQ(page->Bands().GainEdit(1).text(), "-12.0");
}

TEST_F(OutputPageTest, EnterAndTabPostTheWalkEscapeFocusesThePage) {
    // Handlers on the page's receiver record the two walk messages in order, so the posts can be
    // counted and checked.
    std::vector<Message> posted;
    for (std::uint32_t msg : {WM_FIELD_STEP, WM_FIELD_NEXT_ROW}) {
        page->Receiver().OnMessage(msg, [&posted, msg](std::intptr_t w, std::intptr_t l) {
            posted.push_back({msg, w, l});
        });
    }
    CNumEdit& q = page->Bands().QEdit(11);
    q.setFocus();
    // In a Q edit, Return posts WM_FIELD_NEXT_ROW and Tab posts a forward WM_FIELD_STEP. Both
    // carry the edit's id, and focus stays put.
    QTest::keyClick(&q, Qt::Key_Return);
    QTest::keyClick(&q, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), &q) << "Tab walks no focus chain";
    // With the EQ-mode button checked, Enter in a gain edit posts one step. Return on a focused
    // fader posts nothing, which is why exactly three posts are expected.
    page->Bands().EqModeButton().SetCheck(1);
    CNumEdit& gain = page->Bands().GainEdit(11);
    gain.setFocus();
    QTest::keyClick(&gain, Qt::Key_Enter);
    page->Bands().Fader(3).TakeFocus();
    QTest::keyClick(&page->Bands().Fader(3), Qt::Key_Return);
    Settle();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].msg, WM_FIELD_NEXT_ROW);
    EXPECT_EQ(posted[0].wParam, COutputDlg::kQEditId + 11);
    EXPECT_EQ(posted[1].msg, WM_FIELD_STEP);
    EXPECT_EQ(posted[1].wParam, COutputDlg::kQEditId + 11);
    EXPECT_EQ(posted[1].lParam, kFieldForward);
    EXPECT_EQ(posted[2].msg, WM_FIELD_STEP);
    EXPECT_EQ(posted[2].wParam, COutputDlg::kGainEditId + 11);

    // Escape hands focus to the page widget itself rather than to a neighbouring control.
    gain.setFocus();
    QTest::keyClick(&gain, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), page.get());
}

// Any other output is loaded once; outputs 1..8 of the records' masks carry
// the select marks and position-button checks.
TEST_F(OutputPageTest, SelectOutputLoadsTheNewOutputOnce) {
    {
        std::lock_guard lock(g_ModelMutex);
        // The codes make the shown gain tell which output was loaded: 230 → "3.0" for output 9,
        // and 170 → "-3.0" for output 3.
        Band(9, 0).SetGainCode(230);
        Band(3, 0).SetGainCode(170);
    }
    page->Map().SelectOutput(9);
    EXPECT_EQ(g_nCurOutput, 9);
    EXPECT_EQ(page->Bands().GainEdit(0).text(), "3.0");
    EXPECT_EQ(page->Graph().CurOutput(), 9);
    // Selecting index 9 sets no record's mark and clears output 0's mark. Index 3 later gets its
    // mark, which it loses again when 0 is selected.
    EXPECT_EQ(stripLogic.m_StripRec[9].selected, 0);
    EXPECT_EQ(stripLogic.m_StripRec[0].selected, 0);

    page->Map().SelectOutput(3);
    EXPECT_EQ(page->Bands().GainEdit(0).text(), "-3.0");
    EXPECT_EQ(stripLogic.m_StripRec[3].selected, 1);
    // In the factory map, output 3 holds code 18, whose key is index 20; code 6 on output 0 is key
    // index 8. Selecting an output checks its key and unchecks the previous one.
    ASSERT_EQ(g_OutSpkPos[3], 18);
    EXPECT_EQ(page->Map().PositionButton(20).GetCheck(), 1) << "rear right full range";

    page->Map().SelectOutput(0);
    EXPECT_EQ(stripLogic.m_StripRec[3].selected, 0);
    EXPECT_EQ(page->Map().PositionButton(20).GetCheck(), 0);
    EXPECT_EQ(page->Map().PositionButton(8).GetCheck(), 1) << "front left full range";
    // 0 is already current, while 12 and −1 lie outside the outputs. None of them moves
    // g_nCurOutput, and reselecting the current output keeps its mark.
    for (int n : {0, 12, -1}) {
        page->Map().SelectOutput(n);
        EXPECT_EQ(g_nCurOutput, 0) << n;
    }
    EXPECT_EQ(stripLogic.m_StripRec[0].selected, 1) << "the current output changes nothing";
}

TEST_F(OutputPageTest, PositionButtonsByCodeAndTheirReset) {
    // Codes map to keys as 6 → index 8 and 24 → index 23. The keyless codes in the loop below are
    // ignored, so exactly two keys end up checked.
    page->Map().CheckPositionButton(6, 1);  // front left full range: 4608
    page->Map().CheckPositionButton(24, 1);
    EXPECT_EQ(page->Map().PositionButton(8).GetCheck(), 1);
    EXPECT_EQ(page->Map().PositionButton(23).GetCheck(), 1);
    for (int code : {0, 25, 30, 31, -1, 1000}) {
        page->Map().CheckPositionButton(code, 1);
    }
    int checked = 0;
    for (int i = 0; i < 24; ++i) {
        checked += page->Map().PositionButton(i).GetCheck();
    }
    EXPECT_EQ(checked, 2) << "codes without a button check nothing";

    // One key is shown and both flags are raised before the refresh. RefreshPage must then uncheck
    // and hide all 24 keys, yet set the link and lock buttons from the flags.
    page->Map().PositionButton(2).ShowWindow(1);
    g_bLinkActive = 1;
    g_bOutputMapLocked = 1;
    page->RefreshPage();
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(page->Map().PositionButton(i).GetCheck(), 0);
        EXPECT_TRUE(page->Map().PositionButton(i).isHidden());
    }
    EXPECT_EQ(page->Map().LinkButton().GetCheck(), 1);
    EXPECT_EQ(page->Map().MapLockButton().GetCheck(), 1);
    g_bLinkActive = 0;
    g_bOutputMapLocked = 0;
}

}  // namespace
