// Crossover editing on the output page: family, slope and frequency of the
// high-pass and low-pass, with the link group following.
#include <QFontMetricsF>
#include <QWheelEvent>

#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/DropListBox.h"
#include "controls/DropWnd.h"
#include "image/Tables.h"
#include "output_page_fixture.h"

namespace {

class CrossoverEditTest : public OutputPageTest {
protected:
    CFilter& Hpf(int output) const { return *Out(output).GetHPF(); }
    CFilter& Lpf(int output) const { return *Out(output).GetLPF(); }
    // A pick from a list as its drop list reports it.
    void Pick(CComBoxBtn& list, int listId, int index) {
        list.SetCurSel(index);
        page->Receiver().PostMessage(WM_COMBO_SELECT, listId, index);
        Settle();
    }
    void SetCrossover(int output, int hpf, int lpf) {
        std::lock_guard lock(g_ModelMutex);
        Hpf(output).SetFrequency(hpf, 0);
        Lpf(output).SetFrequency(lpf, 0);
    }
};

TEST_F(CrossoverEditTest, PicksSetTheFilterAndItsLinkGroup) {
    const struct {
        const char* name;
        std::function<CComBoxBtn&()> list;
        int listId;
        int index;
        std::function<int(const CFilter&)> value;
        bool highPass;
    } cases[] = {
        {"HPF type", [&]() -> CComBoxBtn& { return page->Crossover().HpfTypeList(); }, COutputDlg::kHpfTypeList,
         0, [](const CFilter& f) { return f.GetFamily(); }, true},
        {"HPF slope", [&]() -> CComBoxBtn& { return page->Crossover().HpfSlopeList(); },
         COutputDlg::kHpfSlopeList, 7, [](const CFilter& f) { return f.GetSlope(); }, true},
        {"LPF type", [&]() -> CComBoxBtn& { return page->Crossover().LpfTypeList(); }, COutputDlg::kLpfTypeList,
         1, [](const CFilter& f) { return f.GetFamily(); }, false},
        {"LPF slope", [&]() -> CComBoxBtn& { return page->Crossover().LpfSlopeList(); },
         COutputDlg::kLpfSlopeList, kSlopeOff, [](const CFilter& f) { return f.GetSlope(); },
         false},
    };
    for (const auto& c : cases) {
        LinkOutputs({0, 1});
        page->RefreshChannel();
        ClearMarks();
        page->Bands().SelectBand(4);
        Pick(c.list(), c.listId, c.index);
        for (int o : {0, 1}) {
            const CFilter& f = c.highPass ? Hpf(o) : Lpf(o);
            EXPECT_EQ(c.value(f), c.index) << c.name << " output " << o;
            EXPECT_EQ(f.IsChanged(), 1) << c.name << " output " << o;
        }
        EXPECT_EQ(Hpf(2).IsChanged() + Lpf(2).IsChanged(), 0) << c.name;
        EXPECT_EQ(page->Graph().HandleIndex(), c.highPass ? 31 : 32) << c.name;
        EXPECT_EQ(page->Bands().HighlightedLabel(), nullptr) << c.name;
        EXPECT_EQ(view.edited, std::set<int>{0}) << c.name;

        // The same pick again changes nothing but still selects and marks.
        ClearMarks();
        Pick(c.list(), c.listId, c.index);
        EXPECT_EQ(Hpf(0).IsChanged() + Lpf(0).IsChanged() + Hpf(1).IsChanged() + Lpf(1).IsChanged(),
                  0)
            << c.name;
        EXPECT_EQ(view.edited, std::set<int>{0}) << c.name;
    }
}

TEST_F(CrossoverEditTest, SixDbPerOctaveHidesTheTypeList) {
    for (int slope : {0, 3, kSlopeOff, 0}) {
        Pick(page->Crossover().HpfSlopeList(), COutputDlg::kHpfSlopeList, slope);
        Pick(page->Crossover().LpfSlopeList(), COutputDlg::kLpfSlopeList, slope);
        EXPECT_EQ(page->Crossover().HpfTypeList().isHidden(), slope == 0) << slope;
        EXPECT_EQ(page->Crossover().LpfTypeList().isHidden(), slope == 0) << slope;
    }
}

TEST_F(CrossoverEditTest, TheWheelStepsASlopeLikeAPick) {
    page->RefreshChannel();
    const int before = Hpf(0).GetSlope();
    QWidget& list = page->Crossover().HpfSlopeList();
    const QPointF at(10, 10);
    QWheelEvent wheel(at, list.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&list, &wheel);
    Settle();
    EXPECT_EQ(Hpf(0).GetSlope(), before + 1);
    EXPECT_EQ(Hpf(0).IsChanged(), 1);
}

// The slope handler works on the current output, not on the output a strip's
// handler left behind.
TEST_F(CrossoverEditTest, TheHighPassSlopeGoesToTheCurrentOutput) {
    page->RefreshChannel();
    EXPECT_EQ(page->LoadedOutput(), &Out(0));
    g_nCurOutput = 3;  // a strip selected output 4; nothing reloaded yet
    const int slope0 = Hpf(0).GetSlope();
    Pick(page->Crossover().HpfSlopeList(), COutputDlg::kHpfSlopeList, 5);
    EXPECT_EQ(Hpf(3).GetSlope(), 5);
    EXPECT_EQ(Hpf(0).GetSlope(), slope0);
    EXPECT_EQ(view.edited, std::set<int>{3});
}

// A high-pass typed above the low-pass is held at it (equal is allowed), a
// low-pass below the high-pass the same; linked outputs take the value
// whatever their own other filter holds.
TEST_F(CrossoverEditTest, FrequenciesAreHeldAtTheOtherFilter) {
    LinkOutputs({0, 1});
    SetCrossover(0, 200, 5000);
    SetCrossover(1, 20, 3000);
    page->RefreshChannel();
    Type(page->Crossover().HpfFreqEdit(), "8000");
    EXPECT_EQ(Hpf(0).GetFrequency(), 5000);
    EXPECT_EQ(page->Crossover().HpfFreqEdit().text(), "5000Hz");
    EXPECT_EQ(Hpf(1).GetFrequency(), 5000) << "above output 2's own 3000 Hz low-pass";
    EXPECT_EQ(page->Graph().HandleIndex(), 31);

    SetCrossover(0, 200, 5000);
    page->RefreshChannel();
    Type(page->Crossover().LpfFreqEdit(), "100");
    EXPECT_EQ(Lpf(0).GetFrequency(), 200);
    EXPECT_EQ(page->Crossover().LpfFreqEdit().text(), "200Hz");
    EXPECT_EQ(Lpf(1).GetFrequency(), 200);
    EXPECT_EQ(page->Graph().HandleIndex(), 32);
    EXPECT_EQ(view.edited, std::set<int>{0});
    Settle();
    EXPECT_TRUE(ask.Boxes().empty());
}

// Typed garbage reads as 0 and clamps to 20 Hz; numbers above the range clamp
// to 20 kHz, then to the low-pass.
TEST_F(CrossoverEditTest, BadInputGivesTheEditsClamp) {
    const struct {
        const char* typed;
        int hpf;
    } cases[] = {{"abc", 20}, {"nan", 20}, {"", 200}, {"99999", 5000}, {"-300", 20}};
    for (const auto& c : cases) {
        SetCrossover(0, 200, 5000);
        page->RefreshChannel();
        Type(page->Crossover().HpfFreqEdit(), c.typed);
        EXPECT_EQ(Hpf(0).GetFrequency(), c.hpf) << "\"" << c.typed << "\"";
        EXPECT_LE(Hpf(0).GetFrequency(), Lpf(0).GetFrequency());
    }
}

// A crossover frequency the device holds outside 20..20000 shows clamped; a
// click on its edit then writes nothing.
TEST_F(CrossoverEditTest, AClickOnAClampedFrequencyWritesNothing) {
    {
        std::lock_guard lock(g_ModelMutex);
        Hpf(0).SetFrequency(10, 0);
        Lpf(0).SetFrequency(25000, 0);
    }
    page->RefreshChannel();
    Settle();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Set Pos Error!"});
    EXPECT_EQ(page->Crossover().HpfFreqEdit().text(), "20Hz");
    EXPECT_EQ(page->Crossover().LpfFreqEdit().text(), "20000Hz");
    ClearMarks();
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kHpfFreqEditId, 0);
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kLpfFreqEditId, 0);
    EXPECT_EQ(Hpf(0).GetFrequency(), 10);
    EXPECT_EQ(Lpf(0).GetFrequency(), 25000);
    EXPECT_EQ(Hpf(0).IsChanged() + Lpf(0).IsChanged(), 0);
}

// Up and Down in a crossover edit step along the frequency table; in a band
// edit they step one hertz.
TEST_F(CrossoverEditTest, ArrowsSnapCrossoversAndStepBandsByOneHertz) {
    SetCrossover(0, 1000, 20000);
    page->RefreshChannel();
    page->Crossover().HpfFreqEdit().setFocus();
    QTest::keyClick(&page->Crossover().HpfFreqEdit(), Qt::Key_Up);
    const int next =
        static_cast<int>(g_dFreqTable20k[static_cast<std::size_t>(FreqToIndex(1000)) + 1]);
    EXPECT_EQ(Hpf(0).GetFrequency(), next);
    page->Bands().FreqEdit(17).setFocus();
    QTest::keyClick(&page->Bands().FreqEdit(17), Qt::Key_Up);
    EXPECT_EQ(Band(0, 17).GetFrequency(), 1001);
}

// In GEQ mode the faders outside the new high-pass turn grey.
TEST_F(CrossoverEditTest, AHighPassMoveInGeqModeGreysTheFadersBelowIt) {
    Out(0).SetEqMode(1);
    SetCrossover(0, 20, 20000);
    page->RefreshChannel();
    Type(page->Crossover().HpfFreqEdit(), "100");
    const auto grey = [&](int b) {
        const QImage image = page->Bands().Fader(b).grab().toImage();
        return QColor(image.pixel(page->Bands().Fader(b).ThumbRect().center())).lightness() < 150;
    };
    for (int b = 0; b < 10; ++b) {
        EXPECT_EQ(grey(b), b < 7) << b;
    }
}

}  // namespace

// Every entry of the four lists, in both languages, on the face and in the
// open drop list: a text wider than its room ("12dB/Oct", "42dB/Oct",
// "Butter_W") is set narrower until it fits, never cut or elided; a text
// that fits, and every Chinese text, keeps the list's font.
TEST_F(CrossoverEditTest, ListTextsFitTheFaceAndTheDropListWhole) {
    const auto Advance = [](const QFont& font, const QString& text) {
        return QFontMetricsF(font).horizontalAdvance(text);
    };
    const auto expectShown = [&](const QString& text, const QFont& base, const QFont& shown,
                                 int room) {
        SCOPED_TRACE(text.toStdString());
        const bool chinese = std::any_of(text.begin(), text.end(),
                                         [](QChar c) { return c.script() == QChar::Script_Han; });
        if (chinese || Advance(base, text) <= room) {
            EXPECT_EQ(shown, base);
            return;
        }
        EXPECT_LE(Advance(shown, text), room);
        EXPECT_LT(shown.stretch(), 100);
        EXPECT_EQ(shown.pixelSize(), base.pixelSize());
    };
    int narrowed = 0;
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        page->SetLanguage();
        Settle();
        for (CComBoxBtn* list :
             {&page->Crossover().HpfTypeList(), &page->Crossover().HpfSlopeList(),
              &page->Crossover().LpfTypeList(), &page->Crossover().LpfSlopeList()}) {
            list->show();
            CDropListBox& rows = *list->DropWnd()->List();
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->rect().center());
            ASSERT_TRUE(list->IsListShown());
            for (int i = 0; i < rows.count(); ++i) {
                const QString text = rows.Text(i);
                list->SetCurSel(i);
                expectShown(text, list->TextFont(), list->ShownFont(), list->TextBox().width());
                expectShown(text, rows.font(), rows.RowFont(i), rows.RowTextWidth());
                narrowed += list->ShownFont() == list->TextFont() ? 0 : 1;
            }
            list->DropWnd()->hide();
        }
    }
    EXPECT_GT(narrowed, 0) << "the faces' long texts were set narrower";
    g_bChinese = 0;
}
