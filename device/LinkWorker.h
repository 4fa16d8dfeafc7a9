#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "device/LinkTimings.h"
#include "platform/core/Clock.h"
#include "platform/core/EventSet.h"
#include "wire/SendData.h"

class CKTVCommand;
class CKTV_Data;
class CNet_Socket;
class CUsbLink;
class FirmwareExchange;
class HidDevice;
class MessageTarget;

// The link worker: one thread that keeps the device in step. In command mode
// it sends the head packet of the pending queue over USB or TCP (by
// g_nLinkState) and reads until the reply is handled; with the queue empty
// it asks the change poller for the next packet. A changed group goes out
// in the same cycle; the status request the poller gives when nothing
// changed goes out only after a cycle without an exchange, so a linked idle
// device is polled every other cycle (each cycle ends with the pacing). In
// firmware mode it runs the firmware exchange. A lost link is reported once
// (WM_LINK_LOST to the owner); the worker then waits to be stopped.
//
// The GUI thread starts, wakes, suspends, resumes and stops it. The worker
// never waits on the GUI (it only posts) and never holds g_ModelMutex or
// g_LinkLock across I/O. Every wait ends at once on a stop, reads included.
class CLinkWorker {
public:
    // The four modes, lowest first when several are set.
    enum Event : std::size_t {
        kEventExit,
        kEventSuspend,
        kEventFirmware,
        kEventCommand,
        kEventResume,  // ends a suspension
        kEventCount,
    };
    // A packet goes out at most this often, then the link counts as lost.
    static constexpr int kMaxSends = 2;
    // The most one TCP read of a reply takes.
    static constexpr std::size_t kNetReadBytes = 64 * 1024;

    CLinkWorker(CKTVCommand& command, CKTV_Data& model, CUsbLink& usb, CNet_Socket& net,
                const LinkTimings& timings = {}, const Clock& clock = Clock::Steady());
    ~CLinkWorker();  // stops the thread
    CLinkWorker(const CLinkWorker&) = delete;
    CLinkWorker& operator=(const CLinkWorker&) = delete;

    // Receives WM_LINK_LOST and WM_WIFI_RESET_DONE (not owned). Any thread.
    void SetOwner(MessageTarget* owner) { m_owner = owner; }
    // Told on the GUI thread when a wake leaves the worker running (1) and
    // when a stop with cleanup ends it (0).
    void SetRunNotice(std::function<void(int running)> notice) { m_runNotice = std::move(notice); }
    // The firmware mode's exchange (not owned; nullptr: none).
    void SetFirmwareExchange(FirmwareExchange* exchange) { m_firmware = exchange; }

    // Creates the thread with every event clear; it waits for a mode.
    void StartCommThread();
    // A link opened: without a thread, starts one in firmware mode when
    // g_nFlags entry 17 is set, else in command mode; a running thread is
    // left as it is. Sets g_bLinkRunning and the linked flag.
    void WakeCommThread();
    // Ends the thread once it has left its exchange (a read under way ends
    // at once). With cleanup also clears every event, g_bLinkRunning and the
    // linked flag and starts the network watch; returns 1 then, else 0.
    int StopCommThread(int cleanup);
    // The worker parks until resumed or stopped.
    void SuspendCommThread();
    void ResumeCommThread();

    bool HasThread() const { return m_thread.joinable(); }
    // m_bThreadRunning: the thread is in its cycle. Any thread.
    int IsThreadRunning() const { return m_bThreadRunning.load(); }
    // m_bThreadAwake: 0 while suspended. Any thread.
    int IsThreadAwake() const { return m_bThreadAwake.load(); }
    // m_bLinked: the view's link flag. Any thread.
    int IsLinked() const { return m_bLinked.load(); }
    // The command-mode cycles run so far, with or without an exchange. Any
    // thread.
    long CommandCycles() const { return m_nCommandCycles.load(); }
    // Neither mode is set: the worker exchanges nothing until a new thread
    // starts (after an empty reply, a cancelled or finished update, a lost
    // link). Any thread.
    bool IsParked() const;
    void SetLinked(int linked) { m_bLinked = linked; }

    // On the worker: sleeps for duration unless a stop or suspension comes;
    // false when one came. The firmware exchange waits through it too.
    bool Pause(std::chrono::milliseconds duration) const;
    // On the worker: a stop or suspension is waiting.
    bool IsStopping() const;
    // On the worker: posts WM_LINK_LOST (lParam how) once and parks.
    void LinkLost(std::intptr_t how);

private:
    // The head as it goes out: polled when the queue was empty, counted,
    // rewound.
    struct Outgoing {
        enum class Kind { Send, Firmware, Exhausted } kind = Kind::Send;
        std::vector<std::uint8_t> frame;
        std::vector<HidReport> reports;  // USB only
        bool longCommand = false;
    };

    void CommThreadProc();
    // Sets the exit event, interrupts the transports and joins the thread.
    void EndThread();
    void WaitForResume();
    void FirmwareCycle();
    void CommandCycle();
    std::optional<Outgoing> NextOutgoing(bool cutReports);
    bool HeadRefused();
    void Post(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);

    void UsbExchange();
    int UsbWriteReports(HidDevice& device, const Outgoing& out);
    int UsbReadReply(HidDevice& device, bool longCommand);
    void NetExchange();
    int NetWriteCommand(const Outgoing& out);
    int NetReadReply();
    void Reconnect();

    CKTVCommand& m_command;
    CKTV_Data& m_model;
    CUsbLink& m_usb;
    CNet_Socket& m_net;
    const LinkTimings m_timings;
    const Clock& m_clock;
    std::atomic<MessageTarget*> m_owner{nullptr};
    std::function<void(int running)> m_runNotice;  // GUI thread only
    std::atomic<FirmwareExchange*> m_firmware{nullptr};

    EventSet m_events{kEventCount};
    std::atomic<int> m_bThreadRunning{0};
    std::atomic<int> m_bThreadAwake{1};
    std::atomic<int> m_bLinked{0};
    std::atomic<long> m_nCommandCycles{0};
    // The worker's own: the loss of this thread's link was reported.
    bool m_bLostReported = false;
    // The worker's own: the last command cycle sent nothing.
    bool m_bLastCycleEmpty = false;
    Clock::time_point m_exchangeStart{};  // the worker's own
    // The worker's own: one TCP read takes what the socket holds, up to this
    // much, so a flood of bytes costs few reads.
    std::vector<std::uint8_t> m_receiveBuffer = std::vector<std::uint8_t>(kNetReadBytes);
    std::thread m_thread;
};
