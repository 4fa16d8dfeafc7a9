#pragma once

// What the level and delay page needs of the main view: the send hub's
// master-block request and system write. The page writes the master and
// input block bytes itself and only asks for them to be sent; without a
// link both do nothing. GUI thread, never under g_ModelMutex.
class LevelDelayPageView {
public:
    virtual ~LevelDelayPageView() = default;

    // The change poller writes the master block (system index 5) once.
    virtual void RequestMasterBlockSend(int flag) = 0;
    // One write of system index from its block, for slot.
    virtual void SendCommand(int index, int slot) = 0;
};
