#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/DeviceDataHandler.h"
#include "device/HidWatch.h"
#include "device/KTVCommand.h"
#include "device/LinkTimings.h"
#include "device/LinkWorker.h"
#include "device/SendHub.h"
#include "device/SerialPort.h"
#include "device/StatusHold.h"
#include "device/UpdateLink.h"
#include "device/UsbLink.h"
#include "platform/core/Clock.h"

class CKTV_Data;
class CNet_Socket;
class HidBackend;
class HidPathClaims;
class LinkView;
class MessageTarget;
class TransferWindow;
class LinkOptions;

// Opens and closes the link to the device for the main view: USB at
// start-up, the connect button's choice of free USB devices and the Wi-Fi
// module, a device plugged in or pulled out, and the network module once the
// watch finds it. Every connect runs the same opening: the queue emptied, the
// handshake and the version label requested, the worker woken; only a device
// whose label matches gets its state read into the model, which a factory
// reset the device took reads again. It also handles
// the link's messages (link lost, empty reply, transfer done, the device's
// data), each by one row of its table.
//
// It owns the link object, the USB side, the worker, the send functions, the
// device-data handlers, the status hold, the USB watch and the firmware
// update's link (CUpdateLink); the network link and the model are the
// caller's. The view and the pages use the send functions (SendHub), the
// update dialog the update's link (UpdateLink). Everything it and its parts
// post goes to target, the main view's receiver, whose handlers call
// HandleLinkMessage. GUI thread only, except where noted. No lock is held
// across a message box or a wait for the worker: a handler changes the link
// state first and shows its box last.
class CLinkController {
public:
    // The version label a device must carry: its first eight characters.
    static constexpr std::string_view kExpectedVersion = "DOVO-DI2.00";

    CLinkController(CKTV_Data& model, HidBackend& hid, HidPathClaims& claims, CNet_Socket& net,
                    LinkOptions& options, MessageTarget& target,
                    const LinkTimings& timings = {}, const Clock& clock = Clock::Steady());
    // Shutdown, and nothing posts to target any more.
    ~CLinkController();
    CLinkController(const CLinkController&) = delete;
    CLinkController& operator=(const CLinkController&) = delete;

    // The view's widgets and the transfer window (not owned; nullptr: none).
    void SetView(LinkView* view);
    void SetTransferWindow(TransferWindow* window) { m_hub.SetTransferWindow(window); }

    // The narrow parts others use: the send functions (the view and the
    // pages), the device-data handlers and the status hold (the view), the
    // firmware update's link (the update dialog).
    CSendHub& SendHub() { return m_hub; }
    CDeviceDataHandler& DeviceData() { return m_data; }
    CStatusHold& StatusHold() { return m_hold; }
    CUpdateLink& UpdateLink() { return m_update; }
    int IsLinked() const { return m_worker.IsLinked(); }
    // Packets waiting in the pending queue.
    int PendingPackets() const { return m_command.GetCount(); }

    // The numbers HandleLinkMessage takes, in the order of its table.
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
    // The Wi-Fi module's reset was answered: done 1, refused 0.
    void OnWifiResetDone(std::intptr_t done);
    // The device took its factory reset: it is read again.
    void OnDeviceResetDone();
    // After a device-mode switch: the link of state (USB or the network;
    // the one open before the switch) reopened with the normal opening
    // sequence, after whatever link is open now is closed.
    void RelinkDevice(int state);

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
    // The link-choice dialog's link: USB, the network or the serial port
    // g_strSerialPort names, by state. The open link stays when it is the
    // one chosen; otherwise it is closed and the chosen one opened as its
    // connect opens it (a failure says so). Entry 18 tells whether the
    // choice was the link state already. Another state changes nothing.
    void ConnectChosenLink(int state);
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

private:
    // One row of the message table: a link message and its handler.
    struct MessageHandler {
        std::uint32_t msg;
        void (*handle)(CLinkController& self, std::intptr_t wParam, std::intptr_t lParam);
    };
    static std::span<const MessageHandler> MessageTable();

    // The module's address and port back to the start-up ones, and shown.
    void RestoreModuleEndpoint();
    // The connect button's branch for an open link.
    void DisconnectLink();
    // The device's state and its live preset read into the model, as after
    // a passed version check.
    void ReadDeviceState();
    void StopLinkThread();
    void MarkClosed();
    void ShowVersionMismatch(int expected, int device) const;
    bool SerialChosen() const;
    // Opens port as the serial link and runs the opening; 1 on success.
    int OpenSerial(const std::string& port);

    CKTV_Data& m_model;
    CNet_Socket& m_net;
    LinkOptions& m_options;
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
    CUpdateLink m_update;
    std::vector<std::string> m_freeHidPaths;  // as the connect button last listed them
    std::string m_serialPort;                 // the port the serial link opened last
    int m_bLinkPicture = 0;
};
