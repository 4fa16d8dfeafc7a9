#pragma once

#include <QPointer>

#include <memory>

#include "device/HidPathClaims.h"
#include "device/HidapiBackend.h"
#include "device/Net_Socket.h"
#include "device/SystemReachabilityProbe.h"
#include "platform/qt/MessageReceiver.h"

class CDisplayDlg;
class CLinkController;
class CKTV_Data;
class QWidget;

// Holds the link until the main view exists: the link controller over the
// system's USB devices, the lock-file claims and the network link, the
// transfer window, and a receiver that hands the link messages to the
// controller. It posts the start-up connect. All of this is the main view's
// to own; the view replaces this class.
class CLinkHost {
public:
    // model: the document's preset model; parent: the transfer window's owner.
    CLinkHost(CKTV_Data& model, QWidget* parent);
    ~CLinkHost();
    CLinkHost(const CLinkHost&) = delete;
    CLinkHost& operator=(const CLinkHost&) = delete;

    // The view's firmware-update command: the update dialog, modal, on the
    // controller's update link.
    int RunFirmwareUpdate();

private:
    HidapiBackend m_hid;
    HidPathClaims m_claims;
    SystemReachabilityProbe m_probe;
    CNet_Socket m_net{m_probe};
    MessageReceiver m_receiver;  // outlives the controller, which posts to it
    QPointer<CDisplayDlg> m_window;
    std::unique_ptr<CLinkController> m_controller;
};
