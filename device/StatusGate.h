#pragma once

#include <atomic>
#include <cstddef>

// While linked and idle the device answers a status request about a hundred
// times a second, and nearly every answer says what the program already
// shows. Posting each one would wake the GUI thread for nothing, so the reply
// side asks the gate and posts only a status that the view's handler would
// act on: an input source, an input level or the master switch that differs
// from the model's blocks, or a link bit other than the one the view last
// showed from a status. The handler marks what it showed; a status it held
// back (the hold after a level edit) is not marked, so the answers keep
// coming until one is applied. Closing or opening a link forgets the mark,
// so the first status of every link is posted.
//
// Threads: the worker asks after storing a status, the GUI thread marks after
// applying one; both hold g_ModelMutex, which also guards the blocks the gate
// compares.
class CStatusGate {
public:
    // Status entries: input source, the levels per source (2..7), master
    // output on, link picture.
    static constexpr std::size_t kStatusSource = 0;
    static constexpr std::size_t kStatusMasterOn = 14;
    static constexpr std::size_t kStatusLink = 17;
    // g_MasterBlock's master output byte.
    static constexpr std::size_t kMasterOn = 6;

    // What the stored status says that the input and master blocks do not.
    struct Difference {
        bool source = false;
        bool levels = false;  // input levels or the master switch
    };
    // Under g_ModelMutex.
    static Difference Compare();

    // Under g_ModelMutex, after a status reply was stored: whether the view
    // must hear of it.
    bool ShouldPost() const;
    // Under g_ModelMutex, after the view applied the stored status.
    void MarkShown();
    // A link opens or closes, or the link picture was set from elsewhere.
    void Forget() { m_nShownLink = kNothingShown; }

private:
    static constexpr int kNothingShown = -1;
    std::atomic<int> m_nShownLink{kNothingShown};  // the link bit last shown
};
