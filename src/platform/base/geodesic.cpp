/*
 * Wraps GeographicLib's inverse geodesic solver and turns its azimuths into bearings from 0 up to
 * 360 degrees. The library's type stays behind a pointer, so users of the header need not include
 * GeographicLib.
 */
#include "platform/base/geodesic.h"

#include <GeographicLib/Geodesic.hpp>

namespace kest {
namespace {

constexpr double kKrassovskyRadius = 6378245;
constexpr double kKrassovskyFlattening = 0.003352329869259135;

/// (-180, 180] as GeographicLib gives azimuths, to [0, 360).
double FromNorth(double degrees) {
    const double turned = degrees < 0 ? degrees + 360 : degrees;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0. NaN fails both
    // comparisons and passes through.
    return turned >= 360 ? 0 : turned;
}

}  // namespace

GeodesicSolver::GeodesicSolver(double equatorialRadius, double flattening)
    : m_solver(std::make_unique<const GeographicLib::Geodesic>(equatorialRadius, flattening)) {}

// Defaulted here, where Geodesic is a complete type; the unique_ptr could not delete it in the
// header.
GeodesicSolver::~GeodesicSolver() = default;
GeodesicSolver::GeodesicSolver(GeodesicSolver&&) noexcept = default;
GeodesicSolver& GeodesicSolver::operator=(GeodesicSolver&&) noexcept = default;

GeodesicLine GeodesicSolver::Inverse(double latitude1, double longitude1, double latitude2,
                                     double longitude2) const {
    GeodesicLine line;
    double arrival = 0;
    m_solver->Inverse(latitude1, longitude1, latitude2, longitude2, line.meters, line.azimuth,
                      arrival);
    line.azimuth = FromNorth(line.azimuth);
    // The solver gives the direction of travel on arrival, so half a turn makes it point back. Due
    // east along the equator arrives at 90 and gives 270.
    line.backAzimuth = FromNorth(arrival + 180);
    return line;
}

const GeodesicSolver& GeodesicSolver::Krassovsky1940() {
    static const GeodesicSolver solver(kKrassovskyRadius, kKrassovskyFlattening);
    return solver;
}

}  // namespace kest
