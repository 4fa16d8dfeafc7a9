/*
 * Supplies the real clock as one function-local static that every caller shares.
 */
#include "platform/core/Clock.h"

namespace {

class SteadyClock final : public Clock {
public:
    time_point Now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace

Clock& Clock::Steady() {
    static SteadyClock clock;
    return clock;
}
