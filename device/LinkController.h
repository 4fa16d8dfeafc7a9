#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/DeviceDataHandler.h"
#include "device/FirmwareLink.h"
#include "device/FirmwareUpdate.h"
#include "device/HidWatch.h"
#include "device/KTVCommand.h"
#include "device/LinkTimings.h"
#include "device/LinkWorker.h"
#include "device/SendHub.h"
#include "device/SerialPort.h"
#include "device/StatusHold.h"
#include "device/UsbLink.h"
#include "platform/core/Clock.h"

class CKTV_Data;
class CNet_Socket;
class HidBackend;
class HidPathClaims;
class LinkView;
class MessageTarget;
class TransferWindow;
struct LinkOptions;

// Opens and closes the link to the device for the main view: USB at
// start-up, the connect button's choice of free USB devices and the Wi-Fi
// module, a device plugged in or pulled out, and the network module once the
// watch finds it. Every connect runs the same opening: the queue emptied, the
// handshake and the version label requested, the worker woken; only a device
// whose label matches gets its state read into the model. It also handles
// the link's messages (link lost, empty reply, transfer and update done) and
// opens and closes the firmware update's link.
//
// It owns the link object, the USB side, the worker, the send functions, the
// device-data handlers, the status hold and the USB watch; the network link
// and the model are the caller's. Everything it and its parts post goes to
// target, the main view's receiver, whose handlers call HandleLinkMessage (or
// the handlers one by one). GUI thread only, except where noted. No lock is
// held across a message box or a wait for the worker: a handler changes the
// link state first and shows its box last.
class CLinkController {
public:
    // The version label a device must carry: its first eight characters.
    static constexpr std::string_view kExpectedVersion = "DOVO-DI2.00";

    CLinkController(CKTV_Data& model, HidBackend& hid, HidPathClaims& claims, CNet_Socket& net,
                    const LinkOptions& options, MessageTarget& target,
                    const LinkTimings& timings = {}, const Clock& clock = Clock::Steady());
    // Shutdown, and nothing posts to target any more.
    ~CLinkController();
    CLinkController(const CLinkController&) = delete;
    CLinkController& operator=(const CLinkController&) = delete;

    // The view's widgets and the transfer window (not owned; nullptr: none).
    void SetView(LinkView* view);
    void SetTransferWindow(TransferWindow* window) { m_hub.SetTransferWindow(window); }

    // The parts the main view calls directly.
    CSendHub& SendHub() { return m_hub; }
    CDeviceDataHandler& DeviceData() { return m_data; }
    CKTVCommand& Command() { return m_command; }
    CLinkWorker& Worker() { return m_worker; }
    CUsbLink& Usb() { return m_usb; }
    CStatusHold& StatusHold() { return m_hold; }
    int IsLinked() const { return m_worker.IsLinked(); }
    // g_FreeHidPaths as the connect button last built it.
    const std::vector<std::string>& FreeHidPaths() const { return m_freeHidPaths; }

    // The numbers HandleLinkMessage takes.
    static std::span<const std::uint32_t> LinkMessages();
    // Runs the handler of a link message; false for another number.
    bool HandleLinkMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);

    // Message and command handlers.
    void OnConnectUsbMessage();  // start-up: USB, then the watches
    void OnConnectButton();
    void OnDeviceMenu(int id);  // kCmdDeviceFirst + i: free path i
    void OnConnectUsbCommand();
    void OnConnectNetCommand() { ConnectNet(); }
    void OnNetDeviceFound();
    void OnStopPingWatch();
    void OnDeviceChange();  // takes the USB watch's changes
    void OnDeviceChange(bool arrived, const std::string& path);
    void CheckDeviceVersion();
    void OnLinkLost(std::intptr_t how);
    void OnEmptyReply();
    void OnTransferDone();
    void OnUpdateDone(std::intptr_t code);
    void OnNetUpdateFailed();
    // After a device-mode switch: the link of the current state reopened
    // with the normal opening sequence.
    void RelinkDevice();

    // Connecting and closing.
    int ConnectUsb();
    // Opens path when free and runs the opening; 1 on success.
    int ConnectUsbPath(const std::string& path);
    // Only without a link: the module on the subnet and connected, then the
    // opening; otherwise the network failure text. 1 on success.
    int ConnectNet();
    // Only with a serial port named at start-up, which then stands in for
    // USB and the network: opens it and runs the opening. 1 on success.
    int ConnectSerial();
    void CloseUsb();
    void CloseNet();
    void CloseSerial();
    // CloseUsb, CloseNet or CloseSerial by g_nLinkState.
    void CloseLink();
    // The opening sequence after a successful open.
    void OpenLink();
    void SetConnectButton(int linked);
    void SetLinkPicture(int linked);
    // The close button and the view's destruction: worker, USB claim and
    // both watches stopped.
    void Shutdown();

    // The firmware update. LoadFirmwareFile reads g_strFirmwarePath and
    // takes its images (1), or shows "Update file error!" and returns 0,
    // forgetting a path that does not open; nothing is sent either way.
    int LoadFirmwareFile();
    // The update dialog's progress range for the loaded file.
    int UpdateSteps() const { return m_firmwareUpdate.UpdateSteps(); }
    // The network watch found the Wi-Fi module (the update may use it).
    int IsNetReachable() const;
    void CloseLinkForUpdate();
    int OpenUsbForUpdate(const std::string& path);
    int OpenNetForUpdate();
    // One try of the probe: 1 when the update's link is open.
    int ProbeUpdateLink(int quiet);
    void CancelUpdateLink();

private:
    // The connect button's branch for an open link.
    void DisconnectLink();
    void StopLinkThread();
    void MarkClosed();
    void ShowVersionMismatch(int expected, int device) const;
    // The failed-update text, also into the update dialog's status line.
    void ShowUpdateFailed(bool bang) const;
    bool SerialChosen() const;

    CKTV_Data& m_model;
    CNet_Socket& m_net;
    const LinkOptions& m_options;
    MessageTarget& m_target;
    const LinkTimings m_timings;
    LinkView* m_view = nullptr;

    CKTVCommand m_command;
    CUsbLink m_usb;
    CLinkWorker m_worker;
    CSerialPort m_serial;
    CStatusHold m_hold;
    CSendHub m_hub;
    CDeviceDataHandler m_data;
    CHidWatch m_hidWatch;
    CFirmwareUpdate m_firmwareUpdate;
    CFirmwareLink m_firmwareLink;
    std::vector<std::string> m_freeHidPaths;
    int m_bLinkPicture = 0;
};
