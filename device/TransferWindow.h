#pragma once

// The transfer window as the send functions see it: shown while a bulk
// transfer runs, hidden by itself once g_bTransferBusy falls, and at once by
// a link close. Its bar is g_pTransferProgress. Called on the GUI thread
// only; none of these waits for anything.
class TransferWindow {
public:
    virtual ~TransferWindow() = default;
    // disableOther 0: the main view is disabled while it shows; 1: the open
    // device-preset dialog (or, in factory-reset mode, the advanced dialog).
    virtual void ShowProgress(int disableOther) = 0;
    virtual void HideProgress() = 0;
    // Factory-reset mode until the next hide: the bar creeps on by itself.
    virtual void BeginFactoryReset(int unused) = 0;
};
