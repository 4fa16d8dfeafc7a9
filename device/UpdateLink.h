#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "device/FirmwareLink.h"
#include "device/FirmwareUpdate.h"
#include "device/LinkTimings.h"
#include "platform/core/Clock.h"

class CKTVCommand;
class CLinkWorker;
class CNet_Socket;
class CSendHub;
class CUsbLink;
class MessageTarget;
class StatusTextSink;
class TransferProgress;

// The firmware update's side of the link, as the update dialog drives it:
// the file loaded and checked, the update's link opened over USB or TCP in
// firmware mode (the worker then runs the update's exchange instead of the
// command exchange), the dialog's probe tries, a cancel, and the update's
// end.
//
// It owns the update's state and its exchange, which it lends the worker for
// firmware mode. The state lives in the program-wide flags the worker and the
// transports read: the firmware mode (g_nFlags entry 17), the probe (entry
// 14), whether the link-choice dialog chose the link state (entry 18), the
// cancel (g_bUpdateCancel), the step in flight (g_nFirmwareStep, set by the
// exchange), the file's path (g_strFirmwarePath) and the dialog's bar and
// status line (g_pUpdateProgress, g_pUpdateStatus). Only this class writes
// them; the dialog and the link controller ask and tell it.
//
// The queue, the USB side, the worker, the send functions and the network
// link are the link controller's, which makes one, closes the link for it
// (closeLink) and hands it the update's messages (WM_UPDATE_DONE,
// WM_NET_UPDATE_FAILED). GUI thread only; no lock is held across a box.
class CUpdateLink {
public:
    CUpdateLink(CKTVCommand& command, CUsbLink& usb, CLinkWorker& worker, CNet_Socket& net,
                const CSendHub& hub, MessageTarget& target, std::function<void()> closeLink,
                const LinkTimings& timings = {}, const Clock& clock = Clock::Steady());
    ~CUpdateLink();
    CUpdateLink(const CUpdateLink&) = delete;
    CUpdateLink& operator=(const CUpdateLink&) = delete;

    // The firmware file's path, as the dialog shows it and the loader reads
    // it; the start-up settings and the browse command set it too.
    static const std::string& FirmwarePath();
    static void SetFirmwarePath(std::string path);
    // The link the user chose in the link-choice dialog: entry 18 tells
    // whether state is the link state already. The link state itself
    // changes only as the link controller closes and opens the link.
    static void ChooseConnectLink(int state);

    // A new update from the file at path: no cancel or probe is left from
    // before, the path is kept, and the file is loaded (LoadFirmwareFile).
    int BeginUpdate(std::string path);
    // Reads the kept path and takes its images (1), or shows "Update file
    // error!" and returns 0, forgetting a path that does not open; nothing
    // is sent either way.
    int LoadFirmwareFile();
    // The update dialog's progress range for the loaded file.
    int UpdateSteps() const { return m_update.UpdateSteps(); }

    // The USB devices on the bus now, free or not.
    std::vector<std::string> FindUsbPaths();
    // The network watch found the Wi-Fi module (the update may use it).
    int IsNetReachable() const;
    // A link is open (the view's link flag).
    int IsLinked() const;

    // The worker runs the update's exchange.
    static int IsFirmwareMode();
    // Firmware mode off; 1 when it was on. Whoever ends an update without
    // this object at hand (the about box) calls it too.
    static int EndFirmwareMode();
    // The dialog's probe is trying the update's link: a device plugged in
    // meanwhile is left to it.
    int IsProbeRunning() const;
    void SetProbeRunning(int running);
    // An update runs, or waits for its link.
    int IsUnderWay() const { return IsFirmwareMode() || IsProbeRunning(); }
    // The step code of the firmware packet in flight (0 outside an update).
    int FirmwareStep() const;

    // The update dialog's progress bar and status line take the worker's
    // progress and texts while attached; detaching forgets only these two.
    void AttachDialog(TransferProgress* bar, StatusTextSink* status);
    void DetachDialog(TransferProgress* bar, StatusTextSink* status);
    // The dialog is gone: no probe, bar or status line, no firmware mode.
    void EndDialog();

    // The Update command starts no wait for a handshake left from before.
    void DropHandshakeWait();
    // Ends the link that is open, if any, before the update takes one.
    void CloseLinkForUpdate();
    // The update's link becomes USB (through path) or the network (the probe
    // tries the same link again when it does not open now); open it and wake
    // the worker in firmware mode; 1 when it opened.
    int OpenUsbForUpdate(const std::string& path);
    int OpenNetForUpdate();
    // One try of the probe over the link state's link: 1 when the update's
    // link is open. A try that is not quiet is the last and says why.
    int ProbeUpdateLink(int quiet);
    // A probe that ended without a link leaves no link state behind, or the
    // connects that start only from none (the module found, a device plugged
    // in) would never run again.
    void ForgetUnopenedLink();
    // Quit during an update: the cancel under way while the link closes,
    // firmware mode left, the failure said.
    void CancelUpdateLink();

    // WM_UPDATE_DONE: lParam kUpdateDoneCode (confirmed),
    // kUpdateUnconfirmedCode (sent but not confirmed) or kUpdateInDoubtCode
    // (failed: a step may have been taken twice); each ends the link.
    void OnUpdateDone(std::intptr_t code);
    // WM_NET_UPDATE_FAILED: the probe gave up on the module.
    void OnNetUpdateFailed();
    // The failed-update text, also into the update dialog's status line;
    // after a step that may have been taken twice, with the line that the
    // device may hold an incomplete image.
    void ShowUpdateFailed() const;

private:
    // The queue emptied and firmware mode set, before the worker is woken.
    void EnterFirmwareMode();
    void LeaveFirmwareMode();
    // The update's link is the one the link state names.
    void ChooseUpdateLink(int linkState);
    int ConnectNetForUpdate();

    CKTVCommand& m_command;
    CUsbLink& m_usb;
    CLinkWorker& m_worker;
    CNet_Socket& m_net;
    const CSendHub& m_hub;
    MessageTarget& m_target;
    std::function<void()> m_closeLink;
    CFirmwareUpdate m_update;
    CFirmwareLink m_exchange;
};
