#pragma once

#include <chrono>
#include <optional>

#include "device/FirmwareExchange.h"
#include "device/LinkTimings.h"
#include "platform/core/Clock.h"
#include "wire/SendData.h"

class CFirmwareUpdate;
class CKTVCommand;
class CNet_Socket;
class CUsbLink;
class HidDevice;

// The firmware update's exchange over USB and TCP, which the link worker
// runs in its firmware mode: whenever the queue is empty it has the update
// build the next step, sends the head (the sync as a stream of sync reports
// for a fixed time, every other step as one 65-byte report) and reads until
// the step is answered, refused or given up.
//
// Each step has its own wait, a deadline counted from its send that no frame
// answering nothing can stretch. Over USB the erase step goes out at most
// four times, any other step twice, and a refused step other than the erase
// ends the update; over TCP every step goes out at most twice, silence or a
// dropped link on a reachable module reconnecting before the second, and a
// module no longer reachable ends the update at once. A
// controller step sent again after its answer was lost may have been taken
// twice: the update goes on, but can no longer succeed (the reply side is
// told). After the apply step a USB device leaves the bus and comes back,
// perhaps under another path: the exchange waits, forgets the old path and
// looks for the device anew for a bounded time. Only the end step's own
// answer confirms the update; an end step nobody answers, or whose link
// drops, ends it unconfirmed, never as a success. Every failure
// posts WM_LINK_LOST through the worker, which parks it, and the view ends
// the update. Every new connection starts the reply assembler empty.
//
// Worker thread only; every wait goes through the worker, so a stop ends it.
class CFirmwareLink final : public FirmwareExchange {
public:
    CFirmwareLink(CKTVCommand& command, CFirmwareUpdate& update, CUsbLink& usb, CNet_Socket& net,
                  const LinkTimings& timings = {}, const Clock& clock = Clock::Steady());

    void Exchange(CLinkWorker& worker, int linkState) override;

    // How long each step's answer may take.
    std::chrono::milliseconds UsbStepWait(int step) const;
    std::chrono::milliseconds NetStepWait(int step) const;

private:
    struct StepWait {
        int step;
        std::chrono::milliseconds usb;
        std::chrono::milliseconds net;
    };
    static const StepWait* WaitOf(int step);

    // The head as it goes out: counted, rewound, cut.
    struct Head {
        int step = 0;
        int attempts = 0;
        std::vector<HidReport> reports;
    };

    int UsbHexExchange(CLinkWorker& worker);
    int UsbHexWrite(CLinkWorker& worker, HidDevice& device);
    int UsbHexRead(CLinkWorker& worker, HidDevice& device);
    int UsbSync(CLinkWorker& worker, HidDevice& device);
    // Before the apply step goes out: the other devices of the kind.
    void NoteOtherDevices();
    // After the answered apply step: 1 once the device is open again.
    int ReopenAfterApply(CLinkWorker& worker);

    int NetHexExchange(CLinkWorker& worker);
    int NetHexWrite(CLinkWorker& worker);
    int NetHexRead(CLinkWorker& worker);
    int NetSync(CLinkWorker& worker);
    int NetSendReports(CLinkWorker& worker, const std::vector<HidReport>& reports);
    void NetReconnect();
    int NetConnect();
    int NoAnswer(CLinkWorker& worker, int step);

    // Builds the next steps when the queue is empty, then takes the head for
    // sending; nullopt when there is none.
    std::optional<Head> TakeHead();
    bool HeadRefused();
    // The step ended unanswered: an end step is over unconfirmed, any
    // other fails the update. 1 when the exchange counts as handled.
    int Unanswered(CLinkWorker& worker);
    Clock::duration SinceStart() const { return m_clock.Now() - m_exchangeStart; }

    CKTVCommand& m_command;
    CFirmwareUpdate& m_update;
    CUsbLink& m_usb;
    CNet_Socket& m_net;
    const LinkTimings m_timings;
    const Clock& m_clock;
    int m_nFirmwareStep = 0;  // the step in flight
    // The paths beside the updated device when the apply step went out.
    std::vector<std::string> m_otherDevices;
    Clock::time_point m_exchangeStart{};
};
