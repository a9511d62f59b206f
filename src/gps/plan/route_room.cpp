/*
 * Fits routes to the number of points that a receiver takes, and words the question before an
 * upload and the report after it. The limit comes from the preferences. To spare needless
 * questions, the names in the receiver's routes are turned into places, and a long route that
 * matches one of these is passed over.
 */
#include "gps/plan/route_room.h"

#include <QStringList>
#include <algorithm>

#include "document/objects/kest_gps_route.h"
#include "document/objects/kest_waypoint.h"
#include "geo/distance.h"
#include "gps/link/receiver_make.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

/// "Long Sixty (60 points as 30)", for each of `routes`.
QString ListShortened(const std::vector<ShortenedRoute>& routes) {
    QStringList each;
    for (const ShortenedRoute& route : routes) {
        each << QString("%1 (%2 points as %3)").arg(route.name).arg(route.points).arg(route.sent);
    }
    return each.join(", ");
}

QString RoutesWent(size_t count) {
    return count == 1 ? QString("1 route went") : QString("%1 routes went").arg(count);
}

}  // namespace

// A route has one point more than it has legs: 29 legs make room for 30 points. A negative setting
// counts as no legs.
size_t RoomInARoute() { return static_cast<size_t>(std::max(Prefs().GPSSettings.MaxLegs, 0)) + 1; }

WaypointList FitRouteToRoom(const WaypointList& points, size_t room) {
    room = std::max<size_t>(room, 2);
    if (points.size() <= room) return points;
    // With room for 5, a route of 8 points goes as points 1 to 4 and 8.
    WaypointList fit(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(room - 1));
    fit.push_back(points.back());
    return fit;
}

HeldRoutePlaces PlacesOfRoutes(const HeldRoutePoints& routes,
                               const CReceiverNames::Holdings& waypoints) {
    HeldRoutePlaces places;
    for (const auto& [number, points] : routes) {
        std::vector<CGeoPoint>& route = places.emplace_back();
        for (const std::string& name : points) {
            const auto held = waypoints.find(name);
            if (held == waypoints.end() || !held->second) {
                // This removes the partly filled entry that `route` refers to, so the loop must
                // end here without touching `route` again.
                places.pop_back();
                break;
            }
            route.push_back(held->second->position);
        }
    }
    return places;
}

bool IsShortenedCopy(const std::vector<CGeoPoint>& held, const WaypointList& points,
                     uint32_t nearFeet) {
    if (held.size() < 2 || points.size() < held.size()) return false;
    const auto near = [&](CGeoPoint place, const CKestWaypoint* point) {
        return GetDistanceFeet(place, point->GetPosition()) <= nearFeet;
    };
    if (!near(held.front(), points.front()) || !near(held.back(), points.back())) return false;
    // The points between, in their order, each matched to the first of the map's that lies there.
    size_t next = 1;
    // Taking the earliest match leaves the most points for the rest. Held A, C, E against A, B, C,
    // D, E skips B, matches C and succeeds; the last point is kept out of the search, as it is
    // matched already.
    for (size_t i = 1; i + 1 < held.size(); ++i) {
        while (next + 1 < points.size() && !near(held[i], points[next])) ++next;
        if (next + 1 >= points.size()) return false;
        ++next;
    }
    return true;
}

bool HasLongRoute(const GpsRouteList& routes) {
    return std::ranges::any_of(routes, [room = RoomInARoute()](const CKestGpsRoute* route) {
        return static_cast<size_t>(route->GetWaypointCount()) > room;
    });
}

bool AgreesToLongRoutes(const GpsRouteList& routes, const HeldRoutePlaces& held) {
    const size_t room = RoomInARoute();
    // At least one foot, so that a copy still matches where the receiver's own tolerance is zero.
    const uint32_t nearFeet = std::max(GetReceiverTraits().samePlaceFeet, 1u);
    for (const CKestGpsRoute* route : routes) {
        const WaypointList points = route->GetWaypoints();
        if (points.size() <= room || std::ranges::any_of(held, [&](const auto& copy) {
                return IsShortenedCopy(copy, points, nearFeet);
            })) {
            continue;
        }
        // The first long route without a copy decides for the whole upload, so the user is asked
        // once at most.
        return AskYesNo(QString("Your GPS receiver holds only %1 waypoints in a route, but you are "
                                "about to send %2.\n\nDo you want to continue?")
                            .arg(room)
                            .arg(points.size()),
                        kWarningCaption, Icon::Warning);
    }
    return true;
}

QString DescribeShortenedRoutes(const std::vector<ShortenedRoute>& thinned,
                                const std::vector<ShortenedRoute>& cut, size_t room) {
    QString lines;
    if (!thinned.empty()) {
        lines += QString("%1 without the points that end legs shorter than 0.15 miles: %2.\n")
                     .arg(RoutesWent(thinned.size()), ListShortened(thinned));
    }
    if (!cut.empty()) {
        // The list of names goes in with the last call, so a percent sign and digit in it are not
        // taken for a place to fill.
        lines += QString(
                     "%1 cut to the %2 points that the GPS receiver takes in a route, with %3 "
                     "end point: %4.\n")
                     .arg(RoutesWent(cut.size()))
                     .arg(room)
                     .arg(cut.size() == 1 ? "its" : "their", ListShortened(cut));
    }
    return lines;
}

}  // namespace kest
