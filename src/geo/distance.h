#pragma once

#include "geo/geo_point.h"
#include "geo/pixel.h"

namespace kest {

struct Ellipsoid {
    double a;    ///< Semi-major axis in metres.
    double f;    ///< Flattening.
    double b;    ///< Semi-minor axis in metres.
    double e2;   ///< First eccentricity, squared.
    double ep2;  ///< Second eccentricity, squared.
};

/// The ellipsoid whose semi-axes are both `h` metres longer than those of (`a`, `f`).
Ellipsoid ExpandEllipsoid(double a, double f, double h);

/// The length in metres of the shortest way on WGS84 grown by `h`, by GeodesicSolver. On WGS84 the
/// tests hold it within 1 mm of an exact solution on lines of every length and direction, nearly
/// opposite points included. Azimuths are degrees clockwise from north in [0, 360); the back
/// azimuth looks from the second point to the first. The name is that of the method it replaced.
double GetVincentyDistance(double lat1, double lon1, double lat2, double lon2, double h = 0,
                           double* azimuth = nullptr, double* backAzimuth = nullptr);

/// The same in whole feet, truncated. Equal points leave `azimuth` untouched.
uint32_t GetDistanceFeet(CGeoPoint from, CGeoPoint to, double* azimuth = nullptr);

/// The straight distance in units, or in pixels.
double GetPointDistance(CGeoPoint a, CGeoPoint b);
double GetPointDistance(PixelPoint a, PixelPoint b);

/// The length of a degree of longitude (X) or latitude (Y) at `point`, in 1/72 inch, divided by
/// `divisor`. Pixels per degree give the scale denominator and the other way round; 0 gives 0.
int32_t GetMapScaleX(CGeoPoint point, int32_t divisor);
int32_t GetMapScaleY(CGeoPoint point, int32_t divisor);

/// Large but finite at the poles.
double DegreesLongitudePerMile(CGeoPoint point);
double DegreesLatitudePerMile(CGeoPoint point);

}  // namespace kest
