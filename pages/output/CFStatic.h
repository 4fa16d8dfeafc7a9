#pragma once

#include <QPolygonF>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>

#include "model/FilterGeometry.h"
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
    // Drops the selection, enables or disables the graph and repaints it;
    // the repaint grabs the handle of the last RedrawGraph again.
    void EnableGraph(bool enable);
    virtual void EnableAndInvalidate(bool enable);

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

protected:
    void paintEvent(QPaintEvent* event) override;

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
    void DrawAllBypass(QPainter& p) const;
    void OnTimer(int id);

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
    std::function<int()> m_deviceMode;
    WindowTimers m_timers;
};
