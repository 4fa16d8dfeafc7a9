/*
 * Paints an EQ response graph: level and frequency axes, a grid, the shown channel's curve, band
 * labels, and the selected band's shaded outline, handles and caption, with an "All Bypass"
 * overlay. SetGraphData takes a preset and lays out the grid and the preset's curves. A Select
 * call then picks the channel and its EQ, clears the grab and repaints. Each paint draws the axes
 * and applies the pending selection. It then copies what it needs from the model into a Snapshot
 * under g_ModelMutex, and draws that Snapshot once the lock is gone. The display mode picks a
 * Look, which decides which of these parts appear.
 */
#include "pages/output/CFStatic.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <mutex>
#include <vector>

#include "image/ModelMutex.h"
#include "image/Tables.h"
#include "model/Effect_Data.h"
#include "model/KTV_Data.h"
#include "model/MIC_InData.h"
#include "model/ModelGlobals.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

const QColor kMargin(44, 44, 44);
const QColor kMarginText(100, 100, 100);
const QColor kGridLine(100, 100, 100);
const QColor kShade(68, 86, 98);
const QColor kSelectedText(255, 0, 0);
const QColor kBypassStroke(94, 104, 116, 32);
const QColor kBypassFill(155, 155, 155);

// Plot margins inside the client area.
constexpr int kMarginRight = 10;
constexpr int kMarginBottom = 20;

// The frequencies of the vertical grid lines: 20..100, 200..1000, 2000..10000.
int GridFrequency(int i) {
    // There are nine values per decade for i from 0 to 26. For example, i 9 gives (9 - 7) * 100 =
    // 200, i 18 gives (18 - 16) * 1000 = 2000, and i 26 gives 10000. LayoutGrid asks for exactly
    // these 27.
    if (i <= 8) {
        return (i + 2) * 10;
    }
    return i <= 17 ? (i - 7) * 100 : (i - 16) * 1000;
}

struct AxisLabel {
    const char* text;
    int hz;
    int shift;  // left of the frequency's x
};
// Each label is drawn at its frequency's x minus shift, so wider texts move further left to stay
// near their line. DrawAxes places "20" on its own at x 30.
constexpr AxisLabel kFrequencyLabels[] = {
    {"30", 30, 8},      {"40", 40, 8},      {"50", 50, 8},    {"70", 70, 8},    {"100", 100, 10},
    {"200", 200, 10},   {"300", 300, 10},   {"500", 500, 10}, {"700", 700, 10}, {"1K", 1000, 8},
    {"2K", 2000, 8},    {"3K", 3000, 8},    {"4K", 4000, 8},  {"5K", 5000, 8},  {"7K", 7000, 8},
    {"10K", 10000, 10}, {"20K", 20000, 15},
};
// These are the seven inner levels, one per eighth of the plot height, between "+12" at the top
// and "-12" at the bottom.
constexpr const char* kLevelLabels[] = {"+9", "+6", "+3", "0dB", "-3", "-6", "-9"};

QRect ToQRect(const GraphRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// A GDI rectangle outline: the right and bottom edges are exclusive.
void Frame(QPainter& p, const QRect& r, const QColor& colour) {
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

QPolygonF CurvePoints(const std::array<GraphPointF, kFreqSteps>& points) {
    QPolygonF out;
    out.reserve(kFreqSteps);
    for (const GraphPointF& pt : points) {
        out.append(QPointF(pt.x, pt.y));
    }
    return out;
}

// The 241 points as 80 cubic segments, every third point on the curve.
QPainterPath Beziers(const QPolygonF& points) {
    QPainterPath path;
    if (points.isEmpty()) {
        return path;
    }
    path.moveTo(points[0]);
    // With 241 points, k runs 0, 3, ..., 237; the last segment ends on point 240. Points k + 1 and
    // k + 2 act only as control points. Points after the last multiple of three are not reached.
    for (qsizetype k = 0; k + 3 < points.size(); k += 3) {
        path.cubicTo(points[k + 1], points[k + 2], points[k + 3]);
    }
    return path;
}

// Alpha is taken from the top byte, then red, green and blue. For example, 0x80FF0000 gives
// opaque-half red (alpha 128).
QColor FromArgb(std::uint32_t argb) {
    return QColor(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                  static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24));
}

QFont LabelFont() {
    return ArialFont(12, 700);
}

}  // namespace

// What a display mode draws differently.
struct CFStatic::Look {
    // The plot area's fill; frame is its 1-pixel outline.
    QColor plot;
    QColor frame;
    int rowDivisor;    // horizontal lines at plot height / divisor x i, i = 1..8
    bool grabs;        // RedrawGraph(h) makes filter h the grabbed one
    bool channel;      // shading, curve, labels, handles and caption
    bool plainLabels;  // labels and caption white, handles in the channel's colour
    bool beziers;      // the curve as Bezier segments, no other outputs
};

// What one paint draws of the model, copied under the model mutex.
struct CFStatic::Snapshot {
    struct Label {
        QRect marker;
        QString text;
        int align = Qt::AlignHCenter;
        bool selected = false;
    };
    std::vector<Label> labels;  // drawn in this order: the last filter first
    bool shade = false;
    // The selected band's outline polygon, filled in kShade when shade is set.
    QPolygon outline;
    bool handles = false;
    QRect leftHandle;
    QRect rightHandle;
    bool caption = false;
    QRect captionRect;
    QString captionText;
    // The curves of the other outputs that are flagged for showing, drawn beneath the current
    // curve.
    std::vector<QPolygonF> others;
    QPolygonF curve;
    QColor curveColour;
    bool allBypass = false;
};

CFStatic::CFStatic(QWidget* parent)
    : QWidget(parent),
      m_timers([this](int id) { OnTimer(id); }),
      m_allBypass(kBypassStroke, kBypassFill) {
    // DrawAxes fills the whole widget on each paint, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hovering grabs; a press takes the focus.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

// The grid is laid out even without a preset, so the axes still place correctly. Curves are laid
// out in the new plot rectangle only for the music and outputs kinds. The All Bypass text is then
// prepared ahead of the first paint.
void CFStatic::SetGraphData(CKTV_Data* preset, int kind) {
    m_pData = preset;
    LayoutGrid();
    if (!m_pData) {
        return;
    }
    if (kind == kGraphMusic) {
        m_pData->LayoutMusicCurves(m_rcPlot);
    } else if (kind == kGraphOutputs) {
        m_pData->LayoutOutputCurves(m_rcPlot);
    }
    DrawAllBypassAhead();
}

void CFStatic::LayoutGrid() {
    m_rcWindow = QRect(mapToGlobal(QPoint(0, 0)), size());
    m_rcClient = rect();
    // The plot runs from the fixed left and top offsets to 10 pixels short of the client's right
    // edge and 20 short of its bottom. For example, a 600x300 client gives right 590 and bottom
    // 280.
    m_rcPlot = {kPlotLeft, kPlotTop, m_rcClient.width() - kMarginRight,
                m_rcClient.height() - kMarginBottom};
    for (int i = 0; i < 27; ++i) {
        // FreqToX maps into the plot's width; adding kPlotLeft turns that into a client x.
        m_nGridX[static_cast<std::size_t>(i)] =
            FreqToX(GridFrequency(i), m_rcPlot.Width()) + kPlotLeft;
    }
}

void CFStatic::SelectOutputChannel(int i) {
    // With no preset or no such output, the graph keeps its previous channel untouched.
    CKTV_OutData* out = m_pData ? m_pData->GetOutData(i) : nullptr;
    if (!out) {
        return;
    }
    m_pOut = out;
    m_pEQ = &out->GetEQ();
    // The grab pointed into the previous EQ, so it is dropped. RedrawGraph(-1) also clears the
    // selected band.
    m_pGrabbed = nullptr;
    m_nSource = kSourceOutput;
    m_nMode = kModeOutput;
    m_nSourceCode = 0x300 + i;
    // This output's own curve is the one left out of the other outputs' curves in TakeSnapshot.
    m_nCurOutput = i;
    RedrawGraph(-1);
}

void CFStatic::SelectMusicChannel(int i) {
    CMusic_InData* music = m_pData ? m_pData->GetMusicData(i) : nullptr;
    if (!music) {
        return;
    }
    m_pMusic = music;
    m_pEQ = &music->GetEQ();
    m_nSource = kSourceMusic;
    m_pGrabbed = nullptr;
    m_nMode = kModeMusic;
    m_nSourceCode = i;
    RedrawGraph(-1);
}

void CFStatic::SelectMicChannel(int i) {
    CMIC_InData* mic = m_pData ? m_pData->GetMicData(i) : nullptr;
    if (!mic) {
        return;
    }
    m_pMic = mic;
    m_pEQ = &mic->GetEQ();
    m_nSource = kSourceMic;
    m_pGrabbed = nullptr;
    m_nMode = kModeMic;
    m_nSourceCode = 0x100 + i;
    RedrawGraph(-1);
}

void CFStatic::SelectEffect() {
    if (!m_pData) {
        return;
    }
    // The effect's channel is not cached. ShownChannel fetches it from the preset each time.
    m_pEQ = &m_pData->GetEffectData()->GetEQ();
    m_nSource = kSourceEffect;
    m_pGrabbed = nullptr;
    m_nMode = kModeEffect;
    m_nSourceCode = 0;
    RedrawGraph(-1);
}

void CFStatic::SetDisplayMode(int mode) {
    // A mode outside the Look table leaves CurrentLook null, so paints draw only the axes.
    m_nMode = mode;
    RedrawGraph(-1);
}

void CFStatic::RedrawGraph(int handle) {
    // A handle of -1, or one outside the EQ's band count, selects no band.
    const bool inSet = m_pEQ && handle >= 0 && handle < m_pEQ->GetCount();
    m_nSelectHandle = inSet ? handle : -1;
    // After this, label alignment treats every band below kMaxFreqHz as centred.
    m_nAxisTop = kMaxFreqHz;
    ApplySelection();
    update();
}

void CFStatic::MovePointerOffGraph() const {
    const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
    // The pointer moves only when it is over the widget. It goes to the row just below the
    // widget's bottom-left corner, so hovering stops acting on the graph.
    if (onScreen.contains(QCursor::pos())) {
        QCursor::setPos(mapToGlobal(QPoint(0, height())));
    }
}

void CFStatic::EnableGraph(bool enable) {
    // The grab is dropped first. ApplySelection then takes it back from the selected band if the
    // look grabs.
    m_pGrabbed = nullptr;
    EnableAndInvalidate(enable);
    ApplySelection();
    update();
}

void CFStatic::EnableAndInvalidate(bool enable) {
    update(m_rcClient);
    setEnabled(enable);
}

const CFStatic::Look* CFStatic::CurrentLook() const {
    // The table is indexed by mode. Row 0 draws only the plot and frame. Rows 1 and 2 draw plain
    // labels and Bezier curves. Row 3 grabs and draws Beziers. Row 4 grabs, draws a polyline and
    // fills the plot with the margin colour.
    static const Look kLooks[] = {
        {Qt::black, Qt::white, 12, false, false, false, false},
        {Qt::black, QColor(0, 180, 0), 12, false, true, true, true},
        {Qt::black, QColor(0, 180, 0), 12, false, true, true, true},
        {Qt::black, QColor(149, 149, 149), 8, true, true, false, true},
        {kMargin, QColor(149, 149, 149), 8, true, true, false, false},
    };
    const bool known = m_nMode >= 0 && m_nMode < static_cast<int>(std::size(kLooks));
    return known ? &kLooks[m_nMode] : nullptr;
}

bool CFStatic::DrawsPlot() const {
    if (!CurrentLook()) {
        return false;
    }
    if (m_nMode != kModeOutput) {
        return true;
    }
    // An absent device-mode query counts as mode 1. A query answering 3, for example, hides the
    // output plot and leaves only the axes.
    const int deviceMode = m_deviceMode ? m_deviceMode() : 1;
    return deviceMode == 1 || deviceMode == 2;
}

CChannel* CFStatic::ShownChannel() const {
    switch (m_nMode) {
        case kModeEffect:
            // The music, mic and output pointers stay null until their Select call succeeds, so a
            // mode set beforehand shows no channel.
            return m_pData ? m_pData->GetEffectData() : nullptr;
        case kModeMic:
            return m_pMic;
        case kModeMusic:
            return m_pMusic;
        case kModeOutput:
            return m_pOut;
        default:
            return nullptr;
    }
}

void CFStatic::ApplySelection() {
    const Look* look = CurrentLook();
    // Without a selected band this changes nothing, so a grab made by hovering stays.
    if (!look || !look->grabs || !m_pEQ || !DrawsPlot() || m_nSelectHandle < 0) {
        return;
    }
    m_pGrabbed = m_pEQ->GetBand(m_nSelectHandle);
    m_nHandleIndex = m_nSelectHandle;
}

CFilter* CFStatic::SelectedFilter() const {
    // An explicit selection wins over the grabbed band.
    if (m_pEQ && m_nSelectHandle >= 0) {
        return m_pEQ->GetBand(m_nSelectHandle);
    }
    return m_pGrabbed;
}

void CFStatic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The axes are drawn even when the plot is not. Applying the selection here makes the grab
    // follow the mode and device mode current at paint time.
    DrawAxes(p);
    ApplySelection();
    const Look* look = CurrentLook();
    if (!look || !DrawsPlot()) {
        return;
    }
    const Snapshot s = TakeSnapshot(*look);
    DrawPlot(p, *look, s);
}

CFStatic::Snapshot CFStatic::TakeSnapshot(const Look& look) {
    Snapshot s;
    CChannel* channel = ShownChannel();
    // Looks without channel parts get an empty snapshot, so only the plot, frame and grid are
    // drawn.
    if (!look.channel || !channel || !m_pEQ) {
        return s;
    }
    CFilter* selected = SelectedFilter();
    // In device mode 1 (also without a query) a music input shows the labels
    // of bands 1..15 only, the bands its page shows.
    int labelled = m_pEQ->GetCount();
    // The device-mode query and the selected filter are read before the lock is taken. The lock
    // lasts until the return.
    const int deviceMode = m_deviceMode ? m_deviceMode() : 1;
    if (m_nMode == kModeMusic && deviceMode == 1) {
        labelled = std::min(labelled, 15);
    }
    ModelLock lock(g_ModelMutex);
    if (selected) {
        for (const GraphPoint& pt : selected->Outline()) {
            s.outline.append(QPoint(pt.x, pt.y));
        }
        s.shade = true;
    }
    if (m_nMode == kModeOutput) {
        for (int i = 0; i < static_cast<int>(g_bShowCurve.size()); ++i) {
            CKTV_OutData* other = m_pData->GetOutData(i);
            // Each output except the current one, if it exists and its show flag is set, has its
            // curve recomputed and copied.
            if (i != m_nCurOutput && other && g_bShowCurve[static_cast<std::size_t>(i)].load()) {
                other->UpdateCurve();
                s.others.push_back(CurvePoints(other->CurveF()));
            }
        }
    }
    channel->UpdateCurve();
    s.curve = CurvePoints(channel->CurveF());
    // Plain-label looks use the channel's own ARGB colour; the others use the global current-curve
    // colour.
    s.curveColour = look.plainLabels ? FromArgb(channel->GetCurveArgb()) : g_clrCurrentCurve;
    // Only outputs and music inputs check for All Bypass; mic and effect channels never show it.
    if (m_nMode == kModeOutput) {
        s.allBypass = m_pOut->UpdateAllBypassed() != 0;
    } else if (m_nMode == kModeMusic) {
        s.allBypass = m_pMusic->UpdateAllBypassed() != 0;
    }
    // Going from the last band to the first draws band 1's label last, so it ends on top where
    // markers overlap.
    for (int i = labelled - 1; i >= 0; --i) {
        const CFilter* f = m_pEQ->GetBand(i);
        Snapshot::Label label;
        label.marker = ToQRect(f->MarkerRect());
        switch (f->GetKind()) {
            case kKindHighPass:
                label.text = QStringLiteral("H");
                break;
            case kKindLowPass:
                label.text = QStringLiteral("L");
                break;
            default:
                // Band index 4, for example, shows "5".
                label.text = QString::number(i + 1);
                break;
        }
        // A marker touching the plot's right edge is aligned left. A band at or below kMinFreqHz
        // is aligned right. Below m_nAxisTop it is centred, and otherwise it is aligned left.
        if (f->MarkerRect().right == m_rcPlot.right) {
            label.align = Qt::AlignLeft;
        } else if (f->GetFrequency() <= kMinFreqHz) {
            label.align = Qt::AlignRight;
        } else if (f->GetFrequency() < m_nAxisTop) {
            label.align = Qt::AlignHCenter;
        } else {
            label.align = Qt::AlignLeft;
        }
        // Only looks without plain labels draw the selected label in red.
        label.selected = !look.plainLabels && f == selected;
        s.labels.push_back(label);
    }
    // Plain-label looks put handles on the selected band, and grabbing looks on the grabbed one.
    // Handles appear only for peak bands, and in grabbing looks only outside GEQ mode.
    const CFilter* handles = look.plainLabels ? selected : m_pGrabbed;
    if (handles && handles->GetKind() == kKindPeak &&
        (look.plainLabels || !handles->GetGeqMode())) {
        s.handles = true;
        s.leftHandle = ToQRect(handles->LeftHandleRect());
        s.rightHandle = ToQRect(handles->RightHandleRect());
    }
    if (selected) {
        // Building the caption keeps it in the filter.
        s.captionText = QString::fromStdString(selected->BuildCaption());
        s.captionRect = ToQRect(selected->CaptionRect());
        s.caption = true;
    }
    return s;
}

void CFStatic::DrawAxes(QPainter& p) const {
    // The whole widget gets the margin colour; DrawPlot later paints the plot over its share.
    p.fillRect(rect(), kMargin);
    p.setPen(kMarginText);
    p.setFont(ArialFont(12));
    const QFontMetrics metrics(p.font());
    // TextOut places the top-left corner of the text.
    const auto textAt = [&](int x, int y, const char* text) {
        // Adding the ascent turns a top-left position into the baseline that drawText expects.
        p.drawText(x, y + metrics.ascent(), QString::fromLatin1(text));
    };
    const int h = m_rcPlot.Height();
    const int w = m_rcPlot.Width();
    // With a plot height of 280, the step is 35, so "+9" is placed at y 38 and "-9" at y 248.
    const int step = h / 8;
    textAt(6, m_rcClient.top() + 5, "+12");
    for (int i = 0; i < 7; ++i) {
        textAt(6, (i + 1) * step + 3, kLevelLabels[i]);
    }
    textAt(6, h, "-12");
    const int bottom = m_rcPlot.bottom;
    textAt(30, bottom, "20");
    for (const AxisLabel& label : kFrequencyLabels) {
        textAt(FreqToX(label.hz, w) + kPlotLeft - label.shift, bottom, label.text);
    }
}

void CFStatic::DrawPlot(QPainter& p, const Look& look, const Snapshot& s) const {
    const QRect plot = ToQRect(m_rcPlot);
    // Clipped to the plot. Later parts paint over earlier ones, in this order: fill, frame, shade,
    // grid, curves, overlay, labels, handles, caption.
    p.save();
    p.setClipRect(plot);
    p.fillRect(plot, look.plot);
    Frame(p, plot, look.frame);
    if (s.shade) {
        p.setPen(QPen(kShade, 1));
        p.setBrush(kShade);
        p.drawPolygon(s.outline);
    }
    p.setPen(QPen(kGridLine, 1));
    for (int i = 1; i <= 26; ++i) {
        const int x = m_nGridX[static_cast<std::size_t>(i)];
        p.drawLine(x, m_rcPlot.top, x, m_rcPlot.bottom - 1);
    }
    for (int i = 1; i <= 8; ++i) {
        // The division is done in floating point and then truncated. With divisor 12 and height
        // 240, lines fall every 20 px from top + 20 to top + 160. With divisor 8, the eighth line
        // falls on the bottom edge, outside the clip.
        const int y = m_rcPlot.top + static_cast<int>(m_rcPlot.Height() /
                                                      static_cast<double>(look.rowDivisor) * i);
        p.drawLine(m_rcPlot.left, y, m_rcPlot.right - 1, y);
    }
    if (look.channel) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        for (const QPolygonF& other : s.others) {
            // The other curves are drawn 3 px wide in the outline colour. The current curve
            // follows at 2 px, so it stays on top.
            p.setPen(QPen(g_clrCurveOutline, 3.0));
            p.drawPolyline(other);
        }
        p.setPen(QPen(s.curveColour, 2.0));
        if (look.beziers) {
            p.drawPath(Beziers(s.curve));
        } else {
            p.drawPolyline(s.curve);
        }
        if (s.allBypass) {
            DrawAllBypass(p);
        }
        p.restore();
    }
    p.setFont(LabelFont());
    for (const Snapshot::Label& label : s.labels) {
        p.setPen(label.selected ? kSelectedText : QColor(Qt::white));
        p.drawText(label.marker, label.align | Qt::AlignTop, label.text);
    }
    if (s.handles) {
        p.setPen(QPen(look.plainLabels ? s.curveColour : kSelectedText, 1));
        p.setBrush(kShade);
        // Shrunk by one, as in Frame, so each outline keeps to its handle rectangle.
        p.drawRect(s.leftHandle.adjusted(0, 0, -1, -1));
        p.drawRect(s.rightHandle.adjusted(0, 0, -1, -1));
    }
    if (s.caption) {
        p.setFont(ArialFont(13));
        p.setPen(look.plainLabels ? QColor(Qt::white) : kSelectedText);
        p.drawText(s.captionRect, Qt::AlignHCenter | Qt::AlignTop, s.captionText);
    }
    p.restore();
}

// "All Bypass" (Chinese "直通") as an outlined text: its centre at half the
// plot width, its top at a third of the plot height, in client pixels.
void CFStatic::DrawAllBypass(QPainter& p) const {
    const AllBypassText t = AllBypass();
    m_allBypass.Draw(p, t.origin, &AllBypassFont, t.text);
}

// The first paint of a plot showing "All Bypass" finds it drawn: its image
// is drawn on a thread of its own while the window is being made.
void CFStatic::DrawAllBypassAhead() {
    // Before layout the plot is empty and there is no place to draw the text, so nothing is
    // prepared.
    if (m_rcPlot.Width() <= 0 || m_rcPlot.Height() <= 0) {
        return;
    }
    const AllBypassText t = AllBypass();
    m_allBypass.DrawAhead(t.origin, &AllBypassFont, t.text, devicePixelRatioF());
}

QFont CFStatic::AllBypassFont() {
    QFont font = ArialFont(48);
    // The pixel size overrides the point size from ArialFont, so the text height does not follow
    // the screen's DPI.
    font.setPixelSize(48);
    return font;
}

CFStatic::AllBypassText CFStatic::AllBypass() const {
    static constexpr TextPair kAllBypass{"All Bypass", "直通"};
    const QString text =
        QString::fromUtf8(Tr(kAllBypass).data(), static_cast<qsizetype>(Tr(kAllBypass).size()));
    const QFontMetricsF metrics(AllBypassFont());
    // The text's horizontal centre is half the plot width. For example, a width of 580 and an
    // advance of 200 give x 190. The y value is a baseline, one ascent below the third of the
    // height.
    const qreal x = m_rcPlot.Width() / 2 - metrics.horizontalAdvance(text) / 2;
    const qreal y = m_rcPlot.Height() / 3 + metrics.ascent();
    return {QPointF(x, y), text};
}
