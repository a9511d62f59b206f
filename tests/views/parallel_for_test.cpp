#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "views/canvas/parallel_for.h"

namespace kest {
namespace {

TEST(ParallelFor, CallsEachIndexOnceAndReturnsWhenAllAreDone) {
    for (const size_t count : {0, 1, 7, 5000}) {
        std::vector<std::atomic<int>> calls(count);
        ParallelFor(count, [&](size_t index) { ++calls[index]; });
        for (size_t index = 0; index < count; ++index) EXPECT_EQ(calls[index], 1) << index;
    }
}

// The caller returns while a helper that came too late may still be about to look for work; it
// must then find none, and touch nothing of the caller's that is gone.
TEST(ParallelFor, AHelperThatComesLateFindsNothingToDo) {
    constexpr int kRounds = 2000;
    int total = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<int> sum = 0;
        ParallelFor(2, [&](size_t index) { sum += static_cast<int>(index) + 1; });
        total += sum;
    }
    EXPECT_EQ(total, 3 * kRounds);
}

}  // namespace
}  // namespace kest
