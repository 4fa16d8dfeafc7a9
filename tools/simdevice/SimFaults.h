#pragma once

#include <chrono>
#include <cstdint>

// What goes wrong with the simulated device's replies, each by probability
// (0 never, 1 always) from one seeded generator, so a run can be repeated,
// or by a count. The first group changes the reply itself: at most one of
// them hits a reply, a truncation while its count lasts, else the others
// drawn in the order below. The second group adds frames around the reply,
// each drawn on its own.
struct SimFaults {
    double refuse = 0;      // answer class 0x52 and leave the request undone
    double drop = 0;        // do the request, send no reply
    double corrupt = 0;     // do the request, flip one bit behind the header
    double delay = 0;       // do the request, hold the reply back by delayBy
    double otherReply = 0;  // do the request, answer as if another packet had
                            // come: a done for a request, a status reply for a
                            // write or a record request
    int truncate = 0;       // the next this many replies go out cut short
    std::chrono::milliseconds delayBy{0};

    double unasked = 0;    // before the reply, a well-formed reply to a question
                           // never asked: the input or the master block, every
                           // byte other than the device holds
    double duplicate = 0;  // the reply goes out twice
    std::uint32_t seed = 1;

    // Neither drawn nor counted:
    int otherSlot = 0;  // 1..6: a request for a record of any other slot is
                        // answered with this slot's record as stored (group
                        // 0x77); 0 never
    // While a firmware update runs (from its first step to its end step
    // taken), an unasked status reply this often on every link; 0 never.
    std::chrono::milliseconds strayEvery{0};
};
