#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "device/StatusGate.h"
#include "device/StrayFrameLog.h"
#include "platform/core/MessageTarget.h"
#include "wire/DeviceFrame.h"
#include "wire/FrameCollector.h"
#include "wire/SendDataQueue.h"

// The link object: the pending packets and the reply side that every
// transport feeds. It assembles reply frames from whatever chunks arrive,
// checks them, and acts on their class: a done reply completes the head
// packet (a done for the factory reset is announced), a refusal sends it
// again, a data reply is stored into the device images or the system blocks
// (under g_ModelMutex) and announced to the owner by a posted message (a
// status reply only when its gate lets it through).
// A reply counts only for the packet in flight, by what it carries: one that
// answers nothing is dropped before it can store or show anything, counted,
// and named in the stray log (stderr, a few lines a second at most).
// While the handshake that opens a link is awaited, only its answer counts,
// so a late answer to a packet sent before the link opened cannot throw the
// exchange out of step. It moves the transfer and update progress bars as
// replies come in. It never calls the GUI synchronously.
//
// Threads: the link worker feeds the receiver and completes heads; the GUI
// thread appends packets and clears the queue. The queue has its own lock,
// the receiver another, the stray log a third.
class CKTVCommand {
public:
    using Packet = std::unique_ptr<CSendData>;

    // Where reply notifications are posted (not owned; null: nowhere). Any
    // thread.
    void SetOwner(MessageTarget* owner) { m_owner = owner; }

    // Receiving. Each entry takes the bytes one read brought and returns 1
    // when they completed a frame that answers the head packet, so the
    // exchange is over; 0 while the reply is incomplete, was refused (class
    // 0x52), failed its checks or was dropped. A reply answers the head only
    // as AnswersPacket says; one that answers nothing in flight is dropped
    // unstored and counted, and the bytes behind it are read on. Bytes behind
    // any other completed frame in the same chunk are dropped with it. A
    // transport whose read failed or whose peer closed does not call these:
    // it has no bytes to hand over, and reports the link lost itself.
    //
    // One 65-byte input report: the frame bytes are bytes 1..64.
    int ReceiveHidReport(std::span<const std::uint8_t> report);
    // Bytes from the TCP socket.
    int ReceiveNetData(std::span<const std::uint8_t> bytes);
    // One byte from the serial port.
    int ReceiveSerialByte(std::uint8_t byte);
    int AssembleFrame(std::span<const std::uint8_t> bytes);
    // Back to hunting for a sync; a frame being collected is dropped. Every
    // new connection starts so, whatever the old one left half sent.
    void ResetReceiver();
    // The firmware exchange's end when the end step went unanswered: the
    // update is over but not confirmed (WM_UPDATE_DONE with
    // kUpdateUnconfirmedCode, or kUpdateInDoubtCode as below).
    void UpdateUnconfirmed();
    // The firmware exchange sent a step once more after its answer was lost,
    // and the step carries image bytes at no offset: the device may have
    // taken them twice. The update then never ends as a success: the end
    // step's answer, or its silence, ends it as failed (WM_UPDATE_DONE with
    // kUpdateInDoubtCode), and every other failure says so too
    // (UpdateInDoubt). Forgotten when an update's apply step is answered
    // and when an update's link opens. Worker thread.
    void NoteStepMayRepeat() { m_bUpdateInDoubt = true; }
    void ForgetUpdateDoubt() { m_bUpdateInDoubt = false; }
    // A step of the update may have been taken twice. Any thread.
    bool UpdateInDoubt() const { return m_bUpdateInDoubt.load(); }
    // Frames dropped so far: failed checks, oversized headers, replies that
    // do not fit their store, unknown classes and types.
    int GetBadFrameCount() const { return m_nBadFrames.load(); }
    // Well-formed replies dropped so far because they answer nothing in
    // flight.
    int GetStrayFrameCount() const { return m_nStrayFrames.load(); }

    // The pending queue; the head is the packet in flight.
    void AddPacket(Packet packet) { m_queue.Append(std::move(packet)); }
    // Appends a batch that no other sender's packet can split.
    void AddPackets(std::vector<Packet> batch) { m_queue.AppendBatch(std::move(batch)); }
    int GetCount() const { return static_cast<int>(m_queue.Count()); }
    // Runs fn on the head under the queue's lock; false on an empty queue.
    // fn must not touch the queue.
    bool WithHead(const std::function<void(CSendData&)>& fn) { return m_queue.WithHead(fn); }
    // Deletes the head and clears the exchange flags; nothing on an empty
    // queue.
    void CompleteHead();
    // Deletes every packet and resets the receiver.
    void ClearQueue();
    // The head goes out again from its first byte.
    void RewindHead() { m_queue.RewindHead(); }

    // Decides which status replies are posted; the view's status handler
    // marks what it showed.
    CStatusGate& StatusGate() { return m_statusGate; }
    // Names each dropped stray (its sink: tests replace it).
    StrayFrameLog& StrayLog() { return m_strayLog; }

private:
    // What became of one checked frame.
    enum class Outcome {
        Answered,    // the head is answered: the exchange is over
        Unanswered,  // refused, or unfit for its store: the head waits on
        Stray,       // it answers nothing in flight
    };

    Outcome Dispatch(const DeviceFrame& reply);
    Outcome DispatchData(const DeviceFrame& reply);
    bool AnswersHead(const DeviceFrame& reply);
    std::optional<Message> Store(const DeviceFrame& reply);
    std::optional<Message> StoreRecord(const DeviceFrame& reply);
    std::optional<Message> StoreSystem(const DeviceFrame& reply);
    void Progress();
    void FirmwareProgress(int step);
    void LongCommandNotice(bool done);
    // A done for the factory reset is told to the owner.
    void FactoryResetNotice();
    void Post(const Message& m);
    // Counts a stray and names it with the packet now in flight.
    void DropStray(const DeviceFrame& reply);
    void CountBad() { ++m_nBadFrames; }

    std::atomic<MessageTarget*> m_owner{nullptr};
    CSendDataQueue m_queue;
    CStatusGate m_statusGate;
    StrayFrameLog m_strayLog;

    std::mutex m_receiveMutex;  // guards m_collector (ResetReceiver may come from the GUI)
    FrameCollector m_collector;

    // The update's "Programming" text is up. Touched only by the thread
    // that feeds the receiver.
    bool m_bProgrammingShown = false;
    // A step of the update may have been taken twice: set by the worker,
    // read by the GUI thread when an update fails.
    std::atomic<bool> m_bUpdateInDoubt{false};

    std::atomic<int> m_nBadFrames{0};
    std::atomic<int> m_nStrayFrames{0};
};
