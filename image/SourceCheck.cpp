/*
 * Runs the menu's mode check and, only when the current source drops out, clears the option
 * block's source byte under the model mutex.
 */
#include "image/SourceCheck.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "image/ModelMutex.h"
#include "image/SourceMenuState.h"
#include "image/SystemBlocks.h"

namespace {

constexpr std::size_t kSourceByte = 4;
constexpr std::uint8_t kSourceOff = 0xFF;

}  // namespace

int CheckSourceForMode(int mode, int layout) {
    if (g_SourceMenuState.SelectMode(mode, layout)) {
        return 1;
    }
    // The lock is taken only on the failing path.
    std::lock_guard lock(g_ModelMutex);
    g_OptionBlock[kSourceByte] = kSourceOff;
    return 0;
}
