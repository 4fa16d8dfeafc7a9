#include "device/FirmwareLink.h"

#include <algorithm>
#include <array>

#include "device/FirmwareUpdate.h"
#include "device/KTVCommand.h"
#include "device/LinkFlags.h"
#include "device/LinkMessages.h"
#include "device/LinkWorker.h"
#include "device/Net_Socket.h"
#include "device/StatusTextSink.h"
#include "device/UpdateTexts.h"
#include "device/UsbLink.h"
#include "image/Flags.h"
#include "wire/FirmwareSteps.h"
#include "wire/HidDevice.h"

namespace {

using ms = std::chrono::milliseconds;

// Sends of one step, the last of which ends the update: over USB the erase
// step goes out four times, every other step twice; over TCP every step
// twice.
constexpr int kUsbEraseSendLimit = 5;
constexpr int kUsbSendLimit = 3;
constexpr int kNetMaxSends = 2;
// The reply frame's index byte in an input report (report id, sync, start,
// class, address, slot, type, then the index).
constexpr std::size_t kReportIndexAt = 9;
// A firmware reply is one bare frame.
constexpr std::size_t kNetReplyBytes = 16;

HidReport SyncReport() {
    HidReport report{};
    FillSyncPairs(std::span(report).subspan(1));
    return report;
}

ms Scaled(ms wait, double scale) {
    return ms(static_cast<ms::rep>(static_cast<double>(wait.count()) * scale));
}

// The controller's start step and blocks carry image bytes without saying
// where they go: the device appends them. A signal-processor block names
// its offset, so taking it twice writes the same bytes to the same place.
bool AppendsImageBytes(int step) {
    return step == HEXStart || step == HEXData;
}

}  // namespace

CFirmwareLink::CFirmwareLink(CKTVCommand& command, CFirmwareUpdate& update, CUsbLink& usb,
                             CNet_Socket& net, const LinkTimings& timings, const Clock& clock)
    : m_command(command),
      m_update(update),
      m_usb(usb),
      m_net(net),
      m_timings(timings),
      m_clock(clock) {}

void CFirmwareLink::Exchange(CLinkWorker& worker, int linkState) {
    if (linkState == kLinkUsb) {
        UsbHexExchange(worker);
    } else if (linkState == kLinkNet) {
        NetHexExchange(worker);
    }
}

const CFirmwareLink::StepWait* CFirmwareLink::WaitOf(int step) {
    // How long the device may take to answer each step, over USB and TCP.
    static constexpr StepWait kWaits[] = {
        {HEXApply, ms(3000), ms(10000)},
        {HEXStart, ms(8000), ms(8000)},
        {HEXData, ms(2000), ms(2000)},
        {HEXEnd, ms(2000), ms(4000)},
        {IAP_DSP_REQUEST_INFO, ms(40000), ms(50000)},
        {IAP_DSP_DATA, ms(10000), ms(10000)},
        {IAP_DSP_END_INF, ms(20000), ms(8000)},
    };
    for (const StepWait& wait : kWaits) {
        if (wait.step == step) {
            return &wait;
        }
    }
    return nullptr;
}

ms CFirmwareLink::UsbStepWait(int step) const {
    const StepWait* wait = WaitOf(step);
    return wait ? Scaled(wait->usb, m_timings.firmwareWaitScale) : ms(0);
}

ms CFirmwareLink::NetStepWait(int step) const {
    const StepWait* wait = WaitOf(step);
    return wait ? Scaled(wait->net, m_timings.firmwareWaitScale) : m_timings.netReceiveWait;
}

std::optional<CFirmwareLink::Head> CFirmwareLink::TakeHead() {
    m_update.NextFirmwarePacket(m_command);
    Head head;
    bool stray = false;
    bool answerLost = false;
    const bool any = m_command.WithHead([&](CSendData& packet) {
        head.step = packet.GetStepCode();
        if (head.step == 0) {
            stray = true;  // an ordinary packet never joins the firmware stream
            return;
        }
        // Sent before and not refused: its answer never came, and the device
        // may have taken it.
        answerLost = packet.GetAttempts() > 0 && packet.GetFailedMark() == 0;
        packet.SetAttempts(packet.GetAttempts() + 1);
        head.attempts = packet.GetAttempts();
        // Every send starts at the first byte, also after a refusal.
        packet.Rewind();
        packet.SetFailedMark(0);
        HidReport report;
        while (packet.NextReport(report)) {
            head.reports.push_back(report);
        }
    });
    if (stray) {
        m_command.CompleteHead();
        return std::nullopt;
    }
    if (!any) {
        return std::nullopt;
    }
    if (answerLost && AppendsImageBytes(head.step)) {
        m_command.NoteStepMayRepeat();
    }
    m_nFirmwareStep = head.step;
    g_nFirmwareStep = head.step;
    return head;
}

bool CFirmwareLink::HeadRefused() {
    bool refused = false;
    m_command.WithHead([&](CSendData& head) { refused = head.GetFailedMark() != 0; });
    return refused;
}

int CFirmwareLink::Unanswered(CLinkWorker& worker) {
    if (m_nFirmwareStep == HEXEnd) {
        m_command.UpdateUnconfirmed();
        return 1;
    }
    worker.LinkLost(kLostSilence);
    return 0;
}

// --- USB ---

int CFirmwareLink::UsbHexExchange(CLinkWorker& worker) {
    m_exchangeStart = m_clock.Now();
    const std::shared_ptr<HidDevice> device = m_usb.Device();
    if (!device) {
        // Closed under the update, and not by the apply step's reopen.
        worker.LinkLost(kLostSilence);
        return 0;
    }
    return UsbHexWrite(worker, *device) ? UsbHexRead(worker, *device) : 0;
}

int CFirmwareLink::UsbHexWrite(CLinkWorker& worker, HidDevice& device) {
    if (!g_bLinkRunning) {
        return 0;
    }
    const std::optional<Head> head = TakeHead();
    if (!head) {
        worker.Pause(m_timings.noLinkPause);
        return 0;
    }
    const int limit = head->step == IAP_DSP_REQUEST_INFO ? kUsbEraseSendLimit : kUsbSendLimit;
    if (head->attempts >= limit) {
        worker.LinkLost(kLostSilence);
        return 0;
    }
    if (head->step == HEXSync) {
        return UsbSync(worker, device);
    }
    if (head->step == HEXApply) {
        NoteOtherDevices();
    }
    for (const HidReport& report : head->reports) {
        if (!device.Write(report)) {
            if (g_bLinkRunning && !worker.IsStopping()) {
                worker.LinkLost(kLostSilence);
            }
            return 0;
        }
    }
    return g_bLinkRunning && !worker.IsStopping() ? 1 : 0;
}

// The sync reports go out every few milliseconds for a fixed time; then the
// sync packet is done with. The device may drop off the bus meanwhile, which
// the view ignores during the sync.
int CFirmwareLink::UsbSync(CLinkWorker& worker, HidDevice& device) {
    const HidReport sync = SyncReport();
    ShowUpdateStatus(kTextUsbProbing);
    for (;;) {
        device.Write(sync);
        if (!worker.Pause(m_timings.usbSyncInterval)) {
            return 0;
        }
        if (SinceStart() > m_timings.usbSyncTime) {
            m_command.CompleteHead();
            return 0;
        }
        if (!g_bLinkRunning) {
            return 0;
        }
    }
}

int CFirmwareLink::UsbHexRead(CLinkWorker& worker, HidDevice& device) {
    const int step = m_nFirmwareStep;
    const Clock::duration wait = UsbStepWait(step);
    if (step == IAP_DSP_REQUEST_INFO) {
        ShowUpdateStatus(kTextErasing);
    }
    for (;;) {
        if (worker.IsStopping()) {
            return 0;
        }
        if (!g_bLinkRunning) {
            // The device left the bus before it confirmed the apply step: the
            // update cannot go on. After the end step it may have restarted
            // with the new firmware: sent, but not confirmed.
            if (step == HEXApply) {
                worker.LinkLost(kLostSilence);
            }
            return step == HEXEnd ? Unanswered(worker) : 0;
        }
        const Clock::duration left = wait - SinceStart();
        if (left <= Clock::duration::zero()) {
            return Unanswered(worker);
        }
        HidReport report{};
        switch (device.Read(report, std::chrono::duration_cast<ms>(left) + ms(1))) {
            case HidReadResult::Report:
                if (g_bUpdateCancel) {
                    return 1;
                }
                if (report[kReportIndexAt] == step && m_command.ReceiveHidReport(report) == 1) {
                    return step == HEXApply ? ReopenAfterApply(worker) : 1;
                }
                if (HeadRefused()) {
                    // Only the erase step is worth another send.
                    if (step != IAP_DSP_REQUEST_INFO) {
                        worker.LinkLost(kLostSilence);
                    }
                    return 0;
                }
                break;
            case HidReadResult::Timeout:
                break;  // the wait is checked at the top
            case HidReadResult::Interrupted:
                break;  // a stop shows at the top
            case HidReadResult::Closed:
                return 0;
            case HidReadResult::Error:
                if (worker.IsStopping()) {
                    return 0;
                }
                if (step == HEXEnd) {
                    return Unanswered(worker);  // gone while its answer was awaited
                }
                if (g_bLinkRunning) {
                    worker.LinkLost(kLostSilence);
                }
                return 0;
        }
    }
}

// The bus is looked at before the step is sent, not after its answer: the
// device restarts as soon as it has the step, and may be back under its new
// path before the answer has been read.
void CFirmwareLink::NoteOtherDevices() {
    m_otherDevices = m_usb.ListHidPaths();
    std::erase(m_otherDevices, m_usb.GetHidPath());
}

// The device restarts after the apply step and may come back under another
// path: the old one is released and forgotten, and the device is looked for
// anew until it opens or the time is up. Another device of the kind plugged
// in beside it is never taken for it: only a path that was not on the bus
// before the apply step went out, or the old one, will do.
int CFirmwareLink::ReopenAfterApply(CLinkWorker& worker) {
    const std::vector<std::string> others = m_otherDevices;
    m_usb.FindHidDevices();  // with the device away the link is not running
    if (!worker.Pause(m_timings.applyRestartPause)) {
        return 0;
    }
    m_usb.CloseHidDevice();
    m_usb.SetHidPath({});
    const auto deadline = m_clock.Now() + m_timings.reopenLimit;
    for (;;) {
        m_usb.FindHidDevices();
        for (const std::string& path : m_usb.GetHidPaths()) {
            if (std::ranges::find(others, path) == others.end() && m_usb.ConnectUsbPath(path)) {
                m_command.ResetReceiver();
                return 1;
            }
        }
        if (m_clock.Now() >= deadline) {
            break;
        }
        if (!worker.Pause(m_timings.reopenRetry)) {
            return 0;
        }
    }
    worker.LinkLost(kLostSilence);
    return 0;
}

// --- TCP ---

// A module that is no longer reachable (the computer left its subnet) ends
// the update as a step's silence does with it unreachable; waiting for it to
// come back would be a wait without end.
int CFirmwareLink::NetHexExchange(CLinkWorker& worker) {
    if (!m_net.IsReachable()) {
        worker.LinkLost(kLostSilence);
        return 0;
    }
    m_exchangeStart = m_clock.Now();
    return NetHexWrite(worker) ? NetHexRead(worker) : 0;
}

int CFirmwareLink::NetHexWrite(CLinkWorker& worker) {
    const std::optional<Head> head = TakeHead();
    if (!head) {
        worker.Pause(m_timings.noLinkPause);
        return 0;
    }
    if (head->attempts > kNetMaxSends) {
        worker.LinkLost(kLostSilence);
        return 0;
    }
    if (head->step == HEXSync) {
        return NetSync(worker);
    }
    return NetSendReports(worker, head->reports);
}

// Back to back for a fixed time: the module forwards them as fast as it can.
int CFirmwareLink::NetSync(CLinkWorker& worker) {
    const HidReport sync = SyncReport();
    ShowUpdateStatus(kTextNetProbing);
    for (;;) {
        if (!m_net.Send(sync)) {
            m_net.Close();
            if (!worker.Pause(m_timings.netSyncRetryPause)) {
                return 0;
            }
            NetConnect();
        }
        if (SinceStart() > m_timings.netSyncTime) {
            m_command.CompleteHead();
            return 0;
        }
        if (!m_net.IsReachable() || worker.IsStopping()) {
            return 0;
        }
    }
}

// The frame travels as 65-byte report images over TCP too. A failed send
// reconnects once and starts the frame over.
int CFirmwareLink::NetSendReports(CLinkWorker& worker, const std::vector<HidReport>& reports) {
    bool reconnected = false;
    for (std::size_t i = 0; i < reports.size();) {
        if (m_net.Send(reports[i])) {
            if (!m_net.IsReachable() || worker.IsStopping()) {
                return 0;
            }
            ++i;
            continue;
        }
        m_net.Close();
        if (!worker.Pause(m_timings.netSendRetryPause)) {
            return 0;
        }
        if (reconnected || !m_net.IsReachable() || !NetConnect()) {
            worker.LinkLost(kLostSilence);
            return 0;
        }
        reconnected = true;
        i = 0;
    }
    return 1;
}

void CFirmwareLink::NetReconnect() {
    m_net.Close();
    NetConnect();
}

// A new connection starts with an empty assembler: nothing the old one left
// half received can swallow the first answer on it.
int CFirmwareLink::NetConnect() {
    m_command.ResetReceiver();
    return m_net.Connect();
}

// The step's wait is a deadline counted from its send, as over USB: frames
// that answer nothing come and are dropped without stretching it, so the
// update ends within its steps' waits and sends whatever the module sends.
int CFirmwareLink::NetHexRead(CLinkWorker& worker) {
    const int step = m_nFirmwareStep;
    const Clock::duration wait = NetStepWait(step);
    // The command exchange's wait comes back whatever ends this read.
    struct RestoreWait {
        CNet_Socket& net;
        ms wait;
        ~RestoreWait() { net.SetRecvTimeout(wait); }
    } restore{m_net, m_timings.netReceiveWait};
    if (step == IAP_DSP_REQUEST_INFO) {
        ShowUpdateStatus(kTextErasing);
    }
    std::array<std::uint8_t, kNetReplyBytes> buffer{};
    for (;;) {
        if (worker.IsStopping()) {
            return 0;
        }
        const Clock::duration left = wait - SinceStart();
        if (left <= Clock::duration::zero() || !m_net.IsReachable()) {
            return NoAnswer(worker, step);
        }
        m_net.SetRecvTimeout(std::chrono::duration_cast<ms>(left) + ms(1));
        std::size_t count = 0;
        switch (m_net.Receive(buffer, count)) {
            case NetReceive::Data:
                if (m_command.ReceiveNetData(std::span(buffer).first(count)) == 1) {
                    return 1;
                }
                if (HeadRefused()) {
                    // Sent again within its two sends; a refused end step
                    // means the device did not take the firmware.
                    if (step == HEXEnd) {
                        worker.LinkLost(kLostSilence);
                        return 0;
                    }
                    return 1;
                }
                break;
            case NetReceive::Timeout:
                break;  // the deadline is checked at the top
            case NetReceive::Error:
                // The module reset the link: it gets a moment before the
                // reconnect.
                if (step != HEXEnd && !worker.Pause(m_timings.netResetPause)) {
                    return 0;
                }
                return NoAnswer(worker, step);
            case NetReceive::Closed:
                return NoAnswer(worker, step);
            case NetReceive::Interrupted:
                break;  // a stop shows at the top
        }
    }
}

// The answer did not come: the time ran out, or the link dropped, perhaps
// with part of it on the way. An end step is over unconfirmed; any other
// step goes out once more on a new connection (its sends counted), while
// the module is still reachable.
int CFirmwareLink::NoAnswer(CLinkWorker& worker, int step) {
    if (step == HEXEnd) {
        return Unanswered(worker);
    }
    if (!m_net.IsReachable()) {
        worker.LinkLost(kLostSilence);
        return 1;
    }
    NetReconnect();
    return 1;
}
