/*
 * Builds the whole link at construction. The transfer dialog is created hidden and published
 * through g_pDisplayDlg and g_pTransferProgress, and the controller is made over the member
 * backends. Each link message id is routed from the receiver to the controller, and a
 * WM_CONNECT_USB is posted to start connecting.
 */
#include "app/LinkHost.h"

#include "app/DisplayDlg.h"
#include "app/ShellGlobals.h"
#include "app/UpgradeDlg.h"
#include "app/Veltro.h"
#include "controls/GradientProgressCtrl.h"
#include "device/LinkController.h"
#include "device/LinkMessages.h"
#include "device/LinkOptions.h"
#include "platform/core/TransferProgress.h"

CLinkHost::CLinkHost(CKTV_Data& model, QWidget* parent) : m_window(new CDisplayDlg(parent)) {
    m_window->HideProgress();
    g_pDisplayDlg = m_window;
    g_pTransferProgress = &m_window->Progress();
    m_controller = std::make_unique<CLinkController>(model, m_hid, m_claims, m_net,
                                                     TheLinkOptions(), m_receiver);
    m_controller->SetTransferWindow(m_window);
    for (const std::uint32_t msg : CLinkController::LinkMessages()) {
        m_receiver.OnMessage(msg, [this, msg](std::intptr_t wParam, std::intptr_t lParam) {
            m_controller->HandleLinkMessage(msg, wParam, lParam);
        });
    }
    m_receiver.PostMessage(WM_CONNECT_USB);
}

CLinkHost::~CLinkHost() {
    // The controller goes first, while the window and the receiver it refers to still exist.
    m_controller.reset();
    delete m_window.data();  // clears the transfer pointers it set
}

int CLinkHost::RunFirmwareUpdate() {
    return ::RunFirmwareUpdate(m_controller->UpdateLink(), theApp.Settings());
}
