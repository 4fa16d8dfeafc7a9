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

// The firmware update's side of the link, as the update dialog drives it:
// the file loaded and checked, the update's link opened over USB or TCP in
// firmware mode (the worker then runs the update's exchange instead of the
// command exchange), the dialog's probe tries, a cancel, and the update's
// end.
//
// It owns the update's state and its exchange, which it lends the worker for
// firmware mode. The queue, the USB side, the worker, the send functions and
// the network link are the link controller's, which makes one, closes the
// link for it (closeLink) and hands it the update's messages
// (WM_UPDATE_DONE, WM_NET_UPDATE_FAILED). GUI thread only; no lock is held
// across a box.
class CUpdateLink {
public:
    CUpdateLink(CKTVCommand& command, CUsbLink& usb, CLinkWorker& worker, CNet_Socket& net,
                const CSendHub& hub, MessageTarget& target, std::function<void()> closeLink,
                const LinkTimings& timings = {}, const Clock& clock = Clock::Steady());
    ~CUpdateLink();
    CUpdateLink(const CUpdateLink&) = delete;
    CUpdateLink& operator=(const CUpdateLink&) = delete;

    // Reads g_strFirmwarePath and takes its images (1), or shows "Update
    // file error!" and returns 0, forgetting a path that does not open;
    // nothing is sent either way.
    int LoadFirmwareFile();
    // The update dialog's progress range for the loaded file.
    int UpdateSteps() const { return m_update.UpdateSteps(); }

    // The USB devices on the bus now, free or not.
    std::vector<std::string> FindUsbPaths();
    // The network watch found the Wi-Fi module (the update may use it).
    int IsNetReachable() const;
    // A link is open (the view's link flag).
    int IsLinked() const;

    // Ends the link that is open, if any, before the update takes one.
    void CloseLinkForUpdate();
    // Open the update's link and wake the worker in firmware mode; 1 when
    // it opened.
    int OpenUsbForUpdate(const std::string& path);
    int OpenNetForUpdate();
    // One try of the probe over the link state's link: 1 when the update's
    // link is open. A try that is not quiet is the last and says why.
    int ProbeUpdateLink(int quiet);
    // Quit during an update: the link closed, firmware mode left, the
    // failure said.
    void CancelUpdateLink();

    // WM_UPDATE_DONE: lParam kUpdateDoneCode (confirmed) or
    // kUpdateUnconfirmedCode (sent but not confirmed); either ends the link.
    void OnUpdateDone(std::intptr_t code);
    // WM_NET_UPDATE_FAILED: the probe gave up on the module.
    void OnNetUpdateFailed();
    // The failed-update text, also into the update dialog's status line.
    static void ShowUpdateFailed(bool bang);

private:
    // The queue emptied and firmware mode set, before the worker is woken.
    void EnterFirmwareMode();
    void LeaveFirmwareMode();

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
