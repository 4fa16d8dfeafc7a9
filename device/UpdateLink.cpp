/*
 * Carries a firmware update from its file to its finished link for the update dialog. BeginUpdate
 * loads the file, OpenUsbForUpdate or OpenNetForUpdate opens a link and puts the worker in
 * firmware mode, ProbeUpdateLink retries for the dialog's probe, and OnUpdateDone or
 * CancelUpdateLink take the link down. The update's state sits in program-wide flags so the worker
 * and transports can read it without this object. The exchange member is lent to the worker at
 * construction and withdrawn at destruction.
 */
#include "device/UpdateLink.h"

#include "device/KTVCommand.h"
#include "device/LinkFlags.h"
#include "device/LinkMessages.h"
#include "device/LinkWorker.h"
#include "device/Net_Socket.h"
#include "device/ReplyMessages.h"
#include "device/SendHub.h"
#include "device/StatusTextSink.h"
#include "device/UpdateTexts.h"
#include "device/UsbLink.h"
#include "image/Flags.h"
#include "image/TextFields.h"
#include "platform/core/Ask.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"

namespace {

// Message-box codes: a prompt and a warning that close themselves.
constexpr int kPromptCode = 2000;
constexpr int kWarningCode = 2001;

}  // namespace

CUpdateLink::CUpdateLink(CKTVCommand& command, CUsbLink& usb, CLinkWorker& worker, CNet_Socket& net,
                         const CSendHub& hub, MessageTarget& target,
                         std::function<void()> closeLink, const LinkTimings& timings,
                         const Clock& clock)
    : m_command(command),
      m_usb(usb),
      m_worker(worker),
      m_net(net),
      m_hub(hub),
      m_target(target),
      m_closeLink(std::move(closeLink)),
      m_exchange(command, m_update, usb, net, timings, clock) {
    // The worker keeps a pointer to m_exchange; the destructor sets it back to null, so the worker
    // is never left with an exchange that is gone.
    m_worker.SetFirmwareExchange(&m_exchange);
}

CUpdateLink::~CUpdateLink() {
    m_worker.SetFirmwareExchange(nullptr);
}

const std::string& CUpdateLink::FirmwarePath() {
    return g_strFirmwarePath;
}

void CUpdateLink::SetFirmwarePath(std::string path) {
    g_strFirmwarePath = std::move(path);
}

int CUpdateLink::BeginUpdate(std::string path) {
    // A cancel or probe flag left by an earlier update would otherwise act on this one before it
    // starts.
    g_bUpdateCancel = 0;
    SetProbeRunning(0);
    SetFirmwarePath(std::move(path));
    return LoadFirmwareFile();
}

int CUpdateLink::LoadFirmwareFile() {
    FirmwareFile::Error error = FirmwareFile::Error::None;
    const std::optional<FirmwareFile> file = FirmwareFile::Read(FirmwarePath(), error);
    if (!file) {
        // Only a file that would not open clears the path; a file that opened but failed to read
        // keeps it.
        if (error == FirmwareFile::Error::Unopenable) {
            g_strFirmwarePath.clear();
        }
        AfxMessageBox(Tr(kTextUpdateFileError), MB_OK, g_bChinese ? -2 : -3);
        return 0;
    }
    m_update.Load(*file);
    return 1;
}

std::vector<std::string> CUpdateLink::FindUsbPaths() {
    m_usb.FindHidDevices();
    return m_usb.GetHidPaths();
}

int CUpdateLink::IsNetReachable() const {
    return m_net.IsReachable();
}

int CUpdateLink::IsLinked() const {
    return m_worker.IsLinked();
}

int CUpdateLink::IsFirmwareMode() {
    return g_nFlags[kFlagFirmwareMode].load() != 0 ? 1 : 0;
}

int CUpdateLink::EndFirmwareMode() {
    return g_nFlags[kFlagFirmwareMode].exchange(0) != 0 ? 1 : 0;
}

int CUpdateLink::IsProbeRunning() const {
    return g_nFlags[kFlagUpdateProbe].load() != 0 ? 1 : 0;
}

void CUpdateLink::SetProbeRunning(int running) {
    g_nFlags[kFlagUpdateProbe] = running ? 1 : 0;
}

// The exchange leaves the last step it sent behind when the update ends.
int CUpdateLink::FirmwareStep() const {
    // The exchange leaves its last step in g_nFirmwareStep, so outside firmware mode 0 is reported
    // instead.
    return IsFirmwareMode() ? g_nFirmwareStep.load() : 0;
}

void CUpdateLink::AttachDialog(TransferProgress* bar, StatusTextSink* status) {
    g_pUpdateProgress = bar;
    g_pUpdateStatus = status;
}

void CUpdateLink::DetachDialog(TransferProgress* bar, StatusTextSink* status) {
    // Each pointer is cleared only if it is still the one passed in, so a dialog detaching late
    // does not erase a newer dialog's bar or status line.
    g_pUpdateProgress.compare_exchange_strong(bar, nullptr);
    g_pUpdateStatus.compare_exchange_strong(status, nullptr);
}

void CUpdateLink::EndDialog() {
    SetProbeRunning(0);
    g_pUpdateProgress = nullptr;
    g_pUpdateStatus = nullptr;
    EndFirmwareMode();
}

void CUpdateLink::DropHandshakeWait() {
    g_nFlags[kFlagHandshakeWait] = 0;
}

void CUpdateLink::CloseLinkForUpdate() {
    if (IsLinked()) {
        // The worker's thread is stopped before the controller's callback closes the link; with no
        // link open nothing happens.
        m_worker.StopCommThread(1);
        m_closeLink();
    }
}

void CUpdateLink::EnterFirmwareMode() {
    // The queue is emptied before the flag is set and before callers wake the worker, so the woken
    // worker finds no command left from before.
    m_command.ClearQueue();
    m_command.ForgetUpdateDoubt();  // what an earlier update left is not this one's
    g_nFlags[kFlagFirmwareMode] = 1;
}

void CUpdateLink::LeaveFirmwareMode() {
    EndFirmwareMode();
    m_command.ClearQueue();
}

// The link state is the update's choice now, not one the connect dialog kept
// (entry 18).
void CUpdateLink::ChooseUpdateLink(int linkState) {
    g_nLinkState = linkState;
    g_nFlags[kFlagSameLinkChosen] = 0;
}

void CUpdateLink::ChooseConnectLink(int state) {
    // Entry 18 becomes 1 only when the chosen state equals the current one, for example choosing
    // USB while g_nLinkState is already USB; otherwise 0.
    g_nFlags[kFlagSameLinkChosen] = g_nLinkState.load() == state ? 1 : 0;
}

int CUpdateLink::OpenUsbForUpdate(const std::string& path) {
    // Set before the connect, so a failed open still leaves USB as the link state that
    // ProbeUpdateLink retries.
    ChooseUpdateLink(kLinkUsb);
    if (!m_usb.ConnectUsbPath(path)) {
        return 0;
    }
    EnterFirmwareMode();
    m_worker.WakeCommThread();
    return 1;
}

int CUpdateLink::OpenNetForUpdate() {
    ChooseUpdateLink(kLinkNet);
    return ConnectNetForUpdate();
}

int CUpdateLink::ConnectNetForUpdate() {
    // The module must be reachable and the connect succeed; either failing returns 0 with firmware
    // mode, link state and g_bNetOpen untouched.
    if (!m_net.IsReachable() || !m_net.Connect()) {
        return 0;
    }
    EnterFirmwareMode();
    g_nLinkState = kLinkNet;
    g_bNetOpen = 1;
    m_worker.WakeCommThread();
    return 1;
}

int CUpdateLink::ProbeUpdateLink(int quiet) {
    switch (g_nLinkState.load()) {
        case kLinkUsb:
            if (m_usb.ConnectUsb()) {
                EnterFirmwareMode();
                m_worker.WakeCommThread();
                return 1;
            }
            // A quiet try only updates the status line and releases the claim on the current path,
            // so the next try can select a path afresh.
            if (quiet) {
                ShowUpdateStatus(kTextUsbProbing);
                m_usb.ForgetHidPath();
                return 0;
            }
            // The last try leaves firmware mode and empties the queue; the box appears only while
            // a dialog's status line is attached.
            LeaveFirmwareMode();
            m_hub.ShowConnectFailure();
            if (g_pUpdateStatus.load()) {
                AfxMessageBox(Tr(kTextUpdateFailedBang), MB_OK, kWarningCode);
            }
            return 0;
        case kLinkNet:
            if (ConnectNetForUpdate()) {
                return 1;
            }
            if (quiet) {
                ShowUpdateStatus(kTextNetProbing);
                return 0;
            }
            LeaveFirmwareMode();
            ShowUpdateStatus(kTextUpdateFailed);
            // Posted, not shown here: OnNetUpdateFailed shows the failure when the message is
            // handled.
            m_target.PostMessage(WM_NET_UPDATE_FAILED, 0, 0);
            return 0;
        // Any other link state makes every try fail, so the probe runs out its tries with no link.
        default:
            return 0;
    }
}

void CUpdateLink::ForgetUnopenedLink() {
    if (!IsLinked()) {
        // An open link keeps its state; only an unopened one is reset to none.
        g_nLinkState = kLinkNone;
    }
}

void CUpdateLink::CancelUpdateLink() {
    // Raised only while the link closes and firmware mode ends, then lowered before the box
    // returns control, so later code does not see a cancel.
    g_bUpdateCancel = 1;
    CloseLinkForUpdate();
    EndFirmwareMode();
    AfxMessageBox(Tr(kTextUpdateFailedBang), MB_OK, kWarningCode);
    g_bUpdateCancel = 0;
}

void CUpdateLink::OnUpdateDone(std::intptr_t code) {
    // Any other code is ignored, leaving the worker, firmware mode and link as they are.
    if (code != kUpdateDoneCode && code != kUpdateUnconfirmedCode && code != kUpdateInDoubtCode) {
        return;
    }
    // The same order as CloseLinkForUpdate: worker stopped, firmware mode off, link closed, and
    // only then the box.
    m_worker.StopCommThread(1);
    EndFirmwareMode();
    m_closeLink();
    if (code == kUpdateDoneCode) {
        AfxMessageBox(Tr(kTextUpdateDone), MB_OK, kPromptCode);
        return;
    }
    // The reply side has put the same text into the status line; it stays
    // until the user has read it.
    const TextPair& text = code == kUpdateInDoubtCode ? kTextUpdateInDoubt : kTextUpdateUnconfirmed;
    AfxMessageBox(Tr(text), MB_OK, g_bChinese ? -4 : -5);
}

void CUpdateLink::OnNetUpdateFailed() {
    m_hub.ShowConnectFailure();
    AfxMessageBox(Tr(kTextUpdateFailed), MB_OK, kWarningCode);
}

void CUpdateLink::ShowUpdateFailed() const {
    // UpdateInDoubt selects the text whose second line warns of an incomplete image.
    const TextPair& text = m_command.UpdateInDoubt() ? kTextUpdateInDoubt : kTextUpdateFailed;
    ShowUpdateStatus(text);
    AfxMessageBox(Tr(text), MB_OK, kWarningCode);
}
