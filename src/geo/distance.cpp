#include "geo/distance.h"

#include <algorithm>
#include <cmath>

#include "platform/base/geodesic.h"

namespace kest {
namespace {

constexpr Ellipsoid kWgs84{6378137, 0.003352810664747, 6356752.31424, 0.00669437999015,
                           0.00673949674228};
constexpr int64_t kHalfDegree = DegreesToFixed(0.5);

const GeodesicSolver& Wgs84Solver() {
    static const GeodesicSolver solver(kWgs84.a, kWgs84.f);
    return solver;
}

GeodesicSolver GrownWgs84Solver(double h) {
    const Ellipsoid grown = ExpandEllipsoid(kWgs84.a, kWgs84.f, h);
    return {grown.a, grown.f};
}

double FeetPerDegreeLongitude(CGeoPoint point) {
    return GetDistanceFeet({point.x - kHalfDegree, point.y}, {point.x + kHalfDegree, point.y});
}

double FeetPerDegreeLatitude(CGeoPoint point) {
    return GetDistanceFeet({point.x, point.y - kHalfDegree}, {point.x, point.y + kHalfDegree});
}

int32_t MapScale(double feetPerDegree, int32_t divisor) {
    return divisor == 0 ? 0 : RoundToInt(feetPerDegree * kInchesPerFoot * kPointsPerInch / divisor);
}

double DegreesPerMile(double feetPerDegree) {
    return 1 / (std::max(feetPerDegree, 1.0) / kFeetPerMile);
}

}  // namespace

Ellipsoid ExpandEllipsoid(double a, double f, double h) {
    const double grownA = a + h;
    const double grownF = a * f / grownA;
    const double e2 = 2 * grownF - grownF * grownF;
    return {grownA, grownF, (1 - grownF) * grownA, e2, e2 / (1 - e2)};
}

double GetVincentyDistance(double lat1, double lon1, double lat2, double lon2, double h,
                           double* azimuth, double* backAzimuth) {
    const GeodesicLine line = h == 0 ? Wgs84Solver().Inverse(lat1, lon1, lat2, lon2)
                                     : GrownWgs84Solver(h).Inverse(lat1, lon1, lat2, lon2);
    if (azimuth) *azimuth = line.azimuth;
    if (backAzimuth) *backAzimuth = line.backAzimuth;
    return line.meters;
}

uint32_t GetDistanceFeet(CGeoPoint from, CGeoPoint to, double* azimuth) {
    if (from == to) return 0;
    const double meters = GetVincentyDistance(from.GetLatitude(), from.GetLongitude(),
                                              to.GetLatitude(), to.GetLongitude(), 0, azimuth);
    return SaturateTo<uint32_t>(meters * kFeetPerMeter);
}

double GetPointDistance(CGeoPoint a, CGeoPoint b) {
    return std::hypot(static_cast<double>(a.DeltaX(b)), static_cast<double>(a.DeltaY(b)));
}

double GetPointDistance(PixelPoint a, PixelPoint b) {
    return std::hypot(static_cast<double>(a.x()) - b.x(), static_cast<double>(a.y()) - b.y());
}

int32_t GetMapScaleX(CGeoPoint point, int32_t divisor) {
    return MapScale(FeetPerDegreeLongitude(point), divisor);
}

int32_t GetMapScaleY(CGeoPoint point, int32_t divisor) {
    return MapScale(FeetPerDegreeLatitude(point), divisor);
}

double DegreesLongitudePerMile(CGeoPoint point) {
    return DegreesPerMile(FeetPerDegreeLongitude(point));
}

double DegreesLatitudePerMile(CGeoPoint point) {
    return DegreesPerMile(FeetPerDegreeLatitude(point));
}

}  // namespace kest
