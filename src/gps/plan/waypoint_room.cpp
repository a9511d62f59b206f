/*
 * Works out which waypoints of an upload still find a place on the receiver, and which routes must
 * stay behind because a point of theirs does not. ChooseWaypointsThatFit records the refused
 * waypoints in the shared CReceiverNames, and LeaveOutRoutesWithoutRoom reads them from there, so
 * it has to run after the choice.
 */
#include "gps/plan/waypoint_room.h"

#include "document/objects/kest_gps_route.h"
#include "document/objects/kest_waypoint.h"
#include "gps/plan/receiver_names.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"

namespace kest {

std::optional<WaypointList> ChooseWaypointsThatFit(CReceiverNames& names,
                                                   const WaypointList& waypoints,
                                                   WaypointList& left) {
    // A negative setting is raised to 0 before the cast, since as a size_t it would become a huge
    // room.
    const auto room = static_cast<size_t>(std::max(Prefs().GPSSettings.MaxWaypoints, 0));
    size_t places = names.HeldCount();
    WaypointList fit;
    for (CKestWaypoint* waypoint : waypoints) {
        // One that replaces a waypoint of the receiver's takes no room of its own.
        if (!names.TakesNewPlace(*waypoint)) {
            fit.push_back(waypoint);
        } else if (places < room) {
            // With room for 500 and 498 held, two new waypoints fit and a third goes to `left`,
            // yet a later one that replaces a held waypoint still fits.
            ++places;
            fit.push_back(waypoint);
        } else {
            left.push_back(waypoint);
        }
    }
    // This tests the caller's list, so `left` must come in empty.
    if (left.empty()) return fit;
    const QString held = QString("Your GPS receiver takes at most %1 waypoints and holds %2, so ")
                             .arg(room)
                             .arg(names.HeldCount());
    // Each arg binds to the second text alone, before the +, so its numbering starts again at %1.
    const QString question =
        fit.empty() ? held + QString(
                                 "none of the %1 waypoints to send fits.\n\nDo you want to go "
                                 "on without them?")
                                 .arg(waypoints.size())
                    : held + QString(
                                 "only %1 of the %2 waypoints to send fit; %3 will not be "
                                 "sent.\n\nDo you want to send the %1 that fit?")
                                 .arg(fit.size())
                                 .arg(waypoints.size())
                                 .arg(left.size());
    if (Ask({question, kWarningCaption, Buttons::YesNo, Icon::Warning, Answer::No}) ==
        Answer::Yes) {
        names.LeaveOut(left);
        return fit;
    }
    // Nothing is sent now, so the caller must not report these as left out.
    left.clear();
    CallOff();
    return std::nullopt;
}

bool LeaveOutRoutePointsWithoutRoom(CReceiverNames& names, const GpsRouteList& routes) {
    WaypointList points;
    for (const CKestGpsRoute* route : routes) {
        for (CKestWaypoint* point : route->GetWaypoints()) {
            // A point that several routes share takes one place, so it is counted once.
            if (std::ranges::find(points, point) == points.end()) points.push_back(point);
        }
    }
    names.Prepare(points);
    std::erase_if(points, [&](CKestWaypoint* point) { return names.IsHeld(*point); });
    WaypointList left;
    return ChooseWaypointsThatFit(names, points, left).has_value();
}

QStringList LeaveOutRoutesWithoutRoom(const CReceiverNames& names, GpsRouteList& routes) {
    QStringList left;
    std::erase_if(routes, [&](const CKestGpsRoute* route) {
        const WaypointList points = route->GetWaypoints();
        // One such point is enough to drop the route; a route without points stays in `routes`.
        const bool without =
            std::ranges::any_of(points, [&](auto* point) { return names.IsLeftOut(*point); });
        if (without) left << route->GetDisplayName();
        return without;
    });
    return left;
}

}  // namespace kest
