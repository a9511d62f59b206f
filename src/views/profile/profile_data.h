#pragma once

#include <QString>
#include <span>
#include <vector>

#include "geo/geo_point.h"

namespace kest {

struct ProfileSample {
    CGeoPoint point;
    int feet = 0;             ///< The elevation.
    int terrainDistance = 0;  ///< Over the ups and downs from the start, in 1/10000 mile.
};

/// A waypoint that the line passes.
struct ProfileMark {
    QString name;
    int sample = 0;

    bool operator==(const ProfileMark&) const = default;
};

/// A stretch of a profile, with its figures in feet.
struct ProfileRange {
    int first = 1;
    int last = 1;
    double startMiles = 0;
    double endMiles = 0;
    int lowest = 0;
    int highest = 0;
    int climb = 0;
    int descent = 0;
    bool isMagnified = false;

    double Miles() const { return endMiles - startMiles; }
};

/// The elevations along a line: a sample at each multiple of 1 / pointsPerMile miles, and one at
/// its end. Samples are numbered from 1.
struct ProfileData {
    bool IsEmpty() const { return samples.empty(); }
    int Count() const { return static_cast<int>(samples.size()); }
    const ProfileSample& Sample(int number) const { return samples.at(number - 1); }
    /// Map distance, as if the last sample were evenly spaced too.
    double MilesAt(int number) const { return (number - 1.0) / pointsPerMile; }

    /// The whole line. Its climb and descent ignore wiggles of less than 50 feet.
    ProfileRange CalcWholeStats() const;
    /// The magnified range, held to the samples there are. Every rise and fall counts.
    ProfileRange CalcRangeStats(int first, int last) const;

    int pointsPerMile = 0;
    double lengthMiles = 0;
    std::vector<ProfileSample> samples;
    std::vector<ProfileMark> marks;
};

}  // namespace kest
