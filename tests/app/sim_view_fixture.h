#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/VeltroView.h"
#include "app/ViewLinkParts.h"
#include "doc/VeltroDoc.h"
#include "image/Flags.h"
#include "model/InitData.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "tests/device/link_fixture.h"

// The main view as the program makes it, in English, in a window of its own
// as the main frame holds it (borderless, 1282 x 732), over the simulated
// device's bus, claims and probe; the device serves TCP on a free loopback
// port. The fixture or the test starts the view.
class SimViewTest : public SimTest {
protected:
    // A bound that turns a hang into a failure, never a speed check: under
    // ThreadSanitizer on a busy machine a whole sync takes well over 10 s.
    static constexpr int kPatienceMs = 60000;

    static bool WaitFor(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, kPatienceMs);
    }
    // The device's time limits, but the watches tick and reconnect quickly.
    static LinkTimings Timings() {
        LinkTimings t;
        t.reconnectPause = 10ms;
        t.disconnectPause = 0ms;
        t.watchTick = 20ms;
        t.checkPause = 10ms;
        t.hidWatchTick = 50ms;
        return t;
    }

    void SetUp() override {
        ResetLinkGlobals();
        g_LiveImage.fill(0);
        Init_Data();
        PrepareProgram();
        ASSERT_TRUE(Start());
        settings.WriteString("DspMcu", "Language", "English");
        doc = std::make_unique<CVeltroDoc>();
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.resize(1282, 732);
    }
    void TearDown() override {
        view.reset();
        doc.reset();
        ResetLinkGlobals();
    }
    // The program-wide state the fixture's tests start from, set after the
    // model's reset and before the device starts.
    virtual void PrepareProgram() {}

    void StartView() { StartView(hid, probe, Timings()); }
    void StartView(HidBackend& bus, ReachabilityProbe& watched, const LinkTimings& timings) {
        view = std::make_unique<CVeltroView>(*doc, settings, &window,
                                             ViewLinkParts{&bus, &claims, &watched, timings});
        view->OnInitialUpdate();
        window.show();
    }
    // In step with the device, no transfer running.
    bool Synced() {
        return WaitFor([] { return g_bDeviceSynced.load() == 1 && !g_bTransferBusy; });
    }
    // In step, and the transfer window gone: the view takes presses again.
    bool Ready() {
        return WaitFor([&] {
            return g_bDeviceSynced.load() == 1 && !g_bTransferBusy && view->isEnabled();
        });
    }
    // Nothing is waiting in the queue: the worker polls the device's status
    // again, twice.
    bool Idle() {
        const std::size_t mark = log.Total();
        return WaitFor([&] {
            return SentSince(mark, {"class=A2", "type=9", "index=3 group"}).size() >= 2;
        });
    }
    // A typed value, committed as the edit loses the focus, so it must have
    // had it: a busy machine can hand the window's activation out late, so
    // the window is made active inside the program, and again while an
    // activation the platform still had queued (a window closed earlier)
    // takes it away.
    static void Type(QLineEdit& edit, const QString& text) {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            if (!edit.hasFocus()) {
                QApplication::setActiveWindow(edit.window());
                edit.setFocus();
            }
            return edit.hasFocus();
        }));
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        edit.clearFocus();
    }
    // Frames the program sent since mark that carry every part.
    std::vector<std::string> SentSince(std::size_t mark,
                                       std::initializer_list<std::string_view> parts) const {
        std::vector<std::string> sent;
        for (const std::string& line : log.Since(mark)) {
            bool all = line.find(" in ") != std::string::npos;
            for (std::string_view part : parts) {
                all = all && line.find(part) != std::string::npos;
            }
            if (all) {
                sent.push_back(line);
            }
        }
        return sent;
    }

    ScriptedAsk ask;
    MemorySettingsStore settings;
    std::unique_ptr<CVeltroDoc> doc;
    QWidget window;
    std::unique_ptr<CVeltroView> view;
};
