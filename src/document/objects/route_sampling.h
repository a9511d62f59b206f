#pragma once

// Places for the waypoints of a GPS route that is to stand for a freehand route. Both begin with
// the route's first point and give at most `count` places, which must be 2 or more.

#include <functional>
#include <vector>

#include "geo/geo_point.h"

namespace kest {

class CKestRoute;

/// The points that keep the shape best, without those within 100 feet of the one before. `onPass`
/// is called after each of the count - 2 passes over the route.
std::vector<CGeoPoint> SampleByShape(CKestRoute& route, int count,
                                     const std::function<void()>& onPass);

/// A place every `spacing` feet along the route, and its last point if those are too few.
std::vector<CGeoPoint> SampleByDistance(const CKestRoute& route, int spacing, int count);

}  // namespace kest
