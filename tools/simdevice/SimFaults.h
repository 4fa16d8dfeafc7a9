#pragma once

#include <chrono>
#include <cstdint>

// What goes wrong with the simulated device's replies, each by probability
// (0 never, 1 always) from one seeded generator, so a run can be repeated.
// At most one fault hits a reply; they are drawn in the order below.
struct SimFaults {
    double refuse = 0;   // answer class 0x52 and leave the request undone
    double drop = 0;     // do the request, send no reply
    double corrupt = 0;  // do the request, flip one bit behind the header
    double delay = 0;    // do the request, hold the reply back by delayBy
    std::chrono::milliseconds delayBy{0};
    std::uint32_t seed = 1;
};
