#pragma once

#include <atomic>

// A progress bar as the link side sees it. The reply side calls it on the
// link worker, so an implementation never blocks on the GUI thread (it posts
// the change to its widget) and answers GetPos with the last position set
// through it, so that a read-and-advance on the worker stays consistent while
// the widget catches up.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void SetRange(int lower, int upper) = 0;
    virtual void SetPos(int pos) = 0;
    virtual int GetPos() const = 0;
    virtual int GetUpper() const = 0;
};

// The transfer window's bar (bulk transfers) and the update dialog's bar
// (firmware); set by the GUI, null while the window does not exist.
extern std::atomic<ProgressSink*> g_pTransferProgress;
extern std::atomic<ProgressSink*> g_pUpdateProgress;
