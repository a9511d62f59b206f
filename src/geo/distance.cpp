#include "geo/distance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "geo/angles.h"

namespace kest {
namespace {

constexpr Ellipsoid kWgs84{6378137, 0.003352810664747, 6356752.31424, 0.00669437999015,
                           0.00673949674228};
// Each step gains about two and a half digits, so the iteration settles within a few ulps of pi
// after six steps or so; stopping sooner leaves short lines with a wrong azimuth. Only nearly
// opposite points use up the count, and they are then solved by bisection.
constexpr double kConvergedRadians = 1e-14;
constexpr int kMaxIterations = 100;
constexpr int kBisections = 64;
// The azimuth of a way over a pole settles by a factor of f squared each step.
constexpr int kPoleSteps = 4;
// The longitude on the auxiliary sphere exceeds the one on the ellipsoid by less than f pi.
constexpr double kLongitudeGainPerFlattening = 1.01 * std::numbers::pi;
constexpr int64_t kHalfDegree = DegreesToFixed(0.5);

struct SinCos {
    explicit SinCos(double radians) : sin(std::sin(radians)), cos(std::cos(radians)) {}
    double sin;
    double cos;
};

/// The great circle between two latitudes of a sphere that lie `lambda` apart in longitude.
struct Arc {
    Arc(SinCos from, SinCos to, double lambda) {
        const SinCos l(lambda);
        forward = {from.cos * to.sin - from.sin * to.cos * l.cos, to.cos * l.sin};
        back = {from.sin * to.cos - from.cos * to.sin * l.cos, -from.cos * l.sin};
        sinSigma = std::sqrt(forward.x * forward.x + forward.y * forward.y);
        cosSigma = from.sin * to.sin + from.cos * to.cos * l.cos;
        sigma = std::atan2(sinSigma, cosSigma);
        sinAlpha = sinSigma == 0 ? 0 : std::clamp(from.cos * forward.y / sinSigma, -1.0, 1.0);
        cos2Alpha = 1 - sinAlpha * sinAlpha;
        // An arc along the equator has no vertex to measure from.
        cos2SigmaM = cos2Alpha == 0 ? 0 : cosSigma - 2 * from.sin * to.sin / cos2Alpha;
    }

    /// Half a turn over a pole, from the equator back to it: the way between two points of the
    /// equator that lie nearly opposite. `sinAlpha` is that of the azimuth at the equator.
    static Arc OverAPole(double sinAlpha, double cos2Alpha) {
        const double north = std::sqrt(cos2Alpha);
        return Arc{{north, sinAlpha}, {north, -sinAlpha}, sinAlpha, cos2Alpha};
    }

    /// The bracket that Vincenty's series for the longitude and for the length have in common.
    double Series(double weight) const {
        return sinSigma * (cos2SigmaM + weight * cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1));
    }

    Arc(PlaneVector forwardHeading, PlaneVector backHeading, double sinA, double cos2A)
        : forward(forwardHeading),
          back(backHeading),
          sigma(std::numbers::pi),
          sinSigma(0),
          cosSigma(-1),
          sinAlpha(sinA),
          cos2Alpha(cos2A),
          cos2SigmaM(0) {}

    PlaneVector forward;  ///< North and east components of the heading at the first point.
    PlaneVector back;     ///< The same at the second point, looking back.
    double sigma, sinSigma, cosSigma;
    double sinAlpha, cos2Alpha;
    double cos2SigmaM;
};

/// How far `lambda` is from solving Vincenty's equation for the longitude on the auxiliary sphere.
double Residual(double f, SinCos u1, SinCos u2, double longitudeDifference, double lambda) {
    const Arc arc(u1, u2, lambda);
    const double c = f / 16 * arc.cos2Alpha * (4 + f * (4 - 3 * arc.cos2Alpha));
    return longitudeDifference + (1 - c) * f * arc.sinAlpha * (arc.sigma + c * arc.Series(c)) -
           lambda;
}

/// For nearly opposite points the iteration swings or runs past a half turn. The root still lies
/// between the longitude difference and that difference grown by f pi, where the residual changes
/// sign, so bisection finds it: the best estimate there is, rather than a great circle that may
/// be 30 km off.
double BisectLongitude(double f, SinCos u1, SinCos u2, double longitudeDifference) {
    const double sign = longitudeDifference < 0 ? -1 : 1;
    double low = longitudeDifference;
    double high = sign * std::min(std::numbers::pi,
                                  std::abs(longitudeDifference) + f * kLongitudeGainPerFlattening);
    double lowResidual = Residual(f, u1, u2, longitudeDifference, low);
    for (int i = 0; i < kBisections && std::abs(high - low) > kConvergedRadians; ++i) {
        const double middle = (low + high) / 2;
        const double residual = Residual(f, u1, u2, longitudeDifference, middle);
        if ((residual > 0) == (lowResidual > 0)) {
            low = middle;
            lowResidual = residual;
        } else {
            high = middle;
        }
    }
    return (low + high) / 2;
}

/// Two points of the equator more than (1 - f) 180 degrees apart are joined over a pole, half a
/// turn away on the auxiliary sphere, where the iteration has no arc to turn: every arc it tries
/// runs along the equator. Vincenty's equation for the longitude then gives the azimuth alone:
/// L = pi - (1 - C) f pi sin alpha. Of the two equal ways, the northern one is taken.
std::optional<Arc> SolveOverAPole(double f, SinCos u1, SinCos u2, double longitudeDifference) {
    const double shortfall = std::numbers::pi - std::abs(longitudeDifference);
    if (u1.sin != 0 || u2.sin != 0 || shortfall >= f * std::numbers::pi) return std::nullopt;
    double sinAlpha = 0;
    double cos2Alpha = 1;
    for (int i = 0; i < kPoleSteps; ++i) {
        const double c = f / 16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
        sinAlpha = shortfall / ((1 - c) * f * std::numbers::pi);
        cos2Alpha = 1 - sinAlpha * sinAlpha;
    }
    return Arc::OverAPole(longitudeDifference < 0 ? -sinAlpha : sinAlpha, cos2Alpha);
}

/// The geodesic's image on the auxiliary sphere.
Arc SolveGeodesic(double f, double lat1, double lat2, double longitudeDifference) {
    const SinCos u1(ReducedLatitude(f, lat1) * kRadiansPerDegree);
    const SinCos u2(ReducedLatitude(f, lat2) * kRadiansPerDegree);
    if (const std::optional<Arc> overAPole = SolveOverAPole(f, u1, u2, longitudeDifference))
        return *overAPole;
    double lambda = longitudeDifference;
    for (int i = 0; i < kMaxIterations; ++i) {
        const double next = lambda + Residual(f, u1, u2, longitudeDifference, lambda);
        if (std::abs(next - lambda) <= kConvergedRadians) return Arc(u1, u2, next);
        if (std::abs(next) > std::numbers::pi) break;
        lambda = next;
    }
    return Arc(u1, u2, BisectLongitude(f, u1, u2, longitudeDifference));
}

double GeodesicLength(const Ellipsoid& earth, const Arc& arc) {
    const double k = std::sqrt(1 + earth.ep2 * arc.cos2Alpha);
    const double k1 = (k - 1) / (k + 1);
    const double a = (1 + k1 * k1 / 4) / (1 - k1);
    const double b = k1 * (1 - 3 * k1 * k1 / 8);
    // Vincenty's third term, which the longitude does not need, is a millimetre on long lines.
    const double c2m2 = arc.cos2SigmaM * arc.cos2SigmaM;
    const double third = b * b / 24 * arc.cos2SigmaM * (-3 + 4 * arc.sinSigma * arc.sinSigma) *
                         (-3 + 4 * c2m2) * arc.sinSigma;
    return earth.b * a * (arc.sigma - b * (arc.Series(b / 4) - third));
}

double Azimuth(PlaneVector heading) {
    return NormalizeAngle360(VectorToAngle(heading.x, heading.y).angle);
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

double ReducedLatitude(double flattening, double latitude) {
    if (std::abs(latitude) == 90) return latitude;
    return std::atan((1 - flattening) * std::tan(latitude * kRadiansPerDegree)) * kDegreesPerRadian;
}

double GetVincentyDistance(double lat1, double lon1, double lat2, double lon2, double h,
                           double* azimuth, double* backAzimuth) {
    const Ellipsoid earth = h == 0 ? kWgs84 : ExpandEllipsoid(kWgs84.a, kWgs84.f, h);
    const double difference = NormalizeAngle180(lon2 - lon1) * kRadiansPerDegree;
    const Arc arc = SolveGeodesic(earth.f, lat1, lat2, difference);
    if (azimuth) *azimuth = Azimuth(arc.forward);
    if (backAzimuth) *backAzimuth = Azimuth(arc.back);
    return GeodesicLength(earth, arc);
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
