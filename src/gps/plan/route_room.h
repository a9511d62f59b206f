#pragma once

// How a route goes to a receiver that takes fewer of its points than the map holds, and how the
// closing message tells it. A receiver that gets more points than it takes keeps the first and
// loses the end, so an upload cuts the route itself, keeping the end.

#include <QString>
#include <cstddef>
#include <vector>

#include "gps/link/transfer_support.h"

namespace kest {

/// The most points that a route takes on the receiver, by its settings.
size_t RoomInARoute();

/// `points` as they go into a route of at most `room` points (at least 2): all of them, or the
/// first `room` - 1 and the last, so that the route still ends where the map's ends.
WaypointList FitRouteToRoom(const WaypointList& points, size_t room);

/// A route that went with fewer points than the map's.
struct ShortenedRoute {
    QString name;
    size_t points;
    size_t sent;
};

/// The lines, or nothing, for the routes that went `thinned` of the points on legs shorter than
/// the receiver takes, and those `cut` to the receiver's `room`, each with its end point.
QString DescribeShortenedRoutes(const std::vector<ShortenedRoute>& thinned,
                                const std::vector<ShortenedRoute>& cut, size_t room);

}  // namespace kest
