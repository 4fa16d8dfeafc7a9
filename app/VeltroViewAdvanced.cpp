// The main view's side of the advanced window and the preset panel: the
// sends and the link they ask for, and the link's notices for an open
// advanced window.
#include "app/Adv_Seting.h"
#include "app/DisplayDlg.h"
#include "app/ShellGlobals.h"
#include "app/VeltroView.h"
#include "device/LinkController.h"
#include "device/SendHub.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputDlg.h"
#include "platform/core/TransferProgress.h"
#include "platform/core/TransferProgressState.h"

namespace {

CAdv_Seting* OpenAdvancedWindow() {
    return qobject_cast<CAdv_Seting*>(g_pAdvSetingDlg);
}

}  // namespace

void CVeltroView::SendCommand(int index, int slot) {
    SendHub().SendCommand(index, slot);
}

void CVeltroView::SendCommands(std::initializer_list<int> indexes, int slot) {
    SendHub().SendCommands(indexes, slot);
}

void CVeltroView::RequestInputBlockSend(int flag) {
    SendHub().RequestInputBlockSend(flag);
}

void CVeltroView::RequestMasterBlockSend(int flag) {
    SendHub().RequestMasterBlockSend(flag);
}

void CVeltroView::RequestOptionBlockSend() {
    SendHub().RequestOptionBlockSend(1);
}

void CVeltroView::SaveLineSet() {
    m_folders.SaveLineSet();
    m_OutputDlg->Graph().RedrawGraph(-1);
}

int CVeltroView::ClickConnect() {
    OnConnectButton();
    return m_controller->IsLinked();
}

int CVeltroView::IsLinked() const {
    return m_controller->IsLinked();
}

void CVeltroView::ReadPresetFromDevice(int slot, int flag) {
    SendHub().ReadPresetFromDevice(slot, flag);
}

bool CVeltroView::TransferWindowShown() const {
    return m_transferWindow && m_transferWindow->isVisible();
}

// The send functions and the reply side stop naming the window before it
// goes; later transfers run without one. Its progress stays the view's: the
// worker may still hold it.
void CVeltroView::CloseTransferWindow() {
    if (!m_transferWindow) {
        return;
    }
    m_controller->SetTransferWindow(nullptr);
    TransferProgress* progress = m_transferProgress.get();
    g_pTransferProgress.compare_exchange_strong(progress, nullptr);
    if (g_pDisplayDlg == m_transferWindow) {
        g_pDisplayDlg = nullptr;
    }
    m_transferWindow->Close();
    m_transferWindow = nullptr;
}

void CVeltroView::RefreshFromDevice() {
    if (CAdv_Seting* window = OpenAdvancedWindow()) {
        window->RefreshFromDevice();
    }
}

void CVeltroView::EnableWifiResetButton(int synced) {
    if (CAdv_Seting* window = OpenAdvancedWindow()) {
        window->EnableWifiResetButton(synced);
    }
}

void CVeltroView::EnableAdvancedControls(int running) {
    if (CAdv_Seting* window = OpenAdvancedWindow()) {
        window->EnableLinkControls(running);
    }
}

void CVeltroView::ShowNetAddress() {
    if (CAdv_Seting* window = OpenAdvancedWindow()) {
        window->ShowNetAddress();
    }
}
