/*
 * Works out the height range, climb and descent of a profile, for the whole line or a stretch of
 * it; both need at least one sample.
 */
#include "views/profile/profile_data.h"

#include <algorithm>
#include <span>

namespace kest {
namespace {

constexpr int kDeadBandFeet = 50;

/// A change of direction counts only once it has gone further than `deadBand`.
void Measure(ProfileRange& range, std::span<const ProfileSample> samples, int deadBand) {
    int turningPoint = samples.front().feet;
    int high = turningPoint;
    int low = turningPoint;
    const auto moveTo = [&](int feet) {
        (feet > turningPoint ? range.climb : range.descent) += std::abs(feet - turningPoint);
        turningPoint = feet;
    };

    range.lowest = range.highest = turningPoint;
    for (const ProfileSample& sample : samples) {
        const int feet = sample.feet;
        range.lowest = std::min(range.lowest, feet);
        range.highest = std::max(range.highest, feet);
        // With a dead band of 50, the samples 100, 130, 160, 120, 90 give a climb of 60 and a
        // descent of 70: 120 lies within 110 to 160 and is passed over, but 90 does not.
        if (feet >= low && feet <= high) continue;
        moveTo(feet);
        low = feet > high ? feet - deadBand : feet;
        high = low + deadBand;
    }
    // Adds what is left since the last turning point, so that climb minus descent equals the last
    // height minus the first.
    moveTo(samples.back().feet);
}

}  // namespace

ProfileRange ProfileData::CalcWholeStats() const {
    ProfileRange range{.last = Count(), .endMiles = lengthMiles};
    Measure(range, samples, kDeadBandFeet);
    return range;
}

ProfileRange ProfileData::CalcRangeStats(int first, int last) const {
    first = std::clamp(first, 1, Count());
    // Held to `first` from below, so 8 to 3 of 10 samples becomes 8 to 8.
    last = std::clamp(last, first, Count());
    ProfileRange range{first, last, MilesAt(first), MilesAt(last)};
    range.isMagnified = true;
    Measure(range, std::span(samples).subspan(first - 1, last - first + 1), 0);
    return range;
}

}  // namespace kest
