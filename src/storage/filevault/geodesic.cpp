/*
 * Computes the length of the shortest line between two points on an ellipsoid. Latitudes are first
 * reduced to an auxiliary sphere, SolveArc iterates until the longitude difference on that sphere
 * settles, and LengthOf turns the arc into metres with a series. Nothing is kept between calls.
 */
#include "storage/filevault/geodesic.h"

#include <cmath>
#include <numbers>

namespace kest::filevault {
namespace {

constexpr double kEquatorialRadius = 6378245.0;
constexpr double kFlattening = 1 / 298.3;
constexpr double kPolarRadius = kEquatorialRadius * (1 - kFlattening);
// This is (a² - b²) / b² for the two radii above, so another flattening needs another value here.
constexpr double kSecondEccentricitySquared = 0.0067385254146834495;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// Far below the spacing of doubles near ordinary angles: there the loop ends when two rounds agree
// exactly, or after kMaxIterations.
constexpr double kTolerance = 5e-31;
constexpr int kMaxIterations = 20;

/// The geodesic as an arc on the auxiliary sphere.
struct Arc {
    double sigma = 0;
    double sinSigma = 0;
    double cosSigma = 1;
    double cosSquaredAlpha = 1;
    double cos2SigmaM = 0;
};

double ReducedLatitude(double degrees) {
    return std::atan((1 - kFlattening) * std::tan(degrees * kRadiansPerDegree));
}

Arc SolveArc(double u1, double u2, double longitudeDifference) {
    const double sinU1 = std::sin(u1), cosU1 = std::cos(u1);
    const double sinU2 = std::sin(u2), cosU2 = std::cos(u2);
    Arc arc;
    double lambda = longitudeDifference;
    for (int i = 0; i < kMaxIterations; ++i) {
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        // The hypotenuse keeps its precision for close points, where an arc cosine of cosSigma
        // would lose digits.
        arc.sinSigma = std::hypot(cosU2 * sinLambda, cosU1 * sinU2 - sinU1 * cosU2 * cosLambda);
        // Coincident points: the default arc has length 0, and the division by sinSigma below is
        // avoided.
        if (arc.sinSigma == 0) return {};
        arc.cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        arc.sigma = std::atan2(arc.sinSigma, arc.cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / arc.sinSigma;
        arc.cosSquaredAlpha = 1 - sinAlpha * sinAlpha;
        arc.cos2SigmaM = 2 * sinU1 * sinU2;
        // Along the equator cosSquaredAlpha is 0. The division is skipped and cos2SigmaM stays 2 *
        // 0 * 0 = 0.
        if (arc.cosSquaredAlpha > 0)
            arc.cos2SigmaM = arc.cosSigma - arc.cos2SigmaM / arc.cosSquaredAlpha;

        const double c = kFlattening / 16 * arc.cosSquaredAlpha *
                         (4 + kFlattening * (4 - 3 * arc.cosSquaredAlpha));
        const double series =
            arc.cos2SigmaM + c * arc.cosSigma * (2 * arc.cos2SigmaM * arc.cos2SigmaM - 1);
        const double previous = lambda;
        lambda = longitudeDifference +
                 (1 - c) * kFlattening * sinAlpha * (arc.sigma + c * arc.sinSigma * series);
        if (std::abs(lambda - previous) <= kTolerance) break;
    }
    return arc;
}

// On the equator root is 1, so k1 and b are 0 and a is 1, leaving polar radius times sigma. One
// degree of longitude there gives about 111,321 metres, the same as the equatorial radius times
// the angle.
double LengthOf(const Arc& arc) {
    const double root = std::sqrt(1 + arc.cosSquaredAlpha * kSecondEccentricitySquared);
    const double k1 = (root - 1) / (root + 1);
    const double a = (1 + k1 * k1 / 4) / (1 - k1);
    const double b = k1 * (1 - 3 * k1 * k1 / 8);
    const double m = arc.cos2SigmaM;
    const double third = b / 6 * m * (4 * arc.sinSigma * arc.sinSigma - 3) * (4 * m * m - 3);
    const double deltaSigma =
        b * arc.sinSigma * (m + b / 4 * (arc.cosSigma * (2 * m * m - 1) - third));
    return kPolarRadius * a * (arc.sigma - deltaSigma);
}

}  // namespace

// The longitude difference needs no wrapping, since only its sine and cosine shape the arc: 358
// degrees gives the same length as -2, up to rounding.
double GeodesicDistance(double latitude1, double longitude1, double latitude2, double longitude2) {
    return LengthOf(SolveArc(ReducedLatitude(latitude1), ReducedLatitude(latitude2),
                             (longitude2 - longitude1) * kRadiansPerDegree));
}

}  // namespace kest::filevault
