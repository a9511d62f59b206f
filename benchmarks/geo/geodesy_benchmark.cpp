/*
 * Times the program's UTM projection and distance functions over one set of points, each against a
 * library reference. Every result goes through Keep so that the work is not optimized away, and
 * main fails if either ratio exceeds its limit.
 */
#include "geo/distance.h"
#include "harness/benchmark.h"
#include "support/geo/geo_judges.h"

namespace kest::bench {
namespace {

/// Each run takes some tens of milliseconds, which a busy machine often cuts into.
constexpr int kRuns = 15;
/// As fast as the projection library; a loaded machine moves either side by a fifth.
constexpr double kUtmLimit = 1.25;

bool CompareUtm(const std::vector<CGeoPoint>& points) {
    const test::ProjUtm proj(Datum::kNad83);
    std::vector<int> zones;
    // The reference has to be told the zone, so zones are found before the timing starts.
    for (const CGeoPoint point : points) zones.push_back(GeoToUtm(point, Datum::kNad83).zone);
    const TwoMedians times = MedianSecondsByTurns(
        [&] {
            for (const CGeoPoint point : points) Keep(GeoToUtm(point, Datum::kNad83));
        },
        [&] {
            for (size_t i = 0; i < points.size(); ++i) Keep(proj.Project(points[i], zones[i]));
        },
        kRuns);
    return Report("utm", times.ours, times.reference, kUtmLimit);
}

bool CompareDistance(const std::vector<CGeoPoint>& points) {
    const auto secondsFor = [&points](auto distance) {
        return MedianSeconds([&] {
            for (size_t i = 0; i < points.size(); ++i)
                Keep(distance(points[i], points[i * 7919 % points.size()]));
        });
    };
    const double ours =
        secondsFor([](CGeoPoint from, CGeoPoint to) { return GetDistanceFeet(from, to); });
    const double reference =
        secondsFor([](CGeoPoint from, CGeoPoint to) { return test::LibraryMeters(from, to); });
    return Report("distance", ours, reference, 1.5);
}

}  // namespace
}  // namespace kest::bench

int main() {
    const std::vector<kest::CGeoPoint> points = kest::test::RegionPoints(0.13);
    // Both comparisons run before the results are combined, so a failure of the first does not
    // hide the second.
    const bool utm = kest::bench::CompareUtm(points);
    const bool distance = kest::bench::CompareDistance(points);
    return utm && distance ? 0 : 1;
}
