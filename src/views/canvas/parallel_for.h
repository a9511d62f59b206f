#pragma once

#include <cstddef>
#include <functional>

namespace kest {

/// Calls `work` for every index below `count`, on this thread and on those of the global pool
/// that are idle, and returns when all calls have, without waiting for a helper that the pool has
/// not yet run.
void ParallelFor(size_t count, const std::function<void(size_t)>& work);

}  // namespace kest
