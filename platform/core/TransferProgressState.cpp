/*
 * Setting a range also rewinds the position to the new lower bound.
 */
#include "platform/core/TransferProgressState.h"

#include <algorithm>

void TransferProgressState::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
    m_pos = lower;
}

void TransferProgressState::SetPos(int pos) {
    // Only the upper bound clamps; a position below lower is stored as given.
    m_pos = std::min(pos, m_upper.load());
}
