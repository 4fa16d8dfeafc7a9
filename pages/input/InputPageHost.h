#pragma once

// What the input page needs of the main view beside the model: the send
// hub's system write and whole-channel sends, and a drain of the messages
// waiting for the view. The view implements it over its CSendHub; tests
// record it. GUI thread, never under a lock.
class InputPageHost {
public:
    virtual ~InputPageHost() = default;

    // One system write (indexes 2, 5 and 8 here) of slot.
    virtual void SendCommand(int index, int slot) = 0;
    // Music input input's whole record between off and on, the master held
    // off.
    virtual void SendWholeInputChannel(int input) = 0;
    // Music input input's 31 bands back to their reset values; linked, its
    // record goes out. Reloads no page.
    virtual void ResetInputEq(int input) = 0;
    // Handles now every message waiting for the view, in order, dropping
    // the status notices (the next poll brings them again).
    virtual void DrainViewMessages() = 0;
};
