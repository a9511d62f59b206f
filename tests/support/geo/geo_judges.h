#pragma once

#include <memory>
#include <vector>

#include "geo/utm.h"

struct PJconsts;

// Independent answers to geodetic questions, for tests and benchmarks.

namespace kest::test {

/// Points `step` degrees apart that cover the three mapped regions.
std::vector<CGeoPoint> RegionPoints(double step);

/// PROJ's UTM for the northern hemisphere.
class ProjUtm {
public:
    explicit ProjUtm(Datum datum);
    /// South of the equator with the false northing of the southern half.
    UtmPoint Project(CGeoPoint point, int zone) const;

private:
    std::vector<std::shared_ptr<PJconsts>> m_zones;
    std::vector<std::shared_ptr<PJconsts>> m_southZones;
};

struct Geodesic {
    double meters = 0;
    double azimuth = 0;
    double finalAzimuth = 0;
};

/// The shortest way on WGS84 by GeographicLib's exact solution, which sums elliptic integrals
/// where the program's solver sums a series.
Geodesic ReferenceGeodesic(CGeoPoint from, CGeoPoint to);
double ReferenceMeters(CGeoPoint from, CGeoPoint to);
double ReferenceMeters(GeoDegrees from, GeoDegrees to);
Geodesic ReferenceGeodesic(GeoDegrees from, GeoDegrees to);
/// Where the geodesic that leaves `from` at `azimuth` degrees ends after `meters`.
GeoDegrees ReferenceDestination(GeoDegrees from, double azimuth, double meters);
/// The length by GeographicLib's series solution, the fastest that a program could take.
double LibraryMeters(CGeoPoint from, CGeoPoint to);

}  // namespace kest::test
