#pragma once

#include <memory>
#include <vector>

#include "device/SendHub.h"
#include "link_fixture.h"
#include "link_view_fixture.h"
#include "platform/core/ScriptedAsk.h"

// One queued packet: its frame and bookkeeping.
struct Queued {
    DeviceFrame frame;
    int batch = 0;
    int number = 0;
    int lastRead = 0;
    int lastWrite = 0;
    int longCommand = 0;
};

// The send functions over a linked USB state whose worker never runs, so
// what they queue stays in the queue to be looked at.
class HubTest : public SimTest {
protected:
    void SetUp() override {
        g_nLinkState = kLinkUsb;
        worker.SetLinked(1);
        hub.SetView(&view);
        hub.SetTransferWindow(&window);
        g_pTransferProgress = &bar;
    }
    void TearDown() override {
        g_pTransferProgress = nullptr;
        g_nLinkState = kLinkNone;
        g_bTransferBusy = 0;
    }

    // Takes every queued packet, oldest first.
    std::vector<Queued> Drain() {
        std::vector<Queued> out;
        while (cmd.GetCount() > 0) {
            cmd.WithHead([&](CSendData& p) {
                out.push_back({*DeviceFrame::Decode(p.GetData()), p.GetBatch(), p.GetProgressNo(),
                               p.GetLastOfReadBatch(), p.GetLastOfWriteBatch(),
                               p.GetLongCommand()});
            });
            cmd.CompleteHead();
        }
        return out;
    }

    ScriptedAsk ask;
    CKTVCommand cmd;
    std::unique_ptr<CKTV_Data> model = StartUpModel();
    CUsbLink usb{hid, claims};
    CNet_Socket net{probe};
    CLinkWorker worker{cmd, *model, usb, net};
    CSendHub hub{cmd, *model, worker, usb};
    RecordingView view;
    RecordingWindow window;
    AtomicProgress bar;
};
