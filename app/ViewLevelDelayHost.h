#pragma once

#include "pages/output/LevelDelayPageView.h"

class CSendHub;
class CStatusHold;

// The view's side of the level and delay page: the link's status hold and
// the send hub's master-block request and system write. GUI thread.
class ViewLevelDelayHost final : public LevelDelayPageView {
public:
    ViewLevelDelayHost(CSendHub& hub, CStatusHold& hold) : m_hub(hub), m_hold(hold) {}

    void StartBusyTimer() override;
    void RequestMasterBlockSend(int flag) override;
    void SendCommand(int index, int slot) override;

private:
    CSendHub& m_hub;
    CStatusHold& m_hold;
};
