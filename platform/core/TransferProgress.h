#pragma once

#include <atomic>

// A progress as the link code sees it (the transfer window's progress, the
// update dialog's bar). The link worker moves it while the GUI thread paints
// it, so an implementation never blocks on the GUI: SetPos stores the position
// atomically (a bar also asks for a repaint), and GetPos answers the last
// position set through it, so a read-and-advance on the worker stays
// consistent while the widget catches up.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    // The GUI thread, before the transfer starts; the position goes to lower.
    virtual void SetRange(int lower, int upper) = 0;
    // Any thread.
    virtual int GetUpper() const = 0;
    virtual int GetPos() const = 0;
    // Any thread: a position above the upper bound becomes the upper bound.
    virtual void SetPos(int pos) = 0;
};

// The progress the bulk transfers drive (the transfer window's, no widget);
// null until the transfer window exists and once it has ended.
extern std::atomic<TransferProgress*> g_pTransferProgress;
// The update dialog's bar; null while that dialog is not open.
extern std::atomic<TransferProgress*> g_pUpdateProgress;
// 1 while a bulk transfer runs: set by the transfer functions, cleared when the
// last reply was handled or the link closed; the transfer window hides once it
// is 0.
extern std::atomic<int> g_bTransferBusy;
