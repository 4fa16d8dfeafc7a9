/*
 * Forwards the level and delay page's calls one for one: the busy timer to the status hold, and
 * both sends to the send hub.
 */
#include "app/ViewLevelDelayHost.h"

#include "device/SendHub.h"
#include "device/StatusHold.h"

void ViewLevelDelayHost::StartBusyTimer() {
    m_hold.StartBusyTimer();
}

void ViewLevelDelayHost::RequestMasterBlockSend(int flag) {
    m_hub.RequestMasterBlockSend(flag);
}

void ViewLevelDelayHost::SendCommand(int index, int slot) {
    m_hub.SendCommand(index, slot);
}
