// The response graph's pointer on the output page: hover and grab, the drag
// of each handle kind and its limits, cursors, the reports of timer 3, the
// focus notice, and sweeps that drag every kind far beyond the widget.
#include <algorithm>
#include <cmath>

#include "controls/BitmapSlider.h"
#include "graph_fixture.h"
#include "tests/support/KeptGlobals.h"
#include "tests/support/PaintCounter.h"

namespace {

using GraphDragTest = GraphPageTest;

// Band 18's marker at gain code 230: hovering its centre grabs the band, marks the pointer over
// both the handle and the marker, and offers a drag in every direction; moving to empty plot space
// keeps the band grabbed but clears the over-handle flag and the cursor.
TEST_F(GraphDragTest, HoverGrabsAMarkerAndTheSelectionStaysOffIt) {
    SetGain(0, kBand18, 230);
    const QPoint centre = Marker(0, kBand18);
    Hover(centre);
    EXPECT_EQ(G().m_pGrabbed, &Band(0, kBand18));
    EXPECT_EQ(G().HandleIndex(), kBand18);
    EXPECT_EQ(G().m_bOverHandle, 1);
    EXPECT_EQ(Band(0, kBand18).m_bOverMarker, 1);
    EXPECT_EQ(G().cursor().shape(), Qt::SizeAllCursor);

    Hover(QPoint(600, 20));  // empty plot space
    EXPECT_EQ(G().m_pGrabbed, &Band(0, kBand18));
    EXPECT_EQ(G().m_bOverHandle, 0);
    EXPECT_EQ(G().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GraphDragTest, OfOverlappingMarkersTheLowerBandComesFirstThenTheGrabbedOneKeepsIt) {
    // Bands 5 and 6 at 50 and 55 Hz, both at 0 dB, overlap.
    {
        std::lock_guard lock(g_ModelMutex);
        Band(0, 5).SetFrequency(55, 0);
    }
    // Centres are read after the move; the point halfway between them is the overlap probe.
    const QPoint c5 = Marker(0, 4);
    const QPoint c6 = Marker(0, 5);
    const QPoint both((c5.x() + c6.x()) / 2, c5.y());
    {
        std::lock_guard lock(g_ModelMutex);
        const GraphRect r5 = Band(0, 4).MarkerRect();
        const GraphRect r6 = Band(0, 5).MarkerRect();
        // Preconditions: the probe lies inside both marker rectangles, and band 6's centre lies
        // outside band 5's, so hovering that centre can only reach band 6.
        ASSERT_TRUE(both.x() >= r5.left && both.x() < r5.right && both.x() >= r6.left &&
                    both.x() < r6.right);
        ASSERT_FALSE(c6.x() < r5.right);
    }
    Hover(both);
    // With nothing grabbed before, the overlap goes to the lower index.
    EXPECT_EQ(G().m_pGrabbed, &Band(0, 4));
    Hover(QPoint(600, 20));
    Hover(c6);
    EXPECT_EQ(G().m_pGrabbed, &Band(0, 5));
    // Grabbed by its own centre, band index 5 keeps the overlap against index 4.
    Hover(both);
    EXPECT_EQ(G().m_pGrabbed, &Band(0, 5));
    EXPECT_EQ(G().HandleIndex(), 5);
}

// A step whose pointer ran ahead of the marker redraws twice; the graph
// paints once.
TEST_F(GraphDragTest, AStepPaintsTheGraphOnce) {
    // Counts the paint events the graph receives while it is installed.
    PaintCounter counter;
    SetGain(0, kBand18, 230);
    const QPoint from = Marker(0, kBand18);
    Hover(from);
    Press(from);
    Settle();
    // Installed only after the press has settled, so the count covers the drag step alone.
    G().installEventFilter(&counter);
    DragTo(from + QPoint(60, 30));  // far outside the marker
    // 1 here, as for any step that moves the band.
    EXPECT_EQ(G().m_bDragResult, 1);
    Settle();
    G().removeEventFilter(&counter);
    Release(from + QPoint(60, 30));
    EXPECT_EQ(counter.paints, 1);
}

// Dragging the marker 20 right and 10 down sets frequency, gain and fader at once; the expected
// values come from the page's own axis mappings.
TEST_F(GraphDragTest, APeqMarkerDragMovesFrequencyGainAndFader) {
    SetGain(0, kBand18, 230);
    const QPoint from = Marker(0, kBand18);
    const QPoint to = from + QPoint(20, 10);
    Drag(from, {to});
    const int hz = XToFreq(to.x() - kPlotLeft, W());
    // The drag clamps the gain to plus or minus 12 dB, and the code is tenths of a dB above -20,
    // rounded: 3 dB gives (3 + 20) * 10 + 0.5 = 230.5, code 230; -12 dB gives 80 and 12 dB gives
    // 320.
    const double db = std::clamp(YToDb(to.y() - kPlotTop, H()), -12.0, 12.0);
    const int code = static_cast<int>((db + 20.0) * 10.0 + 0.5);
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(Band(0, kBand18).GetFrequency(), hz);
    EXPECT_EQ(Band(0, kBand18).GetGainCode(), code);
    EXPECT_NE(code, 230);
    EXPECT_EQ(page->Bands().Fader(kBand18).GetValue(), code);
    EXPECT_EQ(Band(0, kBand18).IsChanged(), 1);
    EXPECT_EQ(G().m_pGrabbed, &Band(0, kBand18));
}

// With the eq mode set to 1 the marker offers only a vertical drag and the bandwidth handles stop
// answering.
TEST_F(GraphDragTest, InGeqModeOnlyTheGainMovesAndNoHandleAnswers) {
    {
        std::lock_guard lock(g_ModelMutex);
        Out(0).SetEqMode(1);
    }
    SetGain(0, kBand18, 230);
    const QPoint right = RightHandle(0, kBand18);
    Hover(Marker(0, kBand18));
    EXPECT_EQ(G().cursor().shape(), Qt::SizeVerCursor);
    Hover(right);
    EXPECT_EQ(Band(0, kBand18).m_bOverRight, 0);
    EXPECT_NE(G().cursor().shape(), Qt::SizeHorCursor);

    const QPoint from = Marker(0, kBand18);
    // A diagonal drag keeps 1000 Hz; moving the pointer down lowers the gain code below 230.
    Drag(from, {from + QPoint(40, 15)});
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(Band(0, kBand18).GetFrequency(), 1000);
    EXPECT_LT(Band(0, kBand18).GetGainCode(), 230);
}

// From 1000 Hz a low shelf dragged 400 pixels right and a high shelf dragged 400 pixels left both
// end at 2000 Hz.
TEST_F(GraphDragTest, ShelvesStopAt2kHzAndTheirHandlesDragNothing) {
    struct Case {
        int kind;
        int dx;
    };
    for (const Case c : {Case{kKindLowShelf, 400}, Case{kKindHighShelf, -400}}) {
        {
            std::lock_guard lock(g_ModelMutex);
            Band(0, kBand18).SetKind(c.kind);
            Band(0, kBand18).SetFrequency(1000, 0);
        }
        SetGain(0, kBand18, 230);
        const QPoint from = Marker(0, kBand18);
        Drag(from, {from + QPoint(c.dx, 0)});
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(Band(0, kBand18).GetFrequency(), 2000) << c.kind;
    }
    // Where a shelf's invisible handle lies the cursor offers a drag that a
    // press does not start.
    SetGain(0, kBand18, 230);
    // Kept to show that the press and drag on the handle's place leave the bandwidth as it was.
    const int code = BandwidthCode(0, kBand18);
    const QPoint right = RightHandle(0, kBand18);
    Hover(Marker(0, kBand18));
    Hover(right);
    EXPECT_EQ(G().cursor().shape(), Qt::SizeHorCursor);
    Press(right);
    DragTo(right + QPoint(60, 0));
    Release(right + QPoint(60, 0));
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(Band(0, kBand18).GetBandwidthCode(), code);
}

// The right handle goes to x 1500 and the left to x -400, both beyond the widget, then each is
// dragged across the band's centre (to 0 or 1100).
TEST_F(GraphDragTest, BandwidthHandlesStopAtThreeOctavesAndAt005) {
    struct Case {
        bool right;
        int far;   // x far beyond the band's outer side, outside the widget
        int near;  // across the centre
    };
    for (const Case c : {Case{true, 1500, 0}, Case{false, -400, 1100}}) {
        SetGain(0, kBand18, 230);
        const QPoint handle = c.right ? RightHandle(0, kBand18) : LeftHandle(0, kBand18);
        // The pointer starts from empty space, then grabs the band by its marker before its handle
        // is hovered.
        Hover(QPoint(600, 20));
        Hover(Marker(0, kBand18));
        Hover(handle);
        EXPECT_EQ(c.right ? Band(0, kBand18).m_bOverRight : Band(0, kBand18).m_bOverLeft, 1);
        EXPECT_EQ(G().cursor().shape(), Qt::SizeHorCursor);
        Press(handle);
        DragTo(QPoint(c.far, handle.y()));
        {
            std::lock_guard lock(g_ModelMutex);
            // Far beyond its side a handle stops at the largest code, which is 3 octaves.
            EXPECT_EQ(Band(0, kBand18).GetBandwidthCode(), CFilter::kMaxBandwidthCode);
            EXPECT_DOUBLE_EQ(Band(0, kBand18).GetBandwidth(), 3.0);
        }
        DragTo(QPoint(c.near, handle.y()));
        Release(QPoint(c.near, handle.y()));
        std::lock_guard lock(g_ModelMutex);
        // Across the centre the width bottoms out at code 0 while the centre frequency stays at
        // 1000 Hz.
        EXPECT_EQ(Band(0, kBand18).GetBandwidthCode(), 0);
        EXPECT_EQ(Band(0, kBand18).GetFrequency(), 1000);
    }
}

// The handle is drawn 10 pixels outside the band's edge, but the bandwidth
// comes from the pointer's own x.
TEST_F(GraphDragTest, AHandlePressedAtItsCentreWidensTheBandByTenPixelsAtOnce) {
    SetGain(0, kBand18, 230);
    const int before = BandwidthCode(0, kBand18);
    const QPoint handle = RightHandle(0, kBand18);
    Hover(Marker(0, kBand18));
    Hover(handle);
    Press(handle);
    DragTo(handle + QPoint(1, 0));
    // The band is centred at 1000 Hz on a log axis, so its width in octaves is twice the octaves
    // from the centre to the pointer: a pointer at 2000 Hz gives 2 * log2(2) = 2 octaves.
    const double edge = XToFreq(handle.x() + 1 - kPlotLeft, W());
    const int expected = CFilter::BandwidthCodeOf(2.0 * std::log2(edge / 1000.0));
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(Band(0, kBand18).GetBandwidthCode(), expected);
    // Ten pixels of a 352-pixel decade on each side: 0.19 octave at least.
    EXPECT_GE(expected - before, 18);
}

// High-pass at 100 Hz and low-pass at 5000 Hz: the high-pass dragged far right stops at the
// low-pass, and dragged past the left edge stops at 20 Hz with a response of 0 dB at every point.
TEST_F(GraphDragTest, CrossoversAreHeldAtEachOtherAndTheHighPassAtTheLeftEdgeGoesFlat) {
    {
        std::lock_guard lock(g_ModelMutex);
        Hpf(0).SetFrequency(100, 0);
        Lpf(0).SetFrequency(5000, 0);
    }
    // The page reloads the channel so the graph works from the frequencies just set.
    page->RefreshChannel();
    const QPoint hp = Marker(0, CFStatic::kHighPassHandle);
    Hover(hp);
    EXPECT_EQ(G().m_pGrabbed, &Hpf(0));
    EXPECT_EQ(G().HandleIndex(), CFStatic::kHighPassHandle);
    EXPECT_EQ(G().cursor().shape(), Qt::SizeHorCursor);
    Press(hp);
    DragTo(QPoint(W() + 400, hp.y()));
    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(Hpf(0).GetFrequency(), 5000);
    }
    DragTo(QPoint(-100, hp.y()));
    Release(QPoint(-100, hp.y()));
    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(Hpf(0).GetFrequency(), 20);
        for (double db : Hpf(0).GetResponse()) {
            EXPECT_EQ(db, 0.0);
        }
    }

    const QPoint lp = Marker(0, CFStatic::kLowPassHandle);
    // The pointer leaves the high-pass for empty space; the high-pass is then raised to 300 Hz,
    // and the low-pass dragged far left stops there.
    Hover(QPoint(600, 20));
    {
        std::lock_guard lock(g_ModelMutex);
        Hpf(0).SetFrequency(300, 0);
    }
    Drag(lp, {QPoint(-300, lp.y())});
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(Lpf(0).GetFrequency(), 300);
}

// The model holds: a tweeter's high-pass (variant 11) jumps to 20 kHz at the
// right edge past a lower low-pass.
TEST_F(GraphDragTest, ATweetersHighPassPassesTheLowPassOnlyAtTheRightEdge) {
    {
        std::lock_guard lock(g_ModelMutex);
        Hpf(0).SetDragMode(11);
        Hpf(0).SetFrequency(100, 0);
        Lpf(0).SetFrequency(5000, 0);
    }
    page->RefreshChannel();
    const QPoint hp = Marker(0, CFStatic::kHighPassHandle);
    Hover(hp);
    Press(hp);
    // 10 kHz lies above the low-pass, yet the high-pass is held at 5000 Hz; only a pointer past
    // the right edge takes it to 20 kHz.
    DragTo(QPoint(X(10000), hp.y()));
    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(Hpf(0).GetFrequency(), 5000);
    }
    DragTo(QPoint(W() + 300, hp.y()));
    Release(QPoint(W() + 300, hp.y()));
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(Hpf(0).GetFrequency(), 20000);
}

// Unlike a band's marker, a crossover's selection is dropped once the pointer moves 40 pixels off
// it with no button held.
TEST_F(GraphDragTest, LeavingACrossoverMarkerWithoutTheButtonDropsTheSelection) {
    const QPoint lp = Marker(0, CFStatic::kLowPassHandle);
    Hover(lp);
    EXPECT_EQ(G().m_pGrabbed, &Lpf(0));
    Hover(lp + QPoint(-40, 0));
    EXPECT_EQ(G().m_pGrabbed, nullptr);
    EXPECT_EQ(G().m_bOverHandle, 0);
    EXPECT_EQ(G().cursor().shape(), Qt::ArrowCursor);
}

// A first drag raises the high-pass; a second press on the moved marker, with the pointer never
// having left it, drags nothing; after the pointer leaves and returns, a drag moves it again.
TEST_F(GraphDragTest, AReleasedCrossoverDragsAgainOnlyAfterThePointerLeftAndCameBack) {
    {
        std::lock_guard lock(g_ModelMutex);
        Hpf(0).SetFrequency(100, 0);
    }
    page->RefreshChannel();
    QPoint hp = Marker(0, CFStatic::kHighPassHandle);
    Drag(hp, {hp + QPoint(30, 0)});
    int hz = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        hz = Hpf(0).GetFrequency();
    }
    EXPECT_GT(hz, 100);

    // Read again, since the first drag moved the marker.
    hp = Marker(0, CFStatic::kHighPassHandle);
    Hover(hp);
    Press(hp);
    DragTo(hp + QPoint(5, 0));
    Release(hp + QPoint(5, 0));
    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(Hpf(0).GetFrequency(), hz);
    }

    Hover(hp + QPoint(0, -60));  // off it: the selection goes
    Drag(hp, {hp + QPoint(30, 0)});
    std::lock_guard lock(g_ModelMutex);
    EXPECT_GT(Hpf(0).GetFrequency(), hz);
}

// Size-all is chosen on hover; the release far below the handle's place brings back the arrow.
TEST_F(GraphDragTest, TheCursorChosenBeforeThePressStaysWhileTheButtonIsHeld) {
    SetGain(0, kBand18, 230);
    const QPoint from = Marker(0, kBand18);
    Hover(from);
    EXPECT_EQ(G().cursor().shape(), Qt::SizeAllCursor);
    Press(from);
    // The marker follows the pointer onto its own handle's place; the cursor
    // stays, though hovering there would choose another.
    const QPoint handle = RightHandle(0, kBand18);
    DragTo(handle + QPoint(0, 300));
    EXPECT_EQ(G().cursor().shape(), Qt::SizeAllCursor);
    Release(handle + QPoint(0, 300));
    EXPECT_EQ(G().cursor().shape(), Qt::ArrowCursor);
}

// A press and release with no move: the first report tick posts one change report carrying the
// band index, and each tick repeats it while the release flag is set.
TEST_F(GraphDragTest, TimerThreeReportsAClickOnceAndRepeatsUntilTheOwnerClearsTheRelease) {
    TakeReports();
    SetGain(0, kBand18, 230);
    const QPoint at = Marker(0, kBand18);
    Hover(at);
    Press(at);
    Release(at);
    G().OnTimer(CFStatic::kReportTimer);
    ASSERT_EQ(reports.Count(WM_GRAPH_CHANGED), 1u);
    const auto message = reports.Take();
    EXPECT_EQ(message->wParam, kBand18);
    EXPECT_EQ(message->lParam, 0x300);
    G().OnTimer(CFStatic::kReportTimer);
    EXPECT_EQ(reports.Count(WM_GRAPH_CHANGED), 1u);
    reports.TakeAll();
    // Clearing the release flag, as the owner does, stops the repeats.
    G().m_bReleased = 0;
    G().OnTimer(CFStatic::kReportTimer);
    EXPECT_EQ(reports.Count(WM_GRAPH_CHANGED), 0u);

    // A drag reports at the tick after its changes; other timers report nothing.
    Hover(at);
    Press(at);
    DragTo(at + QPoint(10, 10));
    DragTo(at + QPoint(20, 10));
    // A tick of another timer id reports nothing.
    G().OnTimer(CFStatic::kReportTimer + 1);
    EXPECT_EQ(reports.Count(WM_GRAPH_CHANGED), 0u);
    G().OnTimer(CFStatic::kReportTimer);
    // Two ticks after two steps give a single report: the first tick sends it and clears the
    // changed flag, the second finds nothing new.
    G().OnTimer(CFStatic::kReportTimer);
    EXPECT_EQ(reports.Count(WM_GRAPH_CHANGED), 1u);
    EXPECT_EQ(G().m_bChanged, 0);
    Release(at + QPoint(20, 10));
}

// Timer 3 runs only while something waits to be reported: an idle graph
// never wakes the program.
TEST_F(GraphDragTest, TimerThreeRunsOnlyWhileAReportWaits) {
    // Idle, no timer; a drag step starts it; after the release one report is sent and the timer
    // keeps running until the release flag is cleared, when the next tick stops it without another
    // report.
    TakeReports();
    const auto running = [&] { return G().ReportTimerRunning(); };
    EXPECT_FALSE(running());
    const QPoint at = Marker(0, kBand18);
    Hover(at);
    Press(at);
    DragTo(at + QPoint(10, 10));
    EXPECT_TRUE(running());
    Release(at + QPoint(10, 10));
    G().OnTimer(CFStatic::kReportTimer);
    EXPECT_EQ(reports.Count(WM_GRAPH_CHANGED), 1u);
    EXPECT_TRUE(running());  // the release waits for its owner
    G().m_bReleased = 0;
    G().OnTimer(CFStatic::kReportTimer);
    EXPECT_FALSE(running());
    EXPECT_EQ(reports.Count(WM_GRAPH_CHANGED), 1u);
}

// A step the filter engine does not take marks nothing: a pointer held still,
// or pinned beyond the plot's edge, brings no report.
TEST_F(GraphDragTest, AStepThatChangesNothingBringsNoReport) {
    TakeReports();
    SetGain(0, kBand18, 230);
    const QPoint at = Marker(0, kBand18);
    Hover(at);
    Press(at);
    struct Case {
        const char* name;
        QPoint first;
        QPoint second;
    };
    // Each case makes one step that moves the band, then a second that the filter engine rejects:
    // the same point again, or a point further beyond an edge where the value is already pinned.
    // Only the first is reported.
    for (const Case c : {Case{"held still", at + QPoint(3, 2), at + QPoint(3, 2)},
                         Case{"pinned left", QPoint(-300, at.y()), QPoint(-600, at.y())},
                         Case{"pinned above", QPoint(at.x(), -300), QPoint(at.x(), -600)}}) {
        DragTo(c.first);
        EXPECT_EQ(G().m_bDragResult, 1) << c.name;
        G().OnTimer(CFStatic::kReportTimer);
        EXPECT_EQ(reports.Count(WM_GRAPH_CHANGED), 1u) << c.name;
        reports.TakeAll();
        DragTo(c.second);
        EXPECT_EQ(G().m_bDragResult, 0) << c.name;
        G().OnTimer(CFStatic::kReportTimer);
        EXPECT_EQ(reports.Count(WM_GRAPH_CHANGED), 0u) << c.name;
    }
    Release(QPoint(at.x(), -600));
    reports.TakeAll();
}

// A click on empty plot space gives the graph focus; moving focus to a gain edit posts exactly one
// lost-focus report.
TEST_F(GraphDragTest, LosingTheFocusIsTold) {
    TakeReports();
    Press(QPoint(600, 20));
    Release(QPoint(600, 20));
    EXPECT_TRUE(G().hasFocus());
    page->Bands().GainEdit(0).setFocus();
    ASSERT_EQ(reports.Count(WM_GRAPH_KILLFOCUS), 1u);
    reports.TakeAll();
}

// Nothing drags without the left button: neither after a reload dropped the
// selection mid-drag (the release then finds no grabbed filter) nor after a
// box took the release.
TEST_F(GraphDragTest, AHoverAfterALostReleaseDragsNothing) {
    struct Case {
        const char* name;
        bool reloadMidDrag;
        bool released;
    };
    // First case: the page reloads mid drag, then the button is released; second case: the button
    // is never released. Either way, hovers with no button afterwards move nothing.
    for (const Case c : {Case{"reload, release", true, true}, Case{"release lost", false, false}}) {
        SetGain(0, kBand18, 230);
        Hover(QPoint(600, 20));
        const QPoint from = Marker(0, kBand18);
        Hover(from);
        Press(from);
        DragTo(from + QPoint(6, 6));
        if (c.reloadMidDrag) {
            page->RefreshChannel();
        }
        if (c.released) {
            Release(from + QPoint(6, 6));
        }
        // The marker is read where the drag left it.
        const QPoint now = Marker(0, kBand18);
        int hz = 0;
        int code = 0;
        {
            std::lock_guard lock(g_ModelMutex);
            hz = Band(0, kBand18).GetFrequency();
            code = Band(0, kBand18).GetGainCode();
        }
        Hover(now);
        Hover(now + QPoint(4, 4));
        Hover(now + QPoint(-4, 5));
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(Band(0, kBand18).GetFrequency(), hz) << c.name;
        EXPECT_EQ(Band(0, kBand18).GetGainCode(), code) << c.name;
        EXPECT_EQ(Band(0, kBand18).m_bDragMarker, 0) << c.name;
    }
}

// The music graph answers only bands 1..15 under the pointer.
TEST(GraphDragMusicTest, OnlyTheFirstFifteenBandsAnswerThePointer) {
    const KeptGlobals kept;
    std::unique_ptr<CKTV_Data> model = FactoryModel();
    CFStatic graph;
    graph.resize(1107, 208);
    graph.SetGraphData(model.get(), CFStatic::kGraphMusic);
    graph.SelectMusicChannel(0);
    graph.SetDisplayMode(CFStatic::kModeMusic);
    graph.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
    // Sends a button-free move to the centre of music band b's marker, read under the model mutex.
    const auto hover = [&](int b) {
        QPoint at;
        {
            std::lock_guard lock(g_ModelMutex);
            const GraphPoint c = model->GetMusicData(0)->GetEQ().GetBand(b)->MarkerRect().Center();
            at = QPoint(c.x, c.y);
        }
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(graph.mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&graph, &move);
    };
    // Index 14 is the fifteenth band and answers; over index 20 the handle index stays at 14 while
    // the over-handle flag goes to 0.
    hover(14);
    EXPECT_EQ(graph.HandleIndex(), 14);
    EXPECT_EQ(graph.m_bOverHandle, 1);
    hover(20);
    EXPECT_EQ(graph.HandleIndex(), 14);
    EXPECT_EQ(graph.m_bOverHandle, 0);
}

// --- Sweeps ---

using GraphDragSweep = GraphPageTest;

// Every handle kind pressed and then dragged around and far beyond every edge
// of the widget: every value stays in its range and finite, every marker near
// the plot, and nothing is painted outside the plot.
TEST_F(GraphDragSweep, EveryHandleDraggedBeyondEachEdgeStaysInRangeAndPaintsOnlyThePlot) {
    {
        // Crossovers at 100 Hz and 8000 Hz; the widget's image is taken before any drag so the
        // margins can be compared at the end.
        std::lock_guard lock(g_ModelMutex);
        Hpf(0).SetFrequency(100, 0);
        Lpf(0).SetFrequency(8000, 0);
    }
    page->RefreshChannel();
    Settle();
    const QImage before = G().grab().toImage();

    enum class Grip { kMarker, kLeft, kRight };
    // A case names the handle, which part of it is gripped, the band's kind, the eq mode, and a
    // high-pass drag mode, where -1 leaves the mode unchanged.
    struct Case {
        const char* name;
        int handle;
        Grip grip;
        int kind = kKindPeak;
        int geq = 0;
        int dragMode = -1;
    };
    const Case cases[] = {
        {"peak", kBand18, Grip::kMarker},
        {"low shelf", kBand18, Grip::kMarker, kKindLowShelf},
        {"high shelf", kBand18, Grip::kMarker, kKindHighShelf},
        {"graphic band", kBand18, Grip::kMarker, kKindPeak, 1},
        {"left handle", kBand18, Grip::kLeft},
        {"right handle", kBand18, Grip::kRight},
        {"first band", 0, Grip::kMarker},
        {"last band", 30, Grip::kMarker},
        {"high-pass", CFStatic::kHighPassHandle, Grip::kMarker},
        {"tweeter high-pass", CFStatic::kHighPassHandle, Grip::kMarker, kKindPeak, 0, 11},
        {"low-pass", CFStatic::kLowPassHandle, Grip::kMarker},
    };
    const int w = G().width();
    const int h = G().height();
    // The path circles the widget hundreds of pixels out, touches the border pixels just inside
    // and outside, jumps to plus and minus 32000, and ends a third of the way into the widget.
    const std::vector<QPoint> path = {
        {-500, -500},     {w / 2, -400},   {w + 500, -500}, {w + 600, h / 2}, {w + 500, h + 500},
        {w / 2, h + 400}, {-500, h + 500}, {-600, h / 2},   {-1, -1},         {w, h},
        {0, h / 2},       {w - 1, 0},      {-32000, 32000}, {32000, -32000},  {w / 3, h / 3},
    };
    for (const Case& c : cases) {
        // Handle indices below the high-pass handle are bands.
        const bool band = c.handle < CFStatic::kHighPassHandle;
        {
            std::lock_guard lock(g_ModelMutex);
            Out(0).SetEqMode(c.geq);
            if (band) {
                Band(0, c.handle).SetKind(c.kind);
                // Band 18 starts at 1000 Hz and the first and last bands at 500 Hz.
                Band(0, c.handle).SetFrequency(c.handle == kBand18 ? 1000 : 500, 0);
            }
            if (c.dragMode >= 0) {
                Hpf(0).SetDragMode(c.dragMode);
            }
        }
        if (band) {
            // Code 260 is 6 dB by the code rule above: 260 / 10 - 20 = 6.
            SetGain(0, c.handle, 260);
        }
        // Each case starts from the pointer over empty space.
        Hover(QPoint(600, 20));
        const QPoint start = c.grip == Grip::kLeft    ? LeftHandle(0, c.handle)
                             : c.grip == Grip::kRight ? RightHandle(0, c.handle)
                                                      : Marker(0, c.handle);
        // A bandwidth handle is hovered only after its band's marker, as in the handle tests
        // above.
        if (c.grip != Grip::kMarker) {
            Hover(Marker(0, c.handle));
        }
        Hover(start);
        Press(start);
        for (const QPoint p : path) {
            DragTo(p);
            std::lock_guard lock(g_ModelMutex);
            const GraphRect& plot = G().PlotRect();
            // Every filter of output 0's eq is checked after each step, not only the one dragged.
            for (int i = 0; i < Out(0).GetEQ().GetCount(); ++i) {
                const CFilter& f = Filter(0, i);
                const std::string where = std::string(c.name) + " filter " + std::to_string(i) +
                                          " at " + std::to_string(p.x()) + "," +
                                          std::to_string(p.y());
                EXPECT_GE(f.GetFrequency(), kMinFreqHz) << where;
                EXPECT_LE(f.GetFrequency(), kMaxFreqHz) << where;
                EXPECT_TRUE(std::isfinite(f.GetGain())) << where;
                EXPECT_GE(f.GetBandwidthCode(), 0) << where;
                EXPECT_LE(f.GetBandwidthCode(), CFilter::kMaxBandwidthCode) << where;
                for (double db : f.GetResponse()) {
                    ASSERT_TRUE(std::isfinite(db)) << where;
                }
                // A band's marker stays in the plot but for the first
                // bands' 8 pixels; a crossover's stands at its level and
                // overhangs either side by 8 pixels at most.
                const GraphRect m = f.MarkerRect();
                EXPECT_GE(m.left, plot.left - 8) << where;
                EXPECT_LE(m.right, plot.right + 8) << where;
                if (i < COutputDlg::kBands) {
                    EXPECT_GE(m.top, plot.top) << where;
                    EXPECT_LE(m.bottom, plot.bottom) << where;
                }
            }
            // The dragged band's gain code stays within the page's gain code limits.
            if (band) {
                EXPECT_GE(Band(0, c.handle).GetGainCode(), COutputDlg::kMinGainCode) << c.name;
                EXPECT_LE(Band(0, c.handle).GetGainCode(), COutputDlg::kMaxGainCode) << c.name;
            }
            // The combined curve of the output stays finite at every point.
            for (const GraphPointF& pt : Out(0).CurveF()) {
                ASSERT_TRUE(std::isfinite(pt.x) && std::isfinite(pt.y)) << c.name;
            }
        }
        // Released at the path's last point and repainted so the final drawing is in the image
        // taken below.
        Release(path.back());
        G().repaint();
    }

    // The margins are as they were: the plot holds every drawing of a drag.
    const QImage after = G().grab().toImage();
    const GraphRect& p = G().PlotRect();
    const QRect plot(p.left, p.top, p.Width(), p.Height());
    int outside = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            // A pixel counts when it lies outside the plot and differs from the image taken before
            // the sweep.
            if (!plot.contains(x, y) && after.pixel(x, y) != before.pixel(x, y)) {
                ++outside;
            }
        }
    }
    EXPECT_EQ(outside, 0);
}

}  // namespace
