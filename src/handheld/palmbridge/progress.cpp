/*
 * Scales a count of steps down to bar positions; Start resets the counters that Advance then
 * moves.
 */
#include "handheld/palmbridge/progress.h"

#include <algorithm>

namespace kest::palmbridge {

// A total of 65535 gets divisor 2 and a maximum of 32767; 65536 gets 3 and 21845.
void ProgressScale::Start(size_t total, size_t stepSize) {
    m_total = total;
    m_count = 0;
    m_stepSize = std::max<size_t>(stepSize, 1);
    m_nextMove = m_stepSize;
    // The smallest divisor from 2 upward with total / divisor <= kMaxRange.
    m_divisor = total > kMaxRange ? total / (kMaxRange + 1) + 1 : 1;
}

std::optional<int> ProgressScale::Advance() {
    if (++m_count < m_nextMove) return std::nullopt;
    m_nextMove += m_stepSize;
    return static_cast<int>(m_count / m_divisor);
}

}  // namespace kest::palmbridge
