#pragma once

#include <QPolygonF>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>

#include "model/FilterGeometry.h"
#include "pages/output/OutlinedTextImage.h"
#include "platform/qt/WindowTimers.h"

class CChannel;
class CFilter;
class CKTVEQ;
class CKTV_Data;
class CKTV_OutData;
class CMIC_InData;
class CMusic_InData;
class MessageTarget;
class QPainter;

// The frequency-response graph: one channel of the bound preset as its
// summed response on a logarithmic axis from 20 Hz to 20 kHz over +12..-12 dB,
// every filter's labelled marker, the selected filter's shaded response, its
// bandwidth handles and caption, and in output mode the curves of the other
// outputs ticked in g_bShowCurve behind the shown one.
//
// It draws what the filter engine computed (markers, handles, outlines,
// captions, curves) and computes none of it. RedrawGraph applies a selection
// at once and asks for a repaint; one paint per event-loop turn draws the
// margins and the plot, everything of the plot clipped to it. What a paint
// needs of the model is copied under g_ModelMutex first and drawn without it.
//
// The pointer grabs a filter by hovering over its marker; a press on the
// grabbed filter's marker, or on a PEQ band's bandwidth handle, starts a
// drag, and each move with the left button held is one drag step of the
// filter engine (CFilter::DragMarker, DragBandwidth, DragCrossover) under
// g_ModelMutex. Timer 3 tells the owner (WM_GRAPH_CHANGED) what changed at
// most every 200 ms, and once more after a release.
class CFStatic : public QWidget {
    Q_OBJECT

public:
    // Display modes.
    static constexpr int kModeGrid = 0;
    static constexpr int kModeEffect = 1;
    static constexpr int kModeMic = 2;
    static constexpr int kModeMusic = 3;
    static constexpr int kModeOutput = 4;
    // Kinds of SetGraphData: the channels whose curves it lays out.
    static constexpr int kGraphMusic = 3;
    static constexpr int kGraphOutputs = 4;
    // Source kinds (m_nSource).
    static constexpr int kSourceEffect = 0;
    static constexpr int kSourceMic = 1;
    static constexpr int kSourceMusic = 2;
    static constexpr int kSourceOutput = 3;
    // Handle indexes of an output's or music input's crossovers.
    static constexpr int kHighPassHandle = 31;
    static constexpr int kLowPassHandle = 32;
    // The graph's timer: its owner hears of a drag at this pace.
    static constexpr int kReportTimer = 3;
    static constexpr int kReportMs = 200;

    explicit CFStatic(QWidget* parent = nullptr);

    // Receives the graph's reports; not owned.
    void SetOwner(MessageTarget* owner) { m_pOwner = owner; }
    // g_nDeviceMode as the view keeps it; without a query the mode is 1.
    void SetDeviceModeQuery(std::function<int()> query) { m_deviceMode = std::move(query); }
    // Binds the preset and lays the graph out for the widget's size as it is
    // now (place the widget first): kind 4 lays out the outputs' curves,
    // kind 3 the music inputs'.
    void SetGraphData(CKTV_Data* preset, int kind);
    // Plot rectangle and grid from the widget's size; starts timer 3.
    void LayoutGrid();

    // Show one channel; each clears the selection and redraws.
    void SelectOutputChannel(int i);
    void SelectMusicChannel(int i);
    void SelectMicChannel(int i);
    void SelectEffect();
    // Any value is stored; one outside 0..4 draws no plot.
    void SetDisplayMode(int mode);
    int GetDisplayMode() const { return m_nMode; }

    // -1 keeps the selection; h grabs filter h of the shown band set (0..30
    // the bands, 31 the high-pass, 32 the low-pass); a handle outside the set
    // selects nothing. The plot is repainted at the next turn of the loop.
    void RedrawGraph(int handle);
    // A pointer resting on the graph would grab the filter under it as a
    // page's keys select another: it moves to just below the graph's
    // bottom-left corner. Where the platform cannot place it, it stays.
    void MovePointerOffGraph() const;
    // Drops the selection, enables or disables the graph and repaints it;
    // the repaint grabs the handle of the last RedrawGraph again.
    void EnableGraph(bool enable);
    virtual void EnableAndInvalidate(bool enable);

    // Timer 3's tick: posts WM_GRAPH_CHANGED(handle, source of the last
    // change, or of the last press) to the owner while something changed,
    // or while the owner has not cleared m_bReleased. Other ids do nothing.
    void OnTimer(int id);
    // Timer 3 runs only while a change or a release waits to be reported.
    bool ReportTimerRunning() const { return m_timers.IsRunning(kReportTimer); }

    int SelectHandle() const { return m_nSelectHandle; }
    int HandleIndex() const { return m_nHandleIndex; }
    int Source() const { return m_nSource; }
    int SourceCode() const { return m_nSourceCode; }
    int CurOutput() const { return m_nCurOutput; }
    // The plot in client pixels; right and bottom exclusive.
    const GraphRect& PlotRect() const { return m_rcPlot; }
    int GridX(int i) const { return m_nGridX.at(static_cast<std::size_t>(i)); }

    // The grabbed filter, the selection: shaded, red label, handles, caption.
    // The owner page clears it to drop the selection.
    CFilter* m_pGrabbed = nullptr;
    // Client rectangle, and window rectangle on the screen, at layout.
    QRect m_rcClient;
    QRect m_rcWindow;
    // The left button went up since the last press; the owner clears it.
    int m_bReleased = 0;
    // The pointer is over the grabbed filter's marker or one of its handles.
    int m_bOverHandle = 0;
    // The last drag step's result, and a change not reported yet.
    int m_bDragResult = 0;
    int m_bChanged = 0;

    // The cursors of a hover: a marker, a handle or crossover (left-right), a
    // graphic-EQ band (up-down).
    const Qt::CursorShape m_hCurMove = Qt::SizeAllCursor;
    const Qt::CursorShape m_hCurHorz = Qt::SizeHorCursor;
    const Qt::CursorShape m_hCurVert = Qt::SizeVerCursor;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Qt's implicit grab of the pressed button stands for the capture.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Look;
    struct Snapshot;

    const Look* CurrentLook() const;
    // The plot of the current mode is drawn (mode 4 only in device modes 1
    // and 2).
    bool DrawsPlot() const;
    // The shown channel of the current mode, or nullptr.
    CChannel* ShownChannel() const;
    // Grabs filter m_nSelectHandle where the mode grabs.
    void ApplySelection();
    // The filter whose label is red and whose caption shows.
    CFilter* SelectedFilter() const;
    Snapshot TakeSnapshot(const Look& look);
    void DrawAxes(QPainter& p) const;
    void DrawPlot(QPainter& p, const Look& look, const Snapshot& s) const;
    struct AllBypassText {
        QPointF origin;  // of the baseline, in plot pixels
        QString text;
    };
    void DrawAllBypass(QPainter& p) const;
    void DrawAllBypassAhead();
    static QFont AllBypassFont();
    AllBypassText AllBypass() const;

    // The pointer: display modes 1..4 track it.
    bool TracksPointer() const { return m_nMode >= kModeEffect && m_nMode <= kModeOutput; }
    void BeginDrag(GraphPoint point);
    // One hover or drag step; the crossover step for a grabbed high-pass or
    // low-pass.
    void TrackPointer(GraphPoint point);
    void TrackCrossover(GraphPoint point);
    void EndDrag();
    // Nothing drags without the left button: the filter the press began on
    // forgets its drag.
    void DropPressedDrag();
    // A drag step changed the grabbed filter.
    void MarkChanged();
    // Starts timer 3 unless it runs; its tick stops it once nothing is left
    // to report.
    void ArmReport();
    // The cursor the pointer's state chooses (WM_SETCURSOR's rules).
    Qt::CursorShape ChooseCursor() const;

    MessageTarget* m_pOwner = nullptr;  // not owned
    CKTV_Data* m_pData = nullptr;       // not owned
    CMIC_InData* m_pMic = nullptr;
    CMusic_InData* m_pMusic = nullptr;
    CKTV_OutData* m_pOut = nullptr;
    CKTVEQ* m_pEQ = nullptr;  // band set of the shown channel
    std::array<int, 28> m_nGridX{};
    GraphRect m_rcPlot;
    int m_nHandleIndex = 0;
    int m_nSelectHandle = -1;
    int m_nMode = kModeGrid;
    int m_nSource = kSourceEffect;
    int m_nSourceCode = 0;
    int m_nCurOutput = 0;
    int m_nAxisTop = 20000;
    // The filter a press began a drag on, until the release.
    CFilter* m_pPressed = nullptr;
    // What the next report names: the handle and channel of the last change
    // (or press), which a reload of another output does not rename.
    int m_nReportHandle = 0;
    int m_nReportSource = 0;
    std::function<int()> m_deviceMode;
    WindowTimers m_timers;
    // "All Bypass" as last drawn; a paint only composites it.
    mutable OutlinedTextImage m_allBypass;
};
