// Graph drags on the output page over the real link worker to the simulated
// device on loopback TCP: what reaches the device's image, how a large jump
// steps there, and drags while the worker's change poller reads the model.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <array>
#include <cmath>
#include <mutex>
#include <vector>

#include "device/ReplyMessages.h"
#include "device/SendHub.h"
#include "image/Tables.h"
#include "model/ModelGlobals.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputDlg.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/ProgramStyle.h"
#include "page_link_fixture.h"

namespace {

constexpr int kBand8 = 7;  // 100 Hz

// Band b's frequency word as the device holds it, in output o's record.
int DeviceFrequency(const DeviceImage& image, int o, int b) {
    const auto record = OutRecordOf(image, o);
    const std::size_t at = static_cast<std::size_t>(b) * BandRecord::kSize + BandRecord::kFrequency;
    return record[at] | record[at + 1] << 8;
}

class GraphDragWireTest : public OutputPageLinkTest {
protected:
    void GroupOutputs() override {
        g_nLinkGroup[1] = 0;  // outputs 1 and 2 linked
    }

    CFStatic& G() const { return page->Graph(); }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(G().mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&G(), &event);
    }
    QPoint Marker(int h) const {
        std::lock_guard lock(g_ModelMutex);
        const GraphPoint c = model->GetOutData(0)->GetEQ().GetBand(h)->MarkerRect().Center();
        return {c.x, c.y};
    }
    int X(int hz) const { return FreqToX(hz, G().PlotRect().Width()) + kPlotLeft; }
    // Timer 3's tick and the page's answer.
    void Tick() {
        G().OnTimer(CFStatic::kReportTimer);
        QCoreApplication::processEvents();
    }
    // Output o's records of these bands: the model's and the device's agree.
    bool BandsAgree(int o, std::initializer_list<int> bands) {
        const DeviceImage image = device.Image(0);
        const auto record = OutRecordOf(image, o);
        std::lock_guard lock(g_ModelMutex);
        const CKTVEQ& eq = model->GetOutData(o)->GetEQ();
        for (int b : bands) {
            const BandBytes bytes = eq.GetBandRecord(b);
            if (!std::equal(bytes.begin(), bytes.end(),
                            record.begin() + static_cast<std::ptrdiff_t>(b) * 8)) {
                return false;
            }
        }
        return true;
    }

};

// The band jumps from 100 Hz to 10 kHz in two moves; the device's frequency
// follows at most an octave per write, on both outputs of the link group.
// Every state of the device's image is seen, however busy the machine.
TEST_F(GraphDragWireTest, ABandDraggedTo10kHzReachesBothLinkedOutputsAnOctaveAWrite) {
    std::mutex seenMutex;  // guards seen
    std::array<std::vector<int>, 2> seen;
    const auto note = [&](const DeviceImage& image) {
        std::lock_guard lock(seenMutex);
        for (int o = 0; o < 2; ++o) {
            const int hz = DeviceFrequency(image, o, kBand8);
            auto& s = seen[static_cast<std::size_t>(o)];
            if (s.empty() || s.back() != hz) {
                s.push_back(hz);
            }
        }
    };
    note(device.Image(0));
    device.WatchLiveImage(note);

    const QPoint from = Marker(kBand8);
    const QPoint mid(X(1000), from.y() - 30);
    const QPoint to(X(10000), from.y() - 30);
    Mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, mid, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    Tick();

    int target = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        target = model->GetOutData(0)->GetBand(kBand8)->GetFrequency();
        EXPECT_EQ(model->GetOutData(1)->GetBand(kBand8)->GetFrequency(), target);
    }
    EXPECT_NEAR(target, 10000, 200);
    const bool arrived = Eventually([&] {
        const DeviceImage image = device.Image(0);
        return DeviceFrequency(image, 0, kBand8) == target &&
               DeviceFrequency(image, 1, kBand8) == target;
    });
    device.WatchLiveImage({});
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(BandsAgree(0, {kBand8}));
    EXPECT_TRUE(BandsAgree(1, {kBand8}));
    for (int o = 0; o < 2; ++o) {
        const auto& s = seen[static_cast<std::size_t>(o)];
        ASSERT_GE(s.size(), 2u) << o;
        EXPECT_EQ(s.front(), 100) << o;
        EXPECT_EQ(s.back(), target) << o;
        // 100 Hz to 10 kHz is more than six octaves: seven writes at least.
        EXPECT_GE(s.size(), 8u) << o;
        for (std::size_t i = 1; i < s.size(); ++i) {
            EXPECT_LE(s[i], 2 * s[i - 1]) << "output " << o + 1 << " write " << i;
            EXPECT_GT(s[i], s[i - 1]) << "output " << o + 1 << " write " << i;
        }
    }
}

using GraphDragThreadTest = GraphDragWireTest;

// Drag steps, paints and reports on the GUI thread while the worker polls the
// same filters; the device ends with the model's bands.
TEST_F(GraphDragThreadTest, DragsWhileTheWorkerPollsEndWithTheDeviceInStep) {
    for (int round = 0; round < 3; ++round) {
        for (int b : {3, 12, 17, 26}) {
            const QPoint from = Marker(b);
            Mouse(QEvent::MouseMove, QPoint(600, 20), Qt::NoButton, Qt::NoButton);
            Mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
            Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            QPoint at = from;
            for (int step = 0; step < 40; ++step) {
                at += QPoint(step % 2 ? 7 : -3, step % 3 ? -2 : 3);
                Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
                G().repaint();
                if (step % 10 == 9) {
                    Tick();
                }
            }
            Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            Tick();
        }
    }
    EXPECT_TRUE(Eventually([&] {
        return BandsAgree(0, {3, 12, 17, 26}) && BandsAgree(1, {3, 12, 17, 26});
    }));
}

}  // namespace
