#pragma once

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QWidget>

#include <optional>

#include "pages/output/LimiterCurveGeometry.h"

class CKTV_Data;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;

// The limiter panel of one output: a black plot with a dB grid from -30 to
// +12 dB on both axes, the output's transfer curve in its colour over a grey
// dashed reference, and a small yellow handle at the knee that the mouse
// drags to set the output's limiter threshold (LimiterCurveGeometry does the
// arithmetic).
//
// The owner lays it out (LayoutPlot), makes it interactive (SetMode(3)),
// gives it the model and the output, and calls UpdateCurve after every edit
// of that output's dynamics. Redraw renders into the panel's own image at
// once in any mode; the panel shows that image in mode 3 only, so before
// SetMode(3) nothing of it is seen. A threshold drag moves the threshold
// controls the owner bound and stores the threshold; without them it
// changes nothing. The panel sends nothing to its owner. GUI thread.
class CCOM_EXT_LIMStatic : public QWidget {
    Q_OBJECT

public:
    // The mode in which the panel paints and follows the mouse.
    static constexpr int kInteractive = 3;
    // The outputs whose curve takes the output's colour; others keep the
    // colour they had.
    static constexpr int kColouredChannels = 8;

    explicit CCOM_EXT_LIMStatic(QWidget* parent = nullptr);

    // Plot and reference from the panel's size.
    void LayoutPlot();
    // Mode 3 also takes the scales from the plot as laid out.
    void SetMode(int mode);
    int Mode() const { return m_nMode; }
    // Not owned.
    void SetOutputArray(CKTV_Data* model) { m_pModel = model; }
    // Binds output channel (0..11; any other binds none), takes its colour
    // (channels 0..7), places the curve at its threshold and redraws.
    void SetChannel(int channel);
    int Channel() const { return m_nChannel; }
    CKTV_OutData* Output() const { return m_pOutData; }
    // The bound output's threshold again; redrawn. Nothing without scales or
    // a bound output.
    void UpdateCurve();
    // The controls that follow a threshold drag (not owned; null unbinds).
    void BindThresholdControls(CNumSpin* spin, CNumEdit* edit);
    void BindThresholdControls2(CNumSpin* spin, CNumEdit* edit);
    // Renders the whole panel into its image and repaints at once.
    void Redraw();
    // The threshold of pointer height y: both bound pairs show it (the
    // edits their focus mark), the output stores it (marking its limiter
    // group when it changed), the curve follows. Nothing without scales, a
    // bound output or a first threshold spin.
    void DragThreshold(int x, int y);
    // The ratio of pointer height y against the knee goes to the output
    // (which keeps no ratio). No mouse action leads here.
    void DragRatio(int x, int y);

    // The hand shown over the handle; none shows the arrow there too.
    void SetHandCursor(std::optional<QCursor> cursor);

    const LimiterCurveGeometry& Geometry() const { return m_geometry; }
    const LimiterCurveGeometry::Curve& CurvePoints() const { return m_curve; }
    const GraphRect& HandleBox() const { return m_handleBox; }
    QColor CurveColour() const { return m_curveColour; }
    // The panel as last rendered.
    const QImage& Image() const { return m_image; }
    bool IsHover() const { return m_bHover; }
    bool IsPressed() const { return m_bPressed; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool CanDraw() const { return m_geometry.HasScales() && m_pOutData != nullptr; }
    // The curve at the bound output's threshold, read under the model mutex.
    void PlaceCurve();
    void DrawFrame(QPainter& painter) const;
    void DrawCurve(QPainter& painter);
    void SetHover(bool hover);

    CKTV_Data* m_pModel = nullptr;       // not owned
    CKTV_OutData* m_pOutData = nullptr;  // not owned
    int m_nChannel = -1;
    int m_nMode = 0;
    LimiterCurveGeometry m_geometry;
    LimiterCurveGeometry::Curve m_curve{};
    // The handle's hit box as last drawn; empty until then.
    GraphRect m_handleBox{};
    QColor m_curveColour{Qt::black};
    std::optional<QCursor> m_handCursor;
    bool m_bHover = false;
    bool m_bPressed = false;
    // Not owned: the controls of the owner that follow a threshold drag.
    CNumSpin* m_pSpin1 = nullptr;
    CNumEdit* m_pEdit1 = nullptr;
    CNumSpin* m_pSpin2 = nullptr;
    CNumEdit* m_pEdit2 = nullptr;
    QImage m_image;
};
