/*
 * Times work with a monotonic clock, reduces the samples to a median and prints the comparison
 * with a limit. The median functions build on Seconds() and MedianOf(), while Report() only judges
 * figures that it is handed. Its result is what the benchmarks turn into their exit status,
 * whereas Require() ends the program at once.
 */
#include "harness/benchmark.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace kest::bench {

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MedianOf(std::vector<double> samples) {
    std::ranges::sort(samples);
    // An even number of samples gives the upper of the middle two: four samples give index 2, as
    // five do.
    return samples[samples.size() / 2];
}

double Median(const std::function<double()>& sample, int runs) {
    // `runs` must be at least 1, since MedianOf() needs a sample.
    std::vector<double> samples(runs);
    std::ranges::generate(samples, sample);
    return MedianOf(std::move(samples));
}

double MedianSeconds(const std::function<void()>& work, int runs) {
    return Median([&] { return Seconds(work); }, runs);
}

TwoMedians MedianSecondsByTurns(const std::function<void()>& ours,
                                const std::function<void()>& reference, int runs) {
    std::vector<double> oursSamples;
    std::vector<double> referenceSamples;
    for (int run = 0; run < runs; ++run) {
        oursSamples.push_back(Seconds(ours));
        referenceSamples.push_back(Seconds(reference));
    }
    return {MedianOf(std::move(oursSamples)), MedianOf(std::move(referenceSamples))};
}

bool Report(std::string_view name, double ours, double reference, double limit,
            std::string_view unit) {
    const double ratio = ours / reference;
    // Zero over zero is NaN, which compares false and so counts as a miss.
    const bool ok = ratio <= limit;
    // Seconds are shown as milliseconds, but the ratio is taken unscaled: 0.3 against 0.2 prints
    // 300.000 ms, 200.000 ms and 1.50.
    const double scale = unit.empty() ? 1000 : 1;
    const std::string shownUnit(unit.empty() ? "ms" : unit);
    std::printf("%-18s %10.3f %-2s %10.3f %-2s %7.2f %7.2f  %s\n", std::string(name).c_str(),
                ours * scale, shownUnit.c_str(), reference * scale, shownUnit.c_str(), ratio, limit,
                ok ? "ok" : "MISS");
    std::fflush(stdout);
    return ok;
}

void Require(bool condition, std::string_view what) {
    if (condition) return;
    std::fprintf(stderr, "benchmark failed: %s\n", std::string(what).c_str());
    // exit() does not unwind the stack, so destructors of the callers' locals do not run.
    std::exit(EXIT_FAILURE);
}

}  // namespace kest::bench
