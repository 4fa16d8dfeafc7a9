#pragma once

#include <atomic>

// The bar of a bulk or firmware transfer as the link code sees it. The link
// worker moves it while the GUI thread paints it, so the worker never waits for
// the GUI: SetPos stores and asks for a repaint.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    // Any thread.
    virtual int GetUpper() const = 0;
    virtual int GetPos() const = 0;
    // Any thread: a position above the upper bound becomes the upper bound.
    virtual void SetPos(int pos) = 0;
};

// The bar the transfers drive; null until the transfer window exists.
extern std::atomic<TransferProgress*> g_pTransferProgress;
// 1 while a bulk transfer runs: set by the transfer functions, cleared when the
// last reply was handled or the link closed; the transfer window hides once it
// is 0.
extern std::atomic<int> g_bTransferBusy;
