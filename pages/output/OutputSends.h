#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "wire/SendData.h"

// The sends of the output page and of the strips' logic that go past the
// change poller: whole records, copies of one output into another, the
// speaker assignment and packets built elsewhere, each put on the link as
// one batch. HubOutputSends puts them on the send hub. Called on the GUI
// thread, never under g_ModelMutex or g_LinkLock.
class OutputSends {
public:
    virtual ~OutputSends() = default;

    // The send hub's whole-record writes (CSendHub).
    virtual void SendOutputOff(int output) = 0;
    virtual void SendWholeOutputChannel(int output) = 0;
    virtual void SendWholeOutputChannelNoLock(int output) = 0;
    // Every band of the current output and of its link group back to its
    // reset values, the records queued; the hub then has the page reload its
    // bands (LinkView::RefreshEqBands).
    virtual void ResetCurrentOutputEq() = 0;

    // Each default sends nothing, so a page without links needs none of them.
    // Runs sends so that everything they queue reaches the pending queue as
    // one batch, after them, with nothing of another sender inside it.
    virtual void SendAsOneBatch(const std::function<void()>& sends) { sends(); }
    // Queues packets built elsewhere, in order, as one batch.
    virtual void SendPackets(std::vector<std::unique_ptr<CSendData>> /*packets*/) {}
    // The send hub's copies of one output into another (CSendHub).
    virtual void CopyOutputChannel(int /*source*/, int /*target*/) {}
    virtual void CopyOutputForPosition(int /*source*/, int /*target*/) {}
    // all 0: output's position and crossover; all 1: every output's.
    virtual void SendSpeakerAssignment(int /*output*/, int /*all*/) {}
};
