/*
 * Picks places along a route in two ways, by shape or by distance walked. By shape, it starts from
 * both ends and in each pass inserts the point farthest from the present lines, then shifts the
 * other inner points to fit their new neighbours. By distance, it walks the route once and
 * interpolates places at equal steps.
 */
#include "document/objects/route_sampling.h"

#include <iterator>

#include "document/objects/kest_route.h"
#include "geo/distance.h"

namespace kest {
namespace {

constexpr uint32_t kShortestLegFeet = 100;

/// Adds the point that lies farthest from the lines through the chosen ones. Returns its place.
size_t ChooseFarthestPoint(CKestRoute& route, std::vector<int>& chosen) {
    // If no distance exceeds zero, the first point goes in again at place 1, so the list still
    // grows and the caller's loop ends.
    double bestDistance = 0;
    int bestPoint = chosen.front();
    size_t bestPlace = 1;
    for (size_t place = 1; place < chosen.size(); ++place) {
        int point = 0;
        const double distance = route.FindFarthestPoint(chosen[place - 1], chosen[place], &point);
        if (distance <= bestDistance) continue;
        bestDistance = distance;
        bestPoint = point;
        bestPlace = place;
    }
    chosen.insert(chosen.begin() + bestPlace, bestPoint);
    return bestPlace;
}

/// Moves each inner point, from `first` on, to the most distant one between its neighbours.
void AdjustPoints(CKestRoute& route, std::vector<int>& chosen, size_t first) {
    for (size_t place = first; place + 1 < chosen.size(); ++place)
        route.FindFarthestPoint(chosen[place - 1], chosen[place + 1], &chosen[place]);
}

}  // namespace

std::vector<CGeoPoint> SampleByShape(CKestRoute& route, int count,
                                     const std::function<void()>& onPass) {
    std::vector<int> chosen{0, route.GetPointCount() - 1};
    while (std::ssize(chosen) < count) {
        const size_t added = ChooseFarthestPoint(route, chosen);
        // A point just put at place 1 was chosen between these same neighbours, so adjusting
        // starts at 2.
        AdjustPoints(route, chosen, added == 1 ? 2 : 1);
        onPass();
    }

    std::vector<CGeoPoint> places{route.GetFirstPoint()};
    for (const int number : chosen) {
        const CGeoPoint point = route.GetPointAt(number);
        // Measured from the last kept place, so point 0, which is already in the list, drops out.
        if (GetDistanceFeet(places.back(), point) > kShortestLegFeet) places.push_back(point);
    }
    return places;
}

std::vector<CGeoPoint> SampleByDistance(const CKestRoute& route, int spacing, int count) {
    const std::vector<CGeoPoint> points = route.GetPoints();
    if (points.empty()) return {};
    std::vector<CGeoPoint> places{points.front()};
    int64_t walked = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const CGeoPoint from = points[i - 1];
        const CGeoPoint to = points[i];
        const uint32_t step = GetDistanceFeet(from, to);
        walked += step;
        // Place number k lies k * spacing from the start. With a spacing of 100 and a step from 50
        // to 250, the places at 100 and 200 lie 0.75 and 0.25 of the step back from its end.
        while (std::ssize(places) < count && walked >= std::ssize(places) * spacing) {
            const double back = static_cast<double>(walked - std::ssize(places) * spacing) / step;
            places.emplace_back(to.x + RoundToLong(from.DeltaX(to) * back),
                                to.y + RoundToLong(from.DeltaY(to) * back));
        }
    }
    if (std::ssize(places) < count) places.push_back(points.back());
    return places;
}

}  // namespace kest
