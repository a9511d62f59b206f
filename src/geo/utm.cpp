#include "geo/utm.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "geo/datum_shifter.h"
#include "geo/geo_context.h"

// The series and their letters are those of Snyder, "Map Projections: A Working Manual", ch. 8.

namespace kest {
namespace {

struct Spheroid {
    double a;           ///< Semi-major axis.
    double e2, ep2;     ///< First and second eccentricity, squared.
    double m1, m2, m3;  ///< Coefficients of the meridian arc.
    double c1, c2;      ///< Coefficients of the footpoint latitude.
};

constexpr Spheroid kGrs80{6378137,     0.006694380023, 0.006739496775, 6367449.1458,
                          16038.50841, 16.8322,        0.002518826597, 3.700949e-6};
constexpr Spheroid kClarke1866{6378206.4,   0.006768657997, 0.006814784946, 6367399.6892,
                               16216.94381, 17.20894,       0.002546869394, 3.783815e-6};

constexpr double kScale = 0.9996;
constexpr double kFalseEasting = 500'000;
constexpr double kFalseNorthing = 10'000'000;
constexpr int kZoneCount = 60;
constexpr double kZoneDegrees = 6;
constexpr double kHalfZoneRadians = 0.05235987755983333;

constexpr double kSouthLimit = -80;
constexpr double kNorthLimit = 84;
constexpr double kBandDegrees = 8;
// X appears twice because it is twelve degrees tall.
constexpr std::string_view kBands = "CDEFGHJKLMNPQRSTUVWXX";

const Spheroid& SpheroidOf(Datum datum) { return datum == Datum::kNad83 ? kGrs80 : kClarke1866; }

double CentralMeridian(int zone) { return (2.0 * zone - kZoneCount - 1) * kHalfZoneRadians; }

int ValidZone(int zone) {
    if (zone < 1) return kZoneCount;
    return zone > kZoneCount ? 1 : zone;
}

/// Radians east of the zone's central meridian, the short way round.
double FromCentralMeridian(double longitude, int zone) {
    const double difference = longitude * kRadiansPerDegree - CentralMeridian(zone);
    return std::abs(difference) > std::numbers::pi
               ? std::remainder(difference, 2 * std::numbers::pi)
               : difference;
}

}  // namespace

UtmPoint GeoToUtm(CGeoPoint point, Datum datum, std::optional<int> zone) {
    const double latitude = point.GetLatitude();
    double longitude = point.GetLongitude();
    if (longitude <= -180) longitude += 360;

    UtmPoint utm;
    utm.zone = ValidZone(zone ? *zone : CeilToInt((longitude + 180) / kZoneDegrees));
    if (latitude > kNorthLimit || latitude < kSouthLimit) {
        utm.band = kNoUtmBand;
        return utm;
    }
    utm.band = kBands[static_cast<size_t>((latitude - kSouthLimit) / kBandDegrees)];

    const Spheroid& s = SpheroidOf(datum);
    const double phi = latitude * kRadiansPerDegree;
    const double sin = std::sin(phi);
    const double cos = std::cos(phi);
    const double tan = sin / cos;
    const double sin2Phi = 2 * sin * cos;
    const double sin4Phi = 2 * sin2Phi * (cos * cos - sin * sin);
    const double n = s.a / std::sqrt(1 - s.e2 * sin * sin);
    const double t = tan * tan;
    const double c = s.ep2 * cos * cos;
    const double a = cos * FromCentralMeridian(longitude, utm.zone);
    const double a2 = a * a;
    const double m = s.m1 * phi - s.m2 * sin2Phi + s.m3 * sin4Phi;

    const double x3 = (1 - t + c) / 6;
    const double x5 = (5 - 18 * t + t * t + 72 * c - 58 * s.ep2) / 120;
    const double y4 = (5 - t + 9 * c + 4 * c * c) / 24;
    const double y6 = (61 - 58 * t + t * t + 600 * c - 330 * s.ep2) / 720;
    utm.easting = kScale * n * a * (1 + a2 * (x3 + a2 * x5)) + kFalseEasting;
    utm.northing = kScale * (m + n * tan * a2 * (0.5 + a2 * (y4 + a2 * y6)));
    if (latitude < 0) utm.northing += kFalseNorthing;
    return utm;
}

CGeoPoint UtmToGeo(const UtmPoint& utm, Datum datum) {
    const Spheroid& s = SpheroidOf(datum);
    const double northing = IsNorthernBand(utm.band) ? utm.northing : utm.northing - kFalseNorthing;
    const double mu = northing / kScale / s.m1;
    const double footpoint = mu + s.c1 * std::sin(2 * mu) + s.c2 * std::sin(4 * mu);
    const double sin = std::sin(footpoint);
    const double cos = std::cos(footpoint);
    const double tan = sin / cos;
    const double n = s.a / std::sqrt(1 - s.e2 * sin * sin);
    const double t = tan * tan;
    const double c = s.ep2 * cos * cos;
    const double r = n / (1 + c);
    const double d = (utm.easting - kFalseEasting) / (n * kScale);
    const double d2 = d * d;

    const double phi4 = (5 + 3 * t + 10 * c - 4 * c * c - 9 * s.ep2) / 24;
    const double phi6 = (61 + 90 * t + 298 * c + 45 * t * t - 252 * s.ep2 - 3 * c * c) / 720;
    const double lambda3 = (1 + 2 * t + c) / 6;
    const double lambda5 = (5 - 2 * c + 28 * t - 3 * c * c + 8 * s.ep2 + 24 * t * t) / 120;
    const double phi = footpoint - n * tan / r * d2 * (0.5 - d2 * (phi4 - d2 * phi6));
    const double lambda = CentralMeridian(utm.zone) + d * (1 - d2 * (lambda3 - d2 * lambda5)) / cos;

    CGeoPoint point = CGeoPoint::FromDegrees(lambda * kDegreesPerRadian, phi * kDegreesPerRadian);
    if (datum == Datum::kNad27) GetDatumShifter().ShiftPoint(point, DatumShift::kToNad83);
    return point;
}

}  // namespace kest
