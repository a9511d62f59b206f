#include "geo/mercator.h"

#include <cmath>

#include "geo/units.h"

namespace kest {
namespace {

// The receivers use the polar radius of WGS84.
constexpr double kRadius = 6356752.3142;

}  // namespace

int32_t LatitudeToMercatorY(double latitude) {
    // The rounded quarter turn carries the north pole just past the tangent's own pole.
    const double tangent = std::abs(std::tan((latitude * kRadiansPerDegree + kQuarterTurn) / 2));
    return SaturateTo<int32_t>(std::log(tangent) * kRadius);
}

int32_t LongitudeToMercatorX(double longitude) {
    return SaturateTo<int32_t>(kRadius * (longitude * kRadiansPerDegree));
}

double MercatorYToLatitude(int32_t y) {
    return (2 * std::atan(std::exp(y / kRadius)) - kQuarterTurn) * kDegreesPerRadian;
}

double MercatorXToLongitude(int32_t x) { return x / kRadius * kDegreesPerRadian; }

}  // namespace kest
