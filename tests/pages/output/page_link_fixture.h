#pragma once

#include <QApplication>
#include <QTest>

#include <memory>

#include "device/ReplyMessages.h"
#include "device/SendHub.h"
#include "image/Flags.h"
#include "model/ModelGlobals.h"
#include "pages/output/HubOutputSends.h"
#include "pages/output/OutputBandEditor.h"
#include "pages/output/OutputCrossoverEditor.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputPositionMap.h"
#include "pages/output/OutputPageView.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/device/link_fixture.h"

// Nothing of the view is needed here; the page sends through the hub.
class HubView final : public OutputPageView {
public:
    void MarkOutputEdited(int) override {}
    int DeviceMode() const override { return 1; }
    void SetDelayUnit(int, int) override {}
};

// A page's side of the link worker and the simulated device on loopback TCP:
// the program's fonts, English, output 1 current.
class PageLinkTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        CreateProgramFonts();
        g_bChinese = 0;
        g_nCurOutput = 0;
    }
    // Links over TCP with the device taken to be in step (edits go out).
    void LinkInStep() {
        Link(true);
        worker->SetLinked(1);
        g_bDeviceSynced = 1;
    }
    // The status polls the device has answered so far.
    std::size_t Polls() const { return log.Count({"tcp in", "class=A2 slot=0 type=9 index=3 "}); }
    // The device has answered a few more polls: anything pending went out.
    void LetItSettle() {
        const std::size_t polls = Polls();
        ASSERT_TRUE(Eventually([&] {
            QCoreApplication::processEvents();
            return Polls() >= polls + 3;
        }));
    }
};

// The output page shown active, its view sending through the send hub of the
// linked worker; set up once the device has reported its status twice.
class OutputPageLinkTest : public PageLinkTest {
protected:
    void SetUp() override {
        PageLinkTest::SetUp();
        model->InitOutputLinks();
        GroupOutputs();
        MakeWorker();
        hub = std::make_unique<CSendHub>(cmd, *model, *worker, *usb);
        sends = std::make_unique<HubOutputSends>(*hub);
        view = std::make_unique<HubView>();
        page = std::make_unique<COutputDlg>();
        page->SetLanguage();
        page->Attach(view.get(), sends.get(), model.get(), QRect(0, 0, 1280, 665));
        page->ShowWindow(5);
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        LinkInStep();
        ASSERT_TRUE(Eventually([&] { return Statuses() >= 2; }));
    }
    void TearDown() override {
        page.reset();
        g_bDeviceSynced = 0;
        LinkTest::TearDown();
    }
    // The link groups before the worker starts (each output alone unless a
    // test's fixture says otherwise).
    virtual void GroupOutputs() {}

    std::size_t Statuses() const { return owner.Count(WM_DEVICE_STATUS); }

    ScriptedAsk ask;
    std::unique_ptr<CSendHub> hub;
    std::unique_ptr<HubOutputSends> sends;
    std::unique_ptr<HubView> view;
    std::unique_ptr<COutputDlg> page;
};
