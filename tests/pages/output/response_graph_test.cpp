// The response graph: layout, the five display modes, selection, and what a
// paint puts where.
#include <QPainter>

#include "image/Tables.h"
#include "output_page_fixture.h"
#include "tests/support/KeptGlobals.h"
#include "tests/support/PaintCounter.h"

namespace {

// Each of these is compared with == against grabbed pixels, so any change to the graph's palette
// must be mirrored here.
const QColor kMargin(44, 44, 44);
const QColor kFrame(149, 149, 149);
const QColor kGrid(100, 100, 100);
const QColor kShade(68, 86, 98);

// The graph of the output page, alone: 1107 x 208 like control 4000.
class ResponseGraphTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    // Sizing comes first so PlotRect follows from 1107 x 208; the device-mode query reads the
    // fixture's deviceMode at each paint, so a test can change it and just redraw.
    void SetUp() override {
        graph.resize(1107, 208);
        graph.SetDeviceModeQuery([this] { return deviceMode; });
        graph.SetGraphData(model.get(), CFStatic::kGraphOutputs);
        graph.SelectOutputChannel(0);
        graph.SetDisplayMode(CFStatic::kModeOutput);
        graph.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
    }
    // Ticked curves and the language are cleared here so neither carries into the next test.
    void TearDown() override {
        for (auto& shown : g_bShowCurve) {
            shown = 0;
        }
        g_bChinese = 0;
    }
    QImage Shot() { return graph.grab().toImage(); }
    static QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }
    // Pixels of a colour inside a rectangle.
    static int Count(const QImage& image, const QRect& r, const std::function<bool(QColor)>& is) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                n += is(At(image, x, y)) ? 1 : 0;
            }
        }
        return n;
    }
    // Thresholds rather than exact colours, so antialiased curve pixels still count as red or
    // blue.
    static bool Red(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
    static bool Blue(QColor c) { return c.blue() > 200 && c.red() < 120; }
    CFilter& Band(int output, int b) const { return *model->GetOutData(output)->GetBand(b); }
    // Turns the graph's own plot rectangle into a QRect through Width() and Height(), so Count and
    // contains() test the area the graph draws its curves in.
    QRect Plot() const {
        const GraphRect& p = graph.PlotRect();
        return QRect(p.left, p.top, p.Width(), p.Height());
    }

    std::unique_ptr<CKTV_Data> model = FactoryModel();
    int deviceMode = 1;
    CFStatic graph;
};

TEST_F(ResponseGraphTest, TheAxesFitThePlot) {
    // The plot spans x 40..1097 and y 10..188; FreqToX and DbToY take the 1057 and 178 extents, so
    // 20 kHz lands at 40 + 1056 = 1096 and 0 dB at 10 + 89 = 99.
    EXPECT_EQ(graph.PlotRect(), (GraphRect{40, 10, 1097, 188}));
    EXPECT_EQ(graph.GridX(0), 40);
    EXPECT_EQ(graph.GridX(9), 392);   // 200 Hz
    EXPECT_EQ(graph.GridX(18), 744);  // 2 kHz
    EXPECT_EQ(FreqToX(20000, 1057) + kPlotLeft, 1096);
    EXPECT_EQ(DbToY(0, 178) + kPlotTop, 99);
    EXPECT_EQ(graph.m_rcClient, QRect(0, 0, 1107, 208));
    EXPECT_EQ(graph.SourceCode(), 0x300);
    EXPECT_EQ(graph.Source(), CFStatic::kSourceOutput);
}

TEST_F(ResponseGraphTest, MarginsFrameGridRowsAndTheCurve) {
    const QImage shot = Shot();
    EXPECT_EQ(At(shot, 1100, 5), kMargin);
    EXPECT_EQ(At(shot, 1102, 120), kMargin);
    EXPECT_EQ(At(shot, 40, 50), kFrame);
    EXPECT_EQ(At(shot, 1096, 50), kFrame);
    EXPECT_EQ(At(shot, 600, 10), kFrame);
    EXPECT_EQ(At(shot, 1050, 187), kFrame);
    // Rows come 22 pixels apart from 32 to 165; 99, the 0 dB row, is left out of the list.
    for (int y : {32, 54, 76, 121, 143, 165}) {  // every 3 dB but 0 dB
        EXPECT_EQ(At(shot, 1050, y), kGrid) << y;
    }
    EXPECT_EQ(At(shot, 1050, 188), kMargin) << "the eighth row lies on the plot's edge";
    EXPECT_EQ(At(shot, 101, 40), kGrid) << "30 Hz";
    // The factory output is flat at 0 dB in the middle: blue at y 99.
    EXPECT_GT(Count(shot, QRect(700, 97, 1, 5), Blue), 0);
    // Margin labels, grey on the margin.
    EXPECT_GT(Count(shot, QRect(6, 91, 30, 12), [](QColor c) { return c != kMargin; }), 0);
}

TEST_F(ResponseGraphTest, ASelectionIsShadedLabelledRedAndCaptioned) {
    // kHighPassHandle grabs output 0's high-pass filter and reports handle index 31; the selection
    // paints a red marker, a red caption and shade at the plot's lower left.
    graph.RedrawGraph(CFStatic::kHighPassHandle);
    EXPECT_EQ(graph.m_pGrabbed, model->GetOutData(0)->GetHPF());
    EXPECT_EQ(graph.HandleIndex(), 31);
    QImage shot = Shot();
    const CFilter& hpf = *model->GetOutData(0)->GetHPF();
    const GraphRect m = hpf.MarkerRect();
    EXPECT_GT(Count(shot, QRect(m.left, m.top, m.Width(), m.Height()), Red), 0) << "red H";
    EXPECT_GT(Count(shot, QRect(41, 100, 40, 80), [](QColor c) { return c == kShade; }), 0);
    const GraphRect c = hpf.CaptionRect();
    EXPECT_GT(Count(shot, QRect(c.left, c.top, c.Width(), c.Height()), Red), 0);

    // A peaking band shows its Q handles; in GEQ mode it shows none.
    {
        std::lock_guard lock(g_ModelMutex);
        Band(0, 17).SetGainCode(260);
    }
    // Band 17 is given a gain first; with GEQ mode on, its left Q handle rectangle holds no red
    // while its caption is still red.
    for (int geq : {0, 1}) {
        {
            std::lock_guard lock(g_ModelMutex);
            Band(0, 17).SetGeqMode(geq);
        }
        graph.RedrawGraph(17);
        shot = Shot();
        const GraphRect h = Band(0, 17).LeftHandleRect();
        EXPECT_EQ(Count(shot, QRect(h.left, h.top, h.Width(), h.Height()), Red) > 0, geq == 0);
        const GraphRect cap = Band(0, 17).CaptionRect();
        EXPECT_GT(Count(shot, QRect(cap.left, cap.top, cap.Width(), cap.Height()), Red), 0);
    }

    // Nothing grabbed, no handle: no red anywhere in the plot.
    graph.m_pGrabbed = nullptr;
    // With m_pGrabbed cleared and handle -1, no red pixel may remain anywhere in the plot.
    graph.RedrawGraph(-1);
    EXPECT_EQ(Count(Shot(), Plot(), Red), 0);
}

TEST_F(ResponseGraphTest, AHandleOutsideTheBandSetSelectsNothing) {
    // Handle 5 sets the grabbed band; handles 33, 40 and 1000 then leave that band and HandleIndex
    // 5 as they were while SelectHandle reports -1.
    graph.RedrawGraph(5);
    CFilter* band = graph.m_pGrabbed;
    for (int handle : {33, 40, 1000}) {
        graph.RedrawGraph(handle);
        EXPECT_EQ(graph.SelectHandle(), -1);
        EXPECT_EQ(graph.m_pGrabbed, band) << handle;
        EXPECT_EQ(graph.HandleIndex(), 5);
        Shot();
    }
}

TEST_F(ResponseGraphTest, EnablingRepaintsWithTheLastHandleGrabbed) {
    // Disabling the graph grabs band 6, the last handle redrawn, again, although m_pGrabbed was
    // cleared by hand.
    graph.RedrawGraph(6);
    graph.m_pGrabbed = nullptr;
    graph.EnableGraph(false);
    EXPECT_EQ(graph.m_pGrabbed, &Band(0, 6));
    EXPECT_FALSE(graph.isEnabled());
}

TEST_F(ResponseGraphTest, AllBypassShowsInBothLanguagesUntilOneFilterPlays) {
    const QRect text(300, 55, 460, 60);
    const auto fill = [](QColor c) { return c == QColor(155, 155, 155); };
    const QImage english = Shot();
    // The factory output counts as all bypassed, so the grey text fills the box; a gain code on
    // band 4 makes one filter play and the text goes.
    ASSERT_EQ(model->GetOutData(0)->UpdateAllBypassed(), 1) << "the factory output";
    EXPECT_GT(Count(english, text, fill), 100);
    g_bChinese = 1;
    graph.RedrawGraph(-1);
    const QImage chinese = Shot();
    EXPECT_GT(Count(chinese, text, fill), 100);
    EXPECT_NE(english.copy(text), chinese.copy(text));
    {
        std::lock_guard lock(g_ModelMutex);
        Band(0, 4).SetGainCode(206);
    }
    graph.RedrawGraph(-1);
    EXPECT_EQ(Count(Shot(), text, fill), 0);
}

// A +20 dB band and a 48 dB/oct crossover run out of the plot; the clip cuts
// them and the margins stay as they were.
TEST_F(ResponseGraphTest, CurvesOutOfRangeAreClippedAndTheMarginsStay) {
    // The baseline is shot before the change so every pixel can be compared one to one afterwards.
    const QImage before = Shot();
    {
        std::lock_guard lock(g_ModelMutex);
        Band(0, 24).SetGainCode(400);  // +20 dB at 4 kHz
        model->GetOutData(0)->GetHPF()->SetSlope(7, 0);
        model->GetOutData(0)->GetHPF()->SetFrequency(1000, 0);
    }
    graph.RedrawGraph(24);
    const QImage after = Shot();
    const QRect plot = Plot();
    int changedOutside = 0;
    int changedInside = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            // Each changed pixel goes to the inside or the outside counter; outside must stay 0,
            // so the out-of-range curves may alter only the plot.
            const bool differs = before.pixel(x, y) != after.pixel(x, y);
            (plot.contains(x, y) ? changedInside : changedOutside) += differs ? 1 : 0;
        }
    }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, 0);
    EXPECT_GT(Count(after, QRect(41, 11, 1000, 3), Blue), 0) << "the boost reaches the top";
}

TEST_F(ResponseGraphTest, TickedOutputsAreGreyUnderTheCurrentBlue) {
    {
        std::lock_guard lock(g_ModelMutex);
        Band(2, 18).SetGainCode(300);  // output 3: +10 dB at 1250 Hz
    }
    g_bShowCurve[2] = 1;
    // Both outputs are ticked: output 3's boost must show grey above the 0 dB row, while output 0,
    // the current one, is drawn blue.
    g_bShowCurve[0] = 1;  // the current output is never grey
    graph.RedrawGraph(-1);
    const QImage shot = Shot();
    // The 1250 Hz column, found the way the graph places frequencies: FreqToX over the 1057-pixel
    // width plus kPlotLeft.
    const int x = FreqToX(1250, 1057) + kPlotLeft;
    const auto grey = [](QColor c) {
        return std::abs(c.red() - 100) < 25 && std::abs(c.blue() - 100) < 25 &&
               std::abs(c.green() - 100) < 25;
    };
    EXPECT_GT(Count(shot, QRect(x, 11, 1, 70), grey), 0) << "output 3's boost";
    // At 10 kHz both curves run along 0 dB: blue on top, grey beside it.
    const int x10k = FreqToX(8000, 1057) + kPlotLeft;
    EXPECT_GT(Count(shot, QRect(x10k, 98, 1, 2), Blue), 0);
}

TEST_F(ResponseGraphTest, EachModeDrawsItsOwnPlot) {
    const QRect inner = Plot().adjusted(2, 2, -2, -2);
    const auto black = [](QColor c) { return c == QColor(Qt::black); };
    graph.SetDisplayMode(CFStatic::kModeGrid);
    QImage shot = Shot();
    EXPECT_EQ(At(shot, 40, 50), QColor(Qt::white));
    EXPECT_GT(Count(shot, inner, black), 1000);
    // Grid mode puts its rows every twelfth of the 178-pixel height, so the first lies at 10 + 14
    // = 24.
    EXPECT_EQ(At(shot, 1050, 10 + 178 / 12), kGrid);

    // SelectEffect sets source code 0, and like the mic channel below it paints the pixel at (40,
    // 50) green.
    graph.SelectEffect();
    EXPECT_EQ(graph.SourceCode(), 0);
    shot = Shot();
    EXPECT_EQ(At(shot, 40, 50), QColor(0, 180, 0));

    graph.SelectMicChannel(0);
    EXPECT_EQ(graph.SourceCode(), 0x100);
    EXPECT_EQ(graph.Source(), CFStatic::kSourceMic);
    EXPECT_EQ(At(Shot(), 40, 50), QColor(0, 180, 0));

    // With music data, input 2 reports source code 2, and the plot returns to the frame and grid
    // colours.
    graph.SetGraphData(model.get(), CFStatic::kGraphMusic);
    graph.SelectMusicChannel(2);
    EXPECT_EQ(graph.SourceCode(), 2);
    shot = Shot();
    EXPECT_EQ(At(shot, 40, 50), kFrame);
    EXPECT_EQ(At(shot, 1050, 32), kGrid);
    // Bands 16..31 of a music input are labelled only in device mode 2.
    const GraphRect m = model->GetMusicData(2)->GetBand(25)->MarkerRect();
    const QRect label(m.left, m.top, m.Width(), m.Height());
    const auto white = [](QColor c) { return c.lightness() > 200; };
    EXPECT_EQ(Count(shot, label, white), 0);
    // The graph reads deviceMode during the redraw, so setting it to 2 is enough to make band 25's
    // label appear.
    deviceMode = 2;
    graph.RedrawGraph(-1);
    EXPECT_GT(Count(Shot(), label, white), 0);

    // A mode outside 0..4, or the output mode in another device mode, leaves
    // the plot in the margin colour.
    for (auto [mode, device] : {std::pair{7, 1}, std::pair{CFStatic::kModeOutput, 3}}) {
        graph.SelectOutputChannel(0);
        graph.SetDisplayMode(mode);
        deviceMode = device;
        // Each bad case redraws after its device mode is set; the inner plot then holds only
        // margin-coloured pixels.
        graph.RedrawGraph(-1);
        shot = Shot();
        EXPECT_EQ(Count(shot, inner, [](QColor c) { return c != kMargin; }), 0) << mode;
    }
}

// However many redraws a change asks for, the graph paints once per turn of
// the event loop.
TEST_F(ResponseGraphTest, RedrawsWithinOneTurnPaintOnce) {
    PaintCounter counter;
    // Pending paints are flushed before the filter goes in, so only paints caused by the five
    // redraws are counted.
    QCoreApplication::processEvents();
    graph.installEventFilter(&counter);
    for (int h : {-1, 3, 4, -1, 31}) {
        graph.RedrawGraph(h);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    // The last redraw, handle 31, decides the grab: the high-pass filter, as in the selection
    // test.
    EXPECT_EQ(graph.m_pGrabbed, model->GetOutData(0)->GetHPF());
}

}  // namespace
