#pragma once

#include <cstddef>
#include <functional>

namespace kest::test {

/// Runs `work` on a thread whose stack holds only `bytes`, and returns once it has ended, with
/// what it threw. A walk that recurses once a record or an element overflows such a stack at a
/// length that a test can afford, where the main thread's stack would take hundreds of thousands.
void RunOnSmallStack(size_t bytes, const std::function<void()>& work);

}  // namespace kest::test
