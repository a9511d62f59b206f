#pragma once

#include <cstdint>

#include "geo/rounding.h"

namespace kest {

/// Positions are fixed-point numbers of this many units per degree; a unit is about 13 mm.
constexpr int32_t kUnitsPerDegree = 1 << 23;

/// Lengths are US survey feet throughout.
constexpr double kFeetPerMeter = 3.2808333333333333;
constexpr int kFeetPerMile = 5280;
/// Rounded: lengths shown in kilometres and their choices count in whole feet.
constexpr int kFeetPerKilometer = 3281;
constexpr int kInchesPerFoot = 12;
constexpr int kPointsPerInch = 72;

/// The elevation, in feet, that stands for "not known".
constexpr int kNoElevation = -6450;

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

/// Pi / 2 to twelve places. Stored lengths and the Mercator of Eagle receivers use this value.
constexpr double kQuarterTurn = 1.570796326795;

/// The result has 64 bits because 360 degrees does not fit 32.
constexpr int64_t DegreesToFixed(double degrees) { return RoundToLong(degrees * kUnitsPerDegree); }
constexpr double FixedToDegrees(int64_t units) {
    return static_cast<double>(units) / kUnitsPerDegree;
}

constexpr double KilometersToMiles(double kilometers) {
    return kilometers * 1000 * kFeetPerMeter / kFeetPerMile;
}
constexpr double MilesToKilometers(double miles) {
    return miles * kFeetPerMile / kFeetPerMeter / 1000;
}

}  // namespace kest
