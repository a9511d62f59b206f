#pragma once

// How a route goes to a receiver that takes fewer of its points than the map holds, and how the
// closing message tells it. A receiver that gets more points than it takes keeps the first and
// loses the end, so an upload cuts the route itself, keeping the end.

#include <QString>
#include <cstddef>
#include <vector>

#include "geo/geo_point.h"
#include "gps/link/transfer_support.h"
#include "gps/plan/receiver_names.h"

namespace kest {

/// The most points that a route takes on the receiver, by its settings.
size_t RoomInARoute();

/// `points` as they go into a route of at most `room` points (at least 2): all of them, or the
/// first `room` - 1 and the last, so that the route still ends where the map's ends.
WaypointList FitRouteToRoom(const WaypointList& points, size_t room);

/// The places of the points of each route that a receiver holds, in the program's datum.
using HeldRoutePlaces = std::vector<std::vector<CGeoPoint>>;

/// The places of `routes`, whose points are among `waypoints`; a point that is not, or whose place
/// could not be read, leaves its route out.
HeldRoutePlaces PlacesOfRoutes(const HeldRoutePoints& routes,
                               const CReceiverNames::Holdings& waypoints);

/// Whether `held` is `points` as an upload leaves a route on a receiver, cut or thinned: the first
/// and the last point and some of the others in their order, each no farther than `nearFeet` from
/// the map's.
bool IsShortenedCopy(const std::vector<CGeoPoint>& held, const WaypointList& points,
                     uint32_t nearFeet);

/// Asks, before an upload sends anything, whether to go on when one of `routes` has more points
/// than the receiver takes in a route, as the first that the receiver does not hold already as a
/// copy of it (see IsShortenedCopy): a copy does not go again, and neither does what it would lose.
/// True when nothing is asked or the user agrees.
bool AgreesToLongRoutes(const GpsRouteList& routes, const HeldRoutePlaces& held);
/// Whether one of `routes` is longer than the receiver takes, so that AgreesToLongRoutes may ask;
/// what the receiver holds need be read only then.
bool HasLongRoute(const GpsRouteList& routes);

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
