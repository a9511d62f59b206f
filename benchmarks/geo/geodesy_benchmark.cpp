#include "geo/distance.h"
#include "harness/benchmark.h"
#include "support/geo/geo_judges.h"

namespace kest::bench {
namespace {

bool CompareUtm(const std::vector<CGeoPoint>& points) {
    const test::ProjUtm proj(Datum::kNad83);
    std::vector<int> zones;
    for (const CGeoPoint point : points) zones.push_back(GeoToUtm(point, Datum::kNad83).zone);
    const double ours = MedianSeconds([&] {
        for (const CGeoPoint point : points) Keep(GeoToUtm(point, Datum::kNad83));
    });
    const double reference = MedianSeconds([&] {
        for (size_t i = 0; i < points.size(); ++i) Keep(proj.Project(points[i], zones[i]));
    });
    return Report("utm", ours, reference, 1.0);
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
    const bool utm = kest::bench::CompareUtm(points);
    const bool distance = kest::bench::CompareDistance(points);
    return utm && distance ? 0 : 1;
}
