#include "geo/angles.h"

#include <cmath>

#include "geo/units.h"

namespace kest {

PolarVector VectorToAngle(double x, double y) {
    const double radius = std::sqrt(x * x + y * y);
    if (x == 0) return {SignOf(y) * 90.0, radius};
    const double acute = std::atan(y / x) * kDegreesPerRadian;
    return {x > 0 ? acute : SignNonNegative(y) * (180 - std::abs(acute)), radius};
}

PlaneVector AngleToVector(double angle, double radius) {
    return {radius * std::cos(angle * kRadiansPerDegree),
            radius * std::sin(angle * kRadiansPerDegree)};
}

double NormalizeAngle180(double angle) {
    const double reduced = std::remainder(angle, 360.0);
    return reduced == -180 ? 180 : reduced;
}

double NormalizeAngle360(double angle) {
    const double reduced = NormalizeAngle180(angle);
    if (reduced >= 0) return reduced;
    // Adding 360 to a tiny negative angle rounds to 360 itself.
    return reduced + 360 < 360 ? reduced + 360 : 0;
}

double GetHillshade(double p, double q, double lightAzimuth, double lightElevation) {
    const double slope = std::atan(std::sqrt(p * p + q * q));
    const double aspect = p == 0 && q == 0 ? kQuarterTurn : std::atan2(q, p);
    const double normal = kQuarterTurn - slope;
    const double elevation = lightElevation * kRadiansPerDegree;
    const double light = (450 - lightAzimuth) * kRadiansPerDegree;
    return std::cos(normal) * std::cos(elevation) * std::cos(light - aspect) +
           std::sin(normal) * std::sin(elevation);
}

}  // namespace kest
