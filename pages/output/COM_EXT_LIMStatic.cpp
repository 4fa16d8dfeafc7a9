/*
 * Renders the limiter panel into an off-screen image, shows that image, and lets the mouse drag
 * the knee handle. SetChannel and UpdateCurve call PlaceCurve, which reads the bound output's
 * threshold under g_ModelMutex and asks LimiterCurveGeometry for the curve points. Redraw then
 * paints the frame and the curve into m_image and repaints at once; paintEvent only copies that
 * image, and only in interactive mode. DrawCurve records the handle's hit box, which
 * mouseMoveEvent tests for hover. A press while hovering starts a drag, and each move calls
 * DragThreshold, which updates the bound controls and the output, then redraws.
 */
#include "pages/output/COM_EXT_LIMStatic.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <mutex>

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/ModelMutex.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "platform/qt/FittedFont.h"
#include "platform/qt/ProgramStyle.h"

namespace {

const QColor kLabelText(200, 200, 200);
const QColor kFrame(0, 180, 0);
const QColor kGrid(21, 100, 21);
const QColor kReference(195, 195, 195);
const QColor kHandle(255, 255, 0);
constexpr qreal kCurveWidth = 2.0;

QPointF ToQt(GraphPointF p) {
    return {p.x, p.y};
}

}  // namespace

CCOM_EXT_LIMStatic::CCOM_EXT_LIMStatic(QWidget* parent)
    : QWidget(parent), m_handCursor(QCursor(Qt::PointingHandCursor)) {
    // Tracking delivers moves with no button held, which the hover test needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void CCOM_EXT_LIMStatic::LayoutPlot() {
    m_geometry.LayoutPlot(width(), height());
}

void CCOM_EXT_LIMStatic::SetMode(int mode) {
    m_nMode = mode;
    // Scales are taken only on entering interactive mode, from the plot as LayoutPlot last set it,
    // so LayoutPlot has to run first.
    if (mode == kInteractive) {
        m_geometry.SetScales();
    }
    update();
}

void CCOM_EXT_LIMStatic::SetChannel(int channel) {
    m_nChannel = channel;
    m_pOutData = m_pModel ? m_pModel->GetOutData(channel) : nullptr;
    // Channels 8 and up keep the previous colour, which is black if none was ever set.
    if (channel >= 0 && channel < kColouredChannels) {
        m_curveColour = g_clrOutput[channel];
    }
    PlaceCurve();
    Redraw();
}

void CCOM_EXT_LIMStatic::UpdateCurve() {
    if (!CanDraw()) {
        return;
    }
    PlaceCurve();
    Redraw();
}

void CCOM_EXT_LIMStatic::BindThresholdControls(CNumSpin* spin, CNumEdit* edit) {
    m_pSpin1 = spin;
    m_pEdit1 = edit;
}

void CCOM_EXT_LIMStatic::BindThresholdControls2(CNumSpin* spin, CNumEdit* edit) {
    m_pSpin2 = spin;
    m_pEdit2 = edit;
}

void CCOM_EXT_LIMStatic::PlaceCurve() {
    if (!m_pOutData) {
        return;
    }
    int threshold = 0;
    {
        // The lock covers only the read; CurveFor works on the copied value.
        std::lock_guard lock(g_ModelMutex);
        threshold = m_pOutData->GetLimitThreshold();
    }
    m_curve = m_geometry.CurveFor(threshold);
}

void CCOM_EXT_LIMStatic::Redraw() {
    // A new image on every redraw, sized to the widget as it is now, so a resize shows at the next
    // Redraw.
    m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(Qt::black);
    {
        QPainter painter(&m_image);
        if (m_geometry.HasScales()) {
            DrawFrame(painter);
        }
        // The frame needs only scales; the curve also needs a bound output, so an unbound panel
        // still shows its grid.
        if (CanDraw()) {
            DrawCurve(painter);
        }
    }
    // repaint rather than update, so the new image is on screen before Redraw returns.
    repaint();
}

// Labels, then the plot's frame over them, then the grid; all in whole
// pixels. A line ends a pixel short of its end point, as the panel was
// always drawn.
void CCOM_EXT_LIMStatic::DrawFrame(QPainter& painter) const {
    painter.setPen(kLabelText);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::black);
    // Each label set narrower where it would run into the next or under the
    // frame, as the other captions are fitted.
    for (const LimiterCurveGeometry::Label& label : m_geometry.Labels()) {
        const QString text = QString::fromLatin1(label.text.data(),
                                                 static_cast<qsizetype>(label.text.size()));
        painter.setFont(FittedFont(g_fontText14, text, label.room));
        painter.drawText(QRect(label.x, label.y, width(), height()), Qt::AlignLeft | Qt::AlignTop,
                         text);
    }
    painter.setBackgroundMode(Qt::TransparentMode);

    const GraphRect& plot = m_geometry.Plot();
    painter.setPen(kFrame);
    painter.setBrush(Qt::black);
    // Qt's outlined drawRect covers one pixel more than the rectangle's size, so each side is
    // reduced by one to stay inside the plot.
    painter.drawRect(QRect(plot.left, plot.top, plot.Width() - 1, plot.Height() - 1));
    painter.setBrush(Qt::NoBrush);

    painter.setPen(kGrid);
    for (int y : m_geometry.GridRows()) {
        painter.drawLine(plot.left, y, plot.right - 2, y);
    }
    for (int x : m_geometry.GridColumns()) {
        painter.drawLine(x, plot.bottom - 1, x, plot.top + 1);
    }
}

// The reference up to the knee, the curve over it and flat beyond the knee,
// then the handle, anti-aliased and kept inside the panel.
void CCOM_EXT_LIMStatic::DrawCurve(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());

    QPen reference(kReference, kCurveWidth, Qt::DashLine);
    painter.setPen(reference);
    painter.drawLine(ToQt(m_geometry.ReferenceStart()), ToQt(m_curve.knee));

    QPainterPath curve(ToQt(m_curve.start));
    curve.lineTo(ToQt(m_curve.knee));
    curve.lineTo(ToQt(m_curve.handle));
    curve.lineTo(ToQt(m_curve.end));
    painter.setPen(QPen(m_curveColour, kCurveWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve);

    // The hit box moves with the handle just drawn; until a curve has been drawn it stays empty
    // and no hover is possible.
    m_handleBox = LimiterCurveGeometry::HandleBox(m_curve.handle);
    const QRectF box(m_handleBox.left, m_handleBox.top, m_handleBox.Width(), m_handleBox.Height());
    painter.setPen(QPen(kHandle, kCurveWidth));
    painter.drawRect(box);
    painter.fillRect(box, kHandle);
    painter.restore();
}

void CCOM_EXT_LIMStatic::DragThreshold(int, int y) {
    // Without a first spin nothing happens, even when the second pair is bound.
    if (!CanDraw() || !m_pSpin1) {
        return;
    }
    // Only the pointer's height counts; x is ignored.
    const int raw = m_geometry.ThresholdAt(y);
    for (CNumSpin* spin : {m_pSpin1, m_pSpin2}) {
        if (spin) {
            spin->SetPos(raw);
        }
    }
    for (CNumEdit* edit : {m_pEdit1, m_pEdit2}) {
        if (edit) {
            edit->SetFocusMark(1);
        }
    }
    // Stored before PlaceCurve, which reads the threshold back from the output to place the curve.
    m_pOutData->SetLimitThreshold(raw);
    PlaceCurve();
    Redraw();
}

void CCOM_EXT_LIMStatic::DragRatio(int, int y) {
    if (!CanDraw()) {
        return;
    }
    // Nothing is redrawn, because the curve depends only on the threshold.
    m_pOutData->SetRatio(m_geometry.RatioAt(m_curve.knee.y, y));
}

void CCOM_EXT_LIMStatic::SetHandCursor(std::optional<QCursor> cursor) {
    m_handCursor = std::move(cursor);
    // Applies the current hover again, so the new cursor shows at once.
    SetHover(m_bHover);
}

void CCOM_EXT_LIMStatic::SetHover(bool hover) {
    m_bHover = hover;
    setCursor(hover && m_handCursor ? *m_handCursor : QCursor(Qt::ArrowCursor));
}

void CCOM_EXT_LIMStatic::paintEvent(QPaintEvent*) {
    // Outside interactive mode, or before the first Redraw, nothing is painted.
    if (m_nMode == kInteractive && !m_image.isNull()) {
        QPainter(this).drawImage(0, 0, m_image);
    }
}

// Every press takes the focus and holds the mouse until the release; only
// a press on the handle starts a drag.
void CCOM_EXT_LIMStatic::mousePressEvent(QMouseEvent* event) {
    if (m_nMode != kInteractive || event->button() != Qt::LeftButton) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // The grab keeps moves and the release arriving even when the pointer leaves the panel.
    grabMouse();
    if (m_bHover) {
        m_bPressed = true;
    }
}

void CCOM_EXT_LIMStatic::mouseReleaseEvent(QMouseEvent* event) {
    if (m_nMode != kInteractive || event->button() != Qt::LeftButton) {
        return;
    }
    releaseMouse();
    // Hover is not recomputed during a press, so a drag begun on the handle still has m_bHover set
    // here and ends.
    if (m_bHover) {
        m_bPressed = false;
    }
}

// A panel that goes away mid-drag lets the mouse go.
void CCOM_EXT_LIMStatic::hideEvent(QHideEvent* event) {
    if (mouseGrabber() == this) {
        releaseMouse();
    }
    m_bPressed = false;
    QWidget::hideEvent(event);
}

void CCOM_EXT_LIMStatic::mouseMoveEvent(QMouseEvent* event) {
    if (m_nMode != kInteractive) {
        return;
    }
    const QPoint at = event->position().toPoint();
    // While pressed, hover stays as it was at the press, so the drag follows the pointer anywhere,
    // even off the handle, until the release.
    if (m_bPressed) {
        if (m_bHover) {
            DragThreshold(at.x(), at.y());
        }
        return;
    }
    SetHover(LimiterCurveGeometry::Contains(m_handleBox, at.x(), at.y()));
}
