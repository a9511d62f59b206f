#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace kest::bench {

constexpr int kDefaultRuns = 5;

/// Wall time of one call of `work`, in seconds.
double Seconds(const std::function<void()>& work);

/// The middle one of `samples`, which must not be empty.
double MedianOf(std::vector<double> samples);

/// The median of what `sample` returns over `runs` calls. For work that needs untimed set-up.
double Median(const std::function<double()>& sample, int runs = kDefaultRuns);

/// The median wall time of `work` over `runs` calls, in seconds.
double MedianSeconds(const std::function<void()>& work, int runs = kDefaultRuns);

/// The median wall times of `ours` and of `reference`, timed by turns over `runs` rounds, so that
/// a change of the machine's load meanwhile weighs on both alike.
struct TwoMedians {
    double ours = 0;
    double reference = 0;
};
TwoMedians MedianSecondsByTurns(const std::function<void()>& ours,
                                const std::function<void()>& reference, int runs = kDefaultRuns);

/// Prints one row: name, ours, reference, their ratio, its limit, and "ok" or "MISS".
/// Without a unit the figures are seconds. Returns whether the ratio is within the limit.
bool Report(std::string_view name, double ours, double reference, double limit,
            std::string_view unit = {});

/// Ends the program with `what` unless `condition` holds: a figure for failed work means nothing.
void Require(bool condition, std::string_view what);

/// Keeps the optimiser from discarding the computation of `value`.
template <typename T>
void Keep(const T& value) {
    asm volatile("" : : "g"(&value) : "memory");
}

}  // namespace kest::bench
