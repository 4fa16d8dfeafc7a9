#include "device/LinkWorker.h"

#include <span>

#include "device/FirmwareExchange.h"
#include "device/KTVCommand.h"
#include "device/LinkFlags.h"
#include "device/LinkMessages.h"
#include "device/Net_Socket.h"
#include "device/ReplyMessages.h"
#include "device/UsbLink.h"
#include "image/Flags.h"
#include "image/TextFields.h"
#include "model/KTV_Data.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/TransferProgress.h"
#include "wire/FrameEncoders.h"
#include "wire/HidDevice.h"

namespace {

constexpr EventSet::Mask kStopMask =
    EventSet::Bit(CLinkWorker::kEventExit) | EventSet::Bit(CLinkWorker::kEventSuspend);
constexpr EventSet::Mask kModeMask = kStopMask | EventSet::Bit(CLinkWorker::kEventFirmware) |
                                     EventSet::Bit(CLinkWorker::kEventCommand);
constexpr EventSet::Mask kResumeMask =
    EventSet::Bit(CLinkWorker::kEventExit) | EventSet::Bit(CLinkWorker::kEventResume);

}  // namespace

CLinkWorker::CLinkWorker(CKTVCommand& command, CKTV_Data& model, CUsbLink& usb, CNet_Socket& net,
                         const LinkTimings& timings, const Clock& clock)
    : m_command(command),
      m_model(model),
      m_usb(usb),
      m_net(net),
      m_timings(timings),
      m_clock(clock) {}

CLinkWorker::~CLinkWorker() {
    EndThread();
}

void CLinkWorker::EndThread() {
    if (m_thread.joinable()) {
        m_events.Set(kEventExit);
        // Ends a read or connect under way; the worker then sees the exit.
        m_usb.Interrupt();
        m_net.Interrupt();
        m_thread.join();
        m_net.ClearInterrupt();
    }
}

void CLinkWorker::StartCommThread() {
    if (m_thread.joinable()) {
        return;
    }
    m_events.ResetAll();
    m_bLostReported = false;
    m_bLastCycleEmpty = false;
    m_bThreadRunning = 1;
    m_bThreadAwake = 0;
    m_thread = std::thread(&CLinkWorker::CommThreadProc, this);
}

void CLinkWorker::WakeCommThread() {
    g_bEmptyReply = 0;
    g_bLinkRunning = 1;
    m_bLinked = 1;
    if (!m_thread.joinable()) {
        StartCommThread();
        m_events.Set(g_nFlags[kFlagFirmwareMode] ? kEventFirmware : kEventCommand);
    }
    if (m_runNotice) {
        m_runNotice(1);
    }
}

int CLinkWorker::StopCommThread(int cleanup) {
    EndThread();
    m_bThreadRunning = 0;
    if (!cleanup) {
        return 0;
    }
    m_bThreadAwake = 1;
    m_events.ResetAll();
    g_bLinkRunning = 0;
    m_bLinked = 0;
    m_net.StartPingWatch();
    if (m_runNotice) {
        m_runNotice(0);
    }
    return 1;
}

void CLinkWorker::SuspendCommThread() {
    m_events.Reset(kEventResume);
    m_events.Set(kEventSuspend);
    m_usb.Interrupt();
    m_net.Interrupt();
}

void CLinkWorker::ResumeCommThread() {
    m_events.Reset(kEventSuspend);
    m_events.Set(kEventResume);
    m_net.ClearInterrupt();  // the suspension's, if nothing took it
}

bool CLinkWorker::Pause(std::chrono::milliseconds duration) const {
    return !m_events.WaitAny(kStopMask, duration).has_value();
}

bool CLinkWorker::IsParked() const {
    return !m_events.IsSet(kEventCommand) && !m_events.IsSet(kEventFirmware);
}

bool CLinkWorker::IsStopping() const {
    return m_events.IsSet(kEventExit) || m_events.IsSet(kEventSuspend);
}

void CLinkWorker::LinkLost(std::intptr_t how) {
    if (!m_bLostReported) {
        m_bLostReported = true;
        Post(WM_LINK_LOST, 0, how);
    }
    // Nothing more to exchange: wait for the view to stop the worker.
    m_events.Reset(kEventCommand);
    m_events.Reset(kEventFirmware);
}

void CLinkWorker::Post(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
    if (MessageTarget* owner = m_owner.load()) {
        owner->PostMessage(msg, wParam, lParam);
    }
}

void CLinkWorker::CommThreadProc() {
    for (;;) {
        m_bThreadRunning = 1;
        m_bThreadAwake = 1;
        const auto event = m_events.WaitAny(kModeMask, m_timings.idleWait);
        if (!event) {
            continue;
        }
        switch (*event) {
            case kEventExit:
                m_bThreadRunning = 0;
                return;
            case kEventSuspend:
                WaitForResume();
                break;
            case kEventFirmware:
                FirmwareCycle();
                break;
            default:
                CommandCycle();
                break;
        }
    }
}

void CLinkWorker::WaitForResume() {
    m_bThreadAwake = 0;
    while (m_events.IsSet(kEventSuspend)) {
        const auto event = m_events.WaitAny(kResumeMask, m_timings.idleWait);
        if (event == kEventExit) {
            return;
        }
        if (event == kEventResume) {
            m_events.Reset(kEventResume);
        }
    }
}

void CLinkWorker::FirmwareCycle() {
    if (g_bUpdateFinished) {
        m_events.Reset(kEventFirmware);
        return;
    }
    const int state = g_nLinkState;
    const bool open = (state == kLinkUsb && g_bLinkRunning) || (state == kLinkNet && g_bNetOpen);
    FirmwareExchange* exchange = m_firmware.load();
    if (open && exchange) {
        exchange->Exchange(*this, state);
    } else {
        Pause(m_timings.noLinkPause);
    }
}

void CLinkWorker::CommandCycle() {
    ++m_nCommandCycles;
    if (g_bUpdateCancel || g_bEmptyReply) {
        // Parked until the link closes.
        m_events.Reset(kEventCommand);
        return;
    }
    switch (g_nLinkState) {
        case kLinkUsb:
            UsbExchange();
            break;
        case kLinkNet:
            if (!g_bNetOpen) {
                Pause(m_timings.noLinkPause);
                return;
            }
            NetExchange();
            break;
        default:
            Pause(m_timings.noLinkPause);
            return;
    }
    Pause(m_timings.pacing);
}

// A changed group polled into an empty queue goes out in the same cycle, so
// an edit never waits. The idle poll goes out only in a cycle that follows
// one without an exchange: the cycle that finds nothing changed ends empty,
// and the device is polled every other cycle.
std::optional<CLinkWorker::Outgoing> CLinkWorker::NextOutgoing(bool cutReports) {
    if (m_command.GetCount() == 0) {
        std::unique_ptr<CSendData> packet = m_model.PollNextChange();
        if (packet && IsIdlePoll(packet->GetData()) && !m_bLastCycleEmpty) {
            m_bLastCycleEmpty = true;
            return std::nullopt;
        }
        m_command.AddPacket(std::move(packet));
    }
    m_bLastCycleEmpty = false;
    Outgoing out;
    const bool any = m_command.WithHead([&](CSendData& head) {
        if (head.GetStepCode() != 0) {
            out.kind = Outgoing::Kind::Firmware;  // only the firmware exchange sends these
            return;
        }
        head.SetAttempts(head.GetAttempts() + 1);
        if (head.GetAttempts() > kMaxSends) {
            out.kind = Outgoing::Kind::Exhausted;
            return;
        }
        // Every send starts at the first byte, also after a refusal or an
        // exchange that ended early.
        head.Rewind();
        head.SetFailedMark(0);
        out.longCommand = head.GetLongCommand() != 0;
        if (cutReports) {
            HidReport report;
            while (head.NextReport(report)) {
                out.reports.push_back(report);
            }
        } else {
            out.frame = head.GetData();
        }
    });
    if (!any) {
        return std::nullopt;
    }
    return out;
}

bool CLinkWorker::HeadRefused() {
    bool refused = false;
    m_command.WithHead([&](CSendData& head) { refused = head.GetFailedMark() != 0; });
    return refused;
}

// One USB exchange. A device closed under the worker is reopened first.
void CLinkWorker::UsbExchange() {
    m_exchangeStart = m_clock.Now();
    const std::shared_ptr<HidDevice> device = m_usb.Device();
    if (!device) {
        if (m_usb.OpenHidDevice()) {
            m_command.ResetReceiver();
            m_command.RewindHead();
        } else {
            LinkLost(kLostSilence);
        }
        return;
    }
    if (!g_bLinkRunning) {
        return;
    }
    const auto out = NextOutgoing(true);
    if (!out || out->kind == Outgoing::Kind::Firmware) {
        return;
    }
    if (out->kind == Outgoing::Kind::Exhausted) {
        LinkLost(kLostSilence);
        return;
    }
    if (UsbWriteReports(*device, *out)) {
        UsbReadReply(*device, out->longCommand);
    }
}

int CLinkWorker::UsbWriteReports(HidDevice& device, const Outgoing& out) {
    for (const HidReport& report : out.reports) {
        if (!g_bLinkRunning || IsStopping()) {
            return 0;
        }
        if (!device.Write(report)) {
            // Closed by the link (reopened next cycle), or gone.
            if (m_usb.Device() && g_bLinkRunning && !IsStopping()) {
                LinkLost(kLostSilence);
            }
            return 0;
        }
    }
    return 1;
}

// Reads until the reply is handled: 1 when the exchange ended (answered,
// refused, or lost), 0 when the link stopped or closed. A reply must begin
// within the reply wait of each read and be whole within the frame limit
// of the send.
int CLinkWorker::UsbReadReply(HidDevice& device, bool longCommand) {
    const auto wait = longCommand ? m_timings.longReplyWait : m_timings.replyWait;
    const auto limit = longCommand ? m_timings.longFrameLimit : m_timings.frameLimit;
    for (;;) {
        if (!g_bLinkRunning || IsStopping()) {
            return 0;
        }
        HidReport report{};
        switch (device.Read(report, wait)) {
            case HidReadResult::Report:
                if (m_command.ReceiveHidReport(report) == 1) {
                    return 1;
                }
                if (HeadRefused()) {
                    return 1;  // it goes out again next cycle
                }
                if (m_clock.Now() - m_exchangeStart > limit) {
                    Pause(m_timings.lostPause);
                    if (g_bLinkRunning) {
                        LinkLost(kLostSilence);
                    }
                    return 0;
                }
                break;
            case HidReadResult::Timeout:
                if (g_bLinkRunning) {
                    LinkLost(kLostSilence);
                }
                return 1;
            case HidReadResult::Interrupted:
                break;  // a stop shows at the top
            case HidReadResult::Closed:
                return 0;  // closed by the link: not an answer
            case HidReadResult::Error:
                if (g_bLinkRunning) {
                    LinkLost(kLostSilence);
                }
                return 0;
        }
    }
}

void CLinkWorker::NetExchange() {
    m_exchangeStart = m_clock.Now();
    const auto out = NextOutgoing(false);
    if (out && NetWriteCommand(*out)) {
        NetReadReply();
    }
}

// Sends the head: 1 when a reply is to be read.
int CLinkWorker::NetWriteCommand(const Outgoing& out) {
    switch (out.kind) {
        case Outgoing::Kind::Firmware:
            return 0;
        case Outgoing::Kind::Exhausted:
            g_bNetOpen = 0;
            LinkLost(kLostSilence);
            return 0;
        case Outgoing::Kind::Send:
            break;
    }
    if (!m_net.Send(out.frame)) {
        Reconnect();
        return 0;
    }
    if (out.longCommand) {
        // The Wi-Fi module resets itself and answers nothing.
        if (Pause(m_timings.longCommandWait)) {
            g_bTransferBusy = 0;
            if (Pause(m_timings.longCommandSettle)) {
                Post(WM_WIFI_RESET_DONE, 0, 0);
            }
        }
        return 0;
    }
    return 1;
}

// Reads until the reply is handled: 1 when the exchange ended, 0 otherwise.
// Silence on the module's subnet is answered with a reconnect (the head
// goes out again, counted); off it, and when the peer closes, the link is
// lost.
int CLinkWorker::NetReadReply() {
    const std::span<std::uint8_t> buffer(m_receiveBuffer);
    for (;;) {
        if (IsStopping()) {
            return 0;
        }
        std::size_t count = 0;
        switch (m_net.Receive(buffer, count)) {
            case NetReceive::Timeout:
                if (m_net.IsOnDeviceSubnet()) {
                    Reconnect();
                    return 0;
                }
                g_bNetOpen = 0;
                LinkLost(kLostSilence);
                return 1;
            case NetReceive::Closed:
            case NetReceive::Error:
                g_bNetOpen = 0;
                LinkLost(kLostSilence);
                return 1;
            case NetReceive::Interrupted:
                continue;  // a stop shows at the top
            case NetReceive::Data:
                if (m_command.ReceiveNetData(buffer.first(count)) == 1) {
                    return 1;
                }
                if (HeadRefused()) {
                    return 1;
                }
                break;
        }
        if (m_clock.Now() - m_exchangeStart >= m_timings.netFrameLimit) {
            if (!m_bLinked) {
                return 0;
            }
            if (m_net.IsOnDeviceSubnet()) {
                Reconnect();
            } else {
                g_bNetOpen = 0;
                LinkLost(kLostOffSubnet);
            }
            return 0;
        }
    }
}

// The new connection starts with an empty assembler: a reply the old one
// left half received cannot swallow the first answer on it.
void CLinkWorker::Reconnect() {
    m_net.Close();
    if (Pause(m_timings.reconnectPause)) {
        m_command.ResetReceiver();
        m_net.Connect();
    }
}
