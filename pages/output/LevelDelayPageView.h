#pragma once

// What the level and delay page needs of the main view: the status hold and
// the send hub's master-block request and system write. The page writes the
// master and input block bytes itself and only asks for them to be sent;
// without a link the sends do nothing. GUI thread, never under
// g_ModelMutex.
class LevelDelayPageView {
public:
    virtual ~LevelDelayPageView() = default;

    // Status replies are not applied for a second (CStatusHold), so that one
    // read before the device took a new master-on byte or source does not
    // put the old one back before the block goes out.
    virtual void StartBusyTimer() = 0;
    // The change poller writes the master block (system index 5) once.
    virtual void RequestMasterBlockSend(int flag) = 0;
    // One write of system index from its block, for slot.
    virtual void SendCommand(int index, int slot) = 0;
};
