/*
 * Fills the device status entries with random meter values on each tick of timer 1. The timers
 * call Step, which writes entries 6..13 and, while the master block's lock byte is set, entry 14,
 * all under g_ModelMutex.
 */
#include "app/MeterAnimation.h"

#include <mutex>
#include <random>

#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"

namespace {

// Status entries 6..13: one meter each; entry 14 while the master block's
// byte 4 is set.
constexpr std::size_t kFirstMeter = 6;
constexpr std::size_t kLastMeter = 13;
constexpr int kMeterBound = 20;
constexpr std::size_t kLockedEntry = 14;
constexpr int kLockedBound = 6;
constexpr std::size_t kMasterLockByte = 4;

}  // namespace

MeterAnimation::MeterAnimation()
    : MeterAnimation([engine = std::minstd_rand(std::random_device{}())](int bound) mutable {
          // uniform_int_distribution takes an inclusive range, so bound - 1 keeps every draw in
          // 0..bound - 1; bound 20 gives 0..19.
          return std::uniform_int_distribution<int>(0, bound - 1)(engine);
      }) {}

MeterAnimation::MeterAnimation(std::function<int(int bound)> random)
    : m_random(std::move(random)), m_timers([this](int) { Step(); }) {}

void MeterAnimation::Step() {
    std::lock_guard lock(g_ModelMutex);
    for (std::size_t k = kFirstMeter; k <= kLastMeter; ++k) {
        g_nDeviceStatus[k] = m_random(kMeterBound);
    }
    if (g_MasterBlock[kMasterLockByte] != 0) {
        g_nDeviceStatus[kLockedEntry] = m_random(kLockedBound);
    }
}
