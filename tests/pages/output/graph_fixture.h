#pragma once

#include <QMouseEvent>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "output_page_fixture.h"
#include "pages/output/OutputMessages.h"
#include "platform/core/MessageQueue.h"

// Records every box and runs seen at each, while it lives.
class ProbeBox final : public Ask {
public:
    explicit ProbeBox(std::function<void()> seen) : m_seen(std::move(seen)) {
        m_previous = &Ask::Current();
        Ask::Install(this);
    }
    ~ProbeBox() override { Ask::Install(m_previous); }
    ProbeBox(const ProbeBox&) = delete;
    ProbeBox& operator=(const ProbeBox&) = delete;
    int MessageBox(std::string_view text, unsigned, int) override {
        texts.emplace_back(text);
        m_seen();
        return IDOK;
    }

    std::vector<std::string> texts;

private:
    std::function<void()> m_seen;
    Ask* m_previous;
};

// The output page with its graph under the pointer: moves, presses and
// releases go to the graph as Qt delivers them (with the buttons held), and
// the report timer ticks when the test says so.
class GraphPageTest : public OutputPageTest {
protected:
    CFStatic& G() const { return page->Graph(); }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(G().mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&G(), &event);
    }
    void Hover(QPoint at) { Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void Press(QPoint at) { Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void DragTo(QPoint at) { Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void Release(QPoint at) { Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    // Hover, press, the moves with the button held, release at the last.
    void Drag(QPoint from, std::initializer_list<QPoint> path) {
        Hover(from);
        Press(from);
        QPoint last = from;
        for (QPoint p : path) {
            DragTo(p);
            last = p;
        }
        Release(last);
    }

    // From here on the graph's messages go to reports, not to the page.
    void TakeReports() { G().SetOwner(&reports); }

    // Timer 3's tick, then the page handles what it posted.
    void Tick() {
        G().OnTimer(CFStatic::kReportTimer);
        Settle();
    }

    // Where filter h of output o is drawn (client pixels of the graph).
    static QPoint Centre(const GraphRect& r) { return {r.Center().x, r.Center().y}; }
    QPoint Marker(int o, int h) const {
        std::lock_guard lock(g_ModelMutex);
        return Centre(Filter(o, h).MarkerRect());
    }
    QPoint LeftHandle(int o, int h) const {
        std::lock_guard lock(g_ModelMutex);
        return Centre(Filter(o, h).LeftHandleRect());
    }
    QPoint RightHandle(int o, int h) const {
        std::lock_guard lock(g_ModelMutex);
        return Centre(Filter(o, h).RightHandleRect());
    }
    CFilter& Filter(int o, int h) const { return *model->GetOutData(o)->GetEQ().GetBand(h); }
    CFilter& Hpf(int o) const { return *model->GetOutData(o)->GetHPF(); }
    CFilter& Lpf(int o) const { return *model->GetOutData(o)->GetLPF(); }

    // Band b of output o at a gain code (0 dB is 200), with the page reloaded.
    void SetGain(int o, int b, int code) {
        {
            std::lock_guard lock(g_ModelMutex);
            Band(o, b).SetGainCode(code);
        }
        page->RefreshChannel();
        ClearMarks();
    }
    // Band b of output o's bandwidth code, read under the model's lock.
    int BandwidthCode(int o, int b) const {
        std::lock_guard lock(g_ModelMutex);
        return Band(o, b).GetBandwidthCode();
    }
    // The plot's width and height.
    int W() const { return G().PlotRect().Width(); }
    int H() const { return G().PlotRect().Height(); }
    // x of a frequency in the graph.
    int X(int hz) const { return FreqToX(hz, W()) + kPlotLeft; }

    static constexpr int kBand18 = 17;  // 1 kHz

    MessageQueue reports;
};
