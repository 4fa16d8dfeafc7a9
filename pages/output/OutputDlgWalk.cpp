// The output page's keyboard walk: Tab and Enter move the focus through the
// band edits in one ring (PEQ: every frequency, every Q, every gain; GEQ:
// every gain), then the crossover frequencies, selecting the band or filter
// of each stop on the graph. The hidden level and delay edits are stops of
// the ring no one can focus: the walk passes over them, doing what arriving
// there does, so it never sticks on an invisible edit where typing would
// change the output's level or delay unseen.
#include <QApplication>
#include <QCursor>
#include <QLineEdit>

#include <algorithm>
#include <vector>

#include "controls/NumEdit.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputBandEditor.h"
#include "pages/output/OutputCrossoverEditor.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputMessages.h"

namespace {

// Where the walk starts: before band 1's frequency (PEQ) or gain (GEQ).
constexpr int kPeqStart = 5199;
constexpr int kGeqStart = 4999;

}  // namespace

// What arriving at a stop does, walking forward or backward.
struct COutputDlg::WalkStop {
    enum class Arrive { kNothing, kSelectBand, kHighPass, kLowPass, kClearSelection };
    int id;
    int band;
    Arrive forward;
    Arrive backward;
};

std::vector<COutputDlg::WalkStop> COutputDlg::WalkRing() const {
    using Arrive = WalkStop::Arrive;
    std::vector<WalkStop> ring;
    const auto row = [&ring](int first) {
        for (int b = 0; b < kBands; ++b) {
            ring.push_back({first + b, b, Arrive::kSelectBand, Arrive::kSelectBand});
        }
    };
    if (!m_bands->IsGeqMode()) {
        row(kFreqEditId);
        row(kQEditId);
    }
    row(kGainEditId);
    ring.push_back({kLevelEditId, -1, Arrive::kNothing, Arrive::kClearSelection});
    ring.push_back({kHpfFreqEditId, -1, Arrive::kHighPass, Arrive::kHighPass});
    ring.push_back({kLpfFreqEditId, -1, Arrive::kLowPass, Arrive::kLowPass});
    ring.push_back({kDelayEditId, -1, Arrive::kClearSelection, Arrive::kNothing});
    ring.push_back({kDelayEditId + 1, -1, Arrive::kNothing, Arrive::kNothing});
    ring.push_back({kDelayEditId + 2, -1, Arrive::kNothing, Arrive::kNothing});
    return ring;
}

CNumEdit* COutputDlg::StopEdit(int id) const {
    const auto inRow = [id](int first) { return id >= first && id < first + kBands; };
    if (inRow(kFreqEditId)) {
        return &m_bands->FreqEdit(id - kFreqEditId);
    }
    if (inRow(kQEditId)) {
        return &m_bands->QEdit(id - kQEditId);
    }
    if (inRow(kGainEditId)) {
        return &m_bands->GainEdit(id - kGainEditId);
    }
    if (id >= kDelayEditId && id < kDelayEditId + 3) {
        return m_delayEdit[static_cast<std::size_t>(id - kDelayEditId)];
    }
    switch (id) {
        case kLevelEditId:
            return m_levelEdit;
        case kHpfFreqEditId:
            return &m_crossover->HpfFreqEdit();
        case kLpfFreqEditId:
            return &m_crossover->LpfFreqEdit();
        default:
            return nullptr;
    }
}

void COutputDlg::ArriveAt(const WalkStop& stop, int forward) {
    using Arrive = WalkStop::Arrive;
    switch (forward ? stop.forward : stop.backward) {
        case Arrive::kSelectBand:
            m_bands->SelectBand(stop.band);
            break;
        case Arrive::kHighPass:
            m_graph->RedrawGraph(CFStatic::kHighPassHandle);
            break;
        case Arrive::kLowPass:
            m_graph->RedrawGraph(CFStatic::kLowPassHandle);
            break;
        case Arrive::kClearSelection:
            m_bands->ClearBandSelection();
            break;
        case Arrive::kNothing:
            break;
    }
}

void COutputDlg::FocusStop(int id) {
    if (CNumEdit* edit = StopEdit(id)) {
        edit->setFocus(Qt::TabFocusReason);
    }
}

void COutputDlg::Walk(int id, int forward) {
    const bool geq = m_bands->IsGeqMode() != 0;
    if (forward && id == (geq ? kGeqStart : kPeqStart)) {
        if (geq) {
            m_bands->SelectBand(0);
        }
        FocusStop(geq ? kGainEditId : kFreqEditId);
        return;
    }
    const std::vector<WalkStop> ring = WalkRing();
    const auto at = std::find_if(ring.begin(), ring.end(),
                                 [id](const WalkStop& stop) { return stop.id == id; });
    if (at == ring.end()) {
        return;
    }
    const auto size = static_cast<std::ptrdiff_t>(ring.size());
    std::ptrdiff_t i = at - ring.begin();
    for (std::ptrdiff_t n = 0; n < size; ++n) {
        i = (i + (forward ? 1 : size - 1)) % size;
        const WalkStop& stop = ring[static_cast<std::size_t>(i)];
        ArriveAt(stop, forward);
        CNumEdit* edit = StopEdit(stop.id);
        if (edit && !edit->isHidden()) {
            edit->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void COutputDlg::FocusNextField(int id) {
    Walk(id, 1);
}

void COutputDlg::FocusPreviousField(int id) {
    Walk(id, 0);
}

void COutputDlg::OnFieldStep(int id, int direction) {
    if (direction == kFieldBackward) {
        FocusPreviousField(id);
    } else if (direction == kFieldForward) {
        FocusNextField(id);
    }
    MovePointerOffGraph();
}

// A pointer resting on the graph would grab the band under it as the walk
// selects another: it moves to just below the graph's bottom-left corner.
// Where the platform cannot place the pointer, it stays.
void COutputDlg::MovePointerOffGraph() {
    const QRect onScreen(m_graph->mapToGlobal(QPoint(0, 0)), m_graph->size());
    if (onScreen.contains(QCursor::pos())) {
        QCursor::setPos(m_graph->mapToGlobal(QPoint(0, m_graph->height())));
    }
}

// Enter in PEQ mode: frequency, Q, gain of one band, then the next band's
// frequency; past band 31's gain the walk goes on.
void COutputDlg::OnFieldNextRow(int id) {
    const auto inRow = [id](int first, int count) { return id >= first && id < first + count; };
    if (inRow(kFreqEditId, kBands)) {
        const int b = id - kFreqEditId;
        m_bands->SelectBand(b);
        FocusStop(kQEditId + b);
    } else if (inRow(kQEditId, kBands)) {
        const int b = id - kQEditId;
        m_bands->SelectBand(b);
        FocusStop(kGainEditId + b);
    } else if (inRow(kGainEditId, kBands - 1)) {
        const int b = id - kGainEditId;
        m_bands->SelectBand(b + 1);
        FocusStop(kFreqEditId + b + 1);
    } else {
        FocusNextField(id);
    }
}

void COutputDlg::OnTabKey() {
    // An edit's Tab is the page's own key handling's.
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        return;
    }
    const bool geq = m_bands->IsGeqMode() != 0;
    m_receiver.PostMessage(WM_FIELD_STEP, geq ? kGeqStart : kPeqStart, kFieldForward);
    m_bands->SetFocusMark(0, 0, 0);
}
