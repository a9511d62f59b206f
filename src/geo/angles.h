#pragma once

namespace kest {

// Angles are in degrees here. A vector's angle counts from the x axis towards the y axis.

struct PolarVector {
    double angle = 0;  ///< In (-180, 180]; 0 for the zero vector.
    double radius = 0;
};

struct PlaneVector {
    double x = 0;
    double y = 0;
};

constexpr int SignOf(double x) { return (x > 0) - (x < 0); }
constexpr int SignNonNegative(double x) { return x >= 0 ? 1 : -1; }

PolarVector VectorToAngle(double x, double y);
PlaneVector AngleToVector(double angle, double radius);

/// The same direction in (-180, 180].
double NormalizeAngle180(double angle);
/// The same direction in [0, 360).
double NormalizeAngle360(double angle);

/// How brightly ground with the slopes `p` (eastward) and `q` (northward) is lit, from -1 to 1.
/// The light's azimuth runs clockwise from north.
double GetHillshade(double p, double q, double lightAzimuth, double lightElevation);

}  // namespace kest
