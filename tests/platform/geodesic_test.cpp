#include "platform/base/geodesic.h"

#include <gtest/gtest.h>

#include <GeographicLib/GeodesicExact.hpp>
#include <cmath>
#include <vector>

namespace kest {
namespace {

constexpr double kMillimetre = 0.001;
// Near a point's antipode the azimuth turns sharply as the far end moves, yet both solutions give
// it to far better than this.
constexpr double kAzimuthDegrees = 1e-6;

struct Line {
    double latitude1, longitude1, latitude2, longitude2;
};

/// The difference of two directions in (-180, 180].
double Turn(double degrees) { return std::remainder(degrees, 360); }

/// Lines of every kind, and 770 whose ends lie nearly opposite each other.
std::vector<Line> TrialLines() {
    std::vector<Line> lines = {
        {0.5, 0, -0.5, 180},                     // Over a pole, 33.6 km more than Vincenty.
        {39.8283, -98.5795, -39.8283, 81.4205},  // The middle of Kansas to its antipode.
        {0, 0, 0, 179.5},
        {0, 0, 0.01, 179.99},
        {0, 0, -0.2, 179.7},
        {89.9, 0, -89.9, 45},
        {37, -122, 37, -122.001},
        {61, -150, 19.6, -155.5},
        {-45, 10, 45, -170.1},
        {10, 0, 10.5, 0},
        {0, 0, 0, 90},
    };
    for (int latitude = 0; latitude <= 50; latitude += 5) {
        for (const double nearly : {-0.5, -0.2, -0.05, 0.0, 0.05, 0.2, 0.5}) {
            for (int tenths = 0; tenths < 10; ++tenths)
                lines.push_back({double(latitude), 0, nearly - latitude, 179 + tenths / 10.0});
        }
    }
    return lines;
}

// Mends nearly opposite points, for which Vincenty's iteration missed the way over a pole by up
// to 33.6 km on WGS84 and 100 km on the handheld's ellipsoid, and turned the azimuth by 90
// degrees. The judge solves elliptic integrals where the solver sums a series.
TEST(Geodesic, AgreesWithAnExactSolutionOnEveryLineNearlyOppositeOnesIncluded) {
    const struct {
        double radius, flattening;
    } ellipsoids[] = {{6378137, 0.003352810664747}, {6378245, 0.003352329869259135}};
    for (const auto& [radius, flattening] : ellipsoids) {
        const GeodesicSolver solver(radius, flattening);
        const GeographicLib::GeodesicExact judge(radius, flattening);
        for (const Line& line : TrialLines()) {
            double meters = 0, azimuth = 0, arrival = 0;
            judge.Inverse(line.latitude1, line.longitude1, line.latitude2, line.longitude2, meters,
                          azimuth, arrival);
            const GeodesicLine ours =
                solver.Inverse(line.latitude1, line.longitude1, line.latitude2, line.longitude2);
            SCOPED_TRACE(testing::Message()
                         << radius << ": " << line.latitude1 << ", " << line.longitude1 << " to "
                         << line.latitude2 << ", " << line.longitude2);
            ASSERT_NEAR(ours.meters, meters, kMillimetre);
            ASSERT_NEAR(Turn(ours.azimuth - azimuth), 0, kAzimuthDegrees);
            ASSERT_NEAR(Turn(ours.backAzimuth - arrival - 180), 0, kAzimuthDegrees);
            ASSERT_GE(ours.azimuth, 0);
            ASSERT_LT(ours.azimuth, 360);
            ASSERT_GE(ours.backAzimuth, 0);
            ASSERT_LT(ours.backAzimuth, 360);
        }
    }
}

// The worked example of the inverse problem in Karney's "Algorithms for geodesics" (2013), a line
// between nearly opposite points on WGS84, with the digits published there.
TEST(Geodesic, GivesThePublishedWorkedExample) {
    const GeodesicLine line =
        GeodesicSolver(6378137, 1 / 298.257223563).Inverse(-30, 0, 29.9, 179.8);
    EXPECT_NEAR(line.meters, 19'989'832.827610, 1e-6);
    EXPECT_NEAR(line.azimuth, 161.890524736, 1e-9);
    EXPECT_NEAR(line.backAzimuth, 18.090737246 + 180, 1e-9);
}

TEST(Geodesic, EdgeCases) {
    const GeodesicSolver& solver = GeodesicSolver::Krassovsky1940();
    const GeodesicLine same = solver.Inverse(45, 7, 45, 7);
    EXPECT_EQ(same.meters, 0);
    // One degree of longitude on the equator, and the same line the other way round the world.
    EXPECT_NEAR(solver.Inverse(0, 0, 0, 1).meters, 111'321.3757, kMillimetre);
    EXPECT_EQ(solver.Inverse(0, 0, 0, 1).meters, solver.Inverse(0, 360, 0, -359).meters);
    const GeodesicLine west = solver.Inverse(0, 0, 0, -1);
    EXPECT_EQ(std::pair(west.azimuth, west.backAzimuth), std::pair(270.0, 90.0));
    // Opposite points of the equator are joined over a pole, as the northern of the two ways.
    const GeodesicLine opposite = solver.Inverse(0, 0, 0, 180);
    EXPECT_EQ(std::pair(opposite.azimuth, opposite.backAzimuth), std::pair(0.0, 0.0));
    EXPECT_TRUE(std::isnan(solver.Inverse(91, 0, 0, 0).meters));
}

}  // namespace
}  // namespace kest
