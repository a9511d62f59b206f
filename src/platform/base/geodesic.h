#pragma once

#include <memory>

namespace GeographicLib {
class Geodesic;
}

namespace kest {

/// The shortest way between two points of an ellipsoid.
struct GeodesicLine {
    double meters = 0;
    /// Degrees clockwise from north in [0, 360): at the first point towards the second, and at
    /// the second point back towards the first.
    double azimuth = 0;
    double backAzimuth = 0;
};

/// Shortest ways on one ellipsoid of revolution, after Karney (GeographicLib). Any two points are
/// joined, nearly opposite ones included; the tests hold the earth's ellipsoids within 1 mm of an
/// exact solution on lines of every kind. Between exactly opposite points, or others that several
/// ways of one length join, one of those ways is taken. Thread-safe. A line costs about a
/// microsecond, the set-up of an ellipsoid a tenth of that.
class GeodesicSolver {
public:
    /// `equatorialRadius` in metres; `flattening` of an earth-like ellipsoid, |f| below 0.01.
    GeodesicSolver(double equatorialRadius, double flattening);
    ~GeodesicSolver();
    GeodesicSolver(GeodesicSolver&&) noexcept;
    GeodesicSolver& operator=(GeodesicSolver&&) noexcept;

    /// Between two points in degrees. Longitudes may lie outside [-180, 180]; a latitude outside
    /// [-90, 90] gives NaN throughout.
    GeodesicLine Inverse(double latitude1, double longitude1, double latitude2,
                         double longitude2) const;

    /// Krassovsky's ellipsoid of 1940 (a = 6378245 m, f = 1/298.3), on which the handheld's
    /// database measures its tracks and radii.
    static const GeodesicSolver& Krassovsky1940();

private:
    std::unique_ptr<const GeographicLib::Geodesic> m_solver;
};

}  // namespace kest
