#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace kest::sample {

/// A NAD83 position in degrees, east and north positive.
struct Spot {
    double longitude = 0;
    double latitude = 0;
};
using Line = std::vector<Spot>;

/// A point or a displacement in a plane.
struct Vec {
    double x = 0;
    double y = 0;

    Vec operator+(Vec other) const { return {x + other.x, y + other.y}; }
    Vec operator-(Vec other) const { return {x - other.x, y - other.y}; }
    Vec operator*(double factor) const { return {x * factor, y * factor}; }
    double Dot(Vec other) const { return x * other.x + y * other.y; }
    double Length() const { return std::sqrt(Dot(*this)); }
};

/// Where a new document starts, and the middle of the hill country that the detailed maps show.
constexpr Spot kCentre{-95.5, 37.0};
constexpr Vec kKilometresPerDegree{88.9, 111.0};

/// Kilometres east and north of kCentre. True to scale only near its latitude.
inline Vec ToPlane(Spot spot) {
    return {(spot.longitude - kCentre.longitude) * kKilometresPerDegree.x,
            (spot.latitude - kCentre.latitude) * kKilometresPerDegree.y};
}
inline Spot ToSpot(Vec point) {
    return {kCentre.longitude + point.x / kKilometresPerDegree.x,
            kCentre.latitude + point.y / kKilometresPerDegree.y};
}

/// How far from `a` (0) towards `b` (1) the segment comes nearest to `point`.
inline double NearestFraction(Vec point, Vec a, Vec b) {
    const Vec along = b - a;
    return std::clamp((point - a).Dot(along) / (along.Dot(along) + 1e-12), 0.0, 1.0);
}

inline double Mix(double a, double b, double fraction) { return a + (b - a) * fraction; }
inline Vec Mix(Vec a, Vec b, double fraction) { return a + (b - a) * fraction; }

/// Rises smoothly from 0 at `from` to 1 at `to`, which may be the smaller one.
inline double Ramp(double value, double from, double to) {
    const double t = std::clamp((value - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace kest::sample
