#pragma once

// What the master gain strip needs of the main view beside its messages: the
// status hold and two send functions. The view forwards them to its
// CStatusHold and CSendHub; tests record them. GUI thread, never under a lock.
class MasterStripHost {
public:
    virtual ~MasterStripHost() = default;

    // Status replies are not applied for a second (CStatusHold::StartBusyTimer).
    virtual void StartBusyTimer() = 0;
    // The change poller sends the master block once (CSendHub).
    virtual void RequestMasterBlockSend(int flag) = 0;
    // One system write of slot (CSendHub).
    virtual void SendCommand(int index, int slot) = 0;
};
