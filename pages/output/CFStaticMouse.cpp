// The response graph's pointer: hovering grabs a filter, a press on the
// grabbed filter's marker or bandwidth handle starts a drag, each move with
// the left button held is one drag step of the filter engine, and timer 3
// reports what changed to the owner.
#include <QFocusEvent>
#include <QMouseEvent>

#include <algorithm>
#include <mutex>

#include "image/ModelMutex.h"
#include "image/Tables.h"
#include "model/Channel.h"
#include "model/Filter.h"
#include "model/KTVEQ.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputMessages.h"
#include "platform/core/MessageTarget.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// In the music graph only bands 1..15 answer the pointer.
constexpr int kMusicGrabbable = 15;

// Right and bottom exclusive, as the filter engine gives them.
bool Contains(const GraphRect& r, GraphPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

GraphPoint PointOf(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

bool IsCrossover(const CFilter& f) {
    return f.GetKind() == kKindHighPass || f.GetKind() == kKindLowPass;
}

}  // namespace

void CFStatic::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // A click without a change reports the handle it was made on.
    m_nReportHandle = m_nHandleIndex;
    m_nReportSource = m_nSourceCode;
    if (TracksPointer()) {
        BeginDrag(PointOf(event));
    }
    m_bReleased = 0;
    event->accept();
}

void CFStatic::mouseMoveEvent(QMouseEvent* event) {
    // A release the graph never saw (a box took it) ends the drag here.
    if (!(event->buttons() & Qt::LeftButton)) {
        DropPressedDrag();
    }
    const int deviceMode = m_deviceMode ? m_deviceMode() : 1;
    if (TracksPointer() && (deviceMode == 1 || deviceMode == 2)) {
        TrackPointer(PointOf(event));
    }
    // While a button is held the cursor chosen before the press stays.
    if (event->buttons() == Qt::NoButton) {
        setCursor(ChooseCursor());
    }
    event->accept();
}

void CFStatic::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_bReleased = 1;
    ArmReport();
    if (TracksPointer()) {
        EndDrag();
    }
    DropPressedDrag();
    if (event->buttons() == Qt::NoButton) {
        setCursor(ChooseCursor());
    }
    event->accept();
}

void CFStatic::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (m_pOwner) {
        m_pOwner->PostMessage(WM_GRAPH_KILLFOCUS, 0, 0);
    }
}

void CFStatic::BeginDrag(GraphPoint point) {
    // The owner may have dropped the selection since the pointer came over it.
    if (!m_bOverHandle || !m_pGrabbed) {
        return;
    }
    ModelLock lock(g_ModelMutex);
    CFilter& g = *m_pGrabbed;
    if (g.m_bOverMarker) {
        g.m_bDragMarker = 1;
        g.BeginMarkerDrag(point);
        m_pPressed = &g;
        return;
    }
    // Only a PEQ band's handles drag; a shelf's lie where it shows none.
    if (g.GetKind() != kKindPeak) {
        return;
    }
    if (g.m_bOverLeft) {
        g.m_bDragLeft = 1;
    } else if (g.m_bOverRight) {
        g.m_bDragRight = 1;
    } else {
        return;
    }
    g.BeginHandleDrag(point);
    m_pPressed = &g;
}

void CFStatic::TrackPointer(GraphPoint point) {
    ModelLock lock(g_ModelMutex);
    int over = 0;
    if (CFilter* g = m_pGrabbed) {
        if (IsCrossover(*g)) {
            TrackCrossover(point);
            return;
        }
        // The grabbed filter comes first: its own marker and handles win over
        // markers that overlap them.
        bool scan = false;
        const auto dragBandwidth = [&] {
            m_bDragResult = g->DragBandwidth(point);
            if (m_bDragResult) {
                MarkChanged();
                RedrawGraph(-1);
            }
        };
        const bool inMarker = Contains(g->MarkerRect(), point);
        if (!inMarker && g->m_bDragMarker) {
            // The pointer ran ahead of the marker it holds.
            m_bDragResult = g->DragMarker(point);
            RedrawGraph(-1);
            if (m_bDragResult) {
                MarkChanged();
                RedrawGraph(-1);
            }
        } else if (inMarker) {
            g->m_bOverMarker = 1;
            g->m_bOverLeft = 0;
            g->m_bOverRight = 0;
            if (g->m_bDragMarker) {
                m_bDragResult = g->DragMarker(point);
                if (m_bDragResult) {
                    MarkChanged();
                    RedrawGraph(-1);
                }
            }
            over = 1;
        } else if (g->GetGeqMode()) {
            scan = true;
        } else if (const bool inLeft = Contains(g->LeftHandleRect(), point);
                   !inLeft && g->m_bDragLeft) {
            dragBandwidth();
        } else if (inLeft) {
            g->m_bOverMarker = 0;
            g->m_bOverLeft = 1;
            g->m_bOverRight = 0;
            g->m_bDragRight = 0;
            if (g->m_bDragLeft) {
                dragBandwidth();
            }
            over = 1;
        } else if (const bool inRight = Contains(g->RightHandleRect(), point);
                   !inRight && g->m_bDragRight) {
            dragBandwidth();
        } else if (inRight) {
            g->m_bOverMarker = 0;
            g->m_bOverLeft = 0;
            g->m_bOverRight = 1;
            g->m_bDragLeft = 0;
            if (g->m_bDragRight) {
                dragBandwidth();
            }
            over = 1;
        } else {
            scan = true;
        }
        if (!scan) {
            m_bOverHandle = over;
            return;
        }
    }
    // The first marker under the pointer, in band order, is grabbed; with none
    // the selection stays as it was.
    if (m_pEQ) {
        int count = m_pEQ->GetCount();
        if (m_nMode == kModeMusic) {
            count = std::min(count, kMusicGrabbable);
        }
        for (int i = 0; i < count; ++i) {
            CFilter* f = m_pEQ->GetBand(i);
            if (Contains(f->MarkerRect(), point)) {
                m_pGrabbed = f;
                f->m_bOverMarker = 1;
                over = 1;
                m_nHandleIndex = i;
                RedrawGraph(-1);
                break;
            }
        }
    }
    m_bOverHandle = over;
}

// A crossover is held to the channel's other crossover filter. Leaving its
// marker without a drag drops the selection, unlike a band.
void CFStatic::TrackCrossover(GraphPoint point) {
    CFilter& g = *m_pGrabbed;
    const bool inMarker = Contains(g.MarkerRect(), point);
    if (!inMarker && !g.m_bDragMarker) {
        m_pGrabbed = nullptr;
        m_bOverHandle = 0;
        return;
    }
    if (g.m_bDragMarker) {
        CChannel* channel = ShownChannel();
        const CFilter* other = nullptr;
        if (channel) {
            other = g.GetKind() == kKindHighPass ? channel->GetLPF() : channel->GetHPF();
        }
        const int otherFrequency = other ? other->GetFrequency()
                                         : (g.GetKind() == kKindHighPass ? kMaxFreqHz : kMinFreqHz);
        m_bDragResult = g.DragCrossover(point, otherFrequency);
        if (!inMarker) {
            RedrawGraph(-1);
        }
        if (m_bDragResult) {
            MarkChanged();
            RedrawGraph(-1);
        }
    }
    m_bOverHandle = 1;
}

void CFStatic::EndDrag() {
    if (!m_pGrabbed) {
        return;
    }
    ModelLock lock(g_ModelMutex);
    CFilter& g = *m_pGrabbed;
    if (g.m_bOverMarker) {
        g.m_bOverMarker = g.m_bOverLeft = g.m_bOverRight = 0;
        g.m_bDragMarker = g.m_bDragLeft = g.m_bDragRight = 0;
        m_bOverHandle = 0;
        return;
    }
    if (g.m_bOverLeft) {
        g.m_bDragLeft = 0;
        g.m_bOverLeft = 0;
        m_bOverHandle = 0;
    }
    if (g.m_bOverRight) {
        g.m_bOverRight = 0;
        g.m_bDragRight = 0;
        m_bOverHandle = 0;
    }
}

void CFStatic::DropPressedDrag() {
    if (!m_pPressed) {
        return;
    }
    ModelLock lock(g_ModelMutex);
    m_pPressed->m_bDragMarker = 0;
    m_pPressed->m_bDragLeft = 0;
    m_pPressed->m_bDragRight = 0;
    m_pPressed = nullptr;
}

void CFStatic::MarkChanged() {
    m_bChanged = 1;
    m_nReportHandle = m_nHandleIndex;
    m_nReportSource = m_nSourceCode;
    ArmReport();
}

// Runs only while there is something to report: an idle graph never wakes.
void CFStatic::ArmReport() {
    if (!m_timers.IsRunning(kReportTimer)) {
        m_timers.SetTimer(kReportTimer, kReportMs);
    }
}

Qt::CursorShape CFStatic::ChooseCursor() const {
    if (m_pGrabbed && m_bOverHandle) {
        ModelLock lock(g_ModelMutex);
        const CFilter& g = *m_pGrabbed;
        if (g.m_bOverLeft || g.m_bOverRight || IsCrossover(g)) {
            return m_hCurHorz;
        }
        if (g.GetGeqMode()) {
            return m_hCurVert;
        }
    }
    return m_bOverHandle ? m_hCurMove : Qt::ArrowCursor;
}

void CFStatic::OnTimer(int id) {
    if (id != kReportTimer) {
        return;
    }
    if (!m_pOwner) {
        m_timers.KillTimer(kReportTimer);
        return;
    }
    if (m_bChanged) {
        m_bChanged = 0;
    } else if (!m_bReleased) {
        m_timers.KillTimer(kReportTimer);
        return;
    }
    m_pOwner->PostMessage(WM_GRAPH_CHANGED, m_nReportHandle, m_nReportSource);
}
