#include "gps/plan/route_room.h"

#include <QStringList>
#include <algorithm>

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

size_t RoomInARoute() { return static_cast<size_t>(std::max(Prefs().GPSSettings.MaxLegs, 0)) + 1; }

WaypointList FitRouteToRoom(const WaypointList& points, size_t room) {
    room = std::max<size_t>(room, 2);
    if (points.size() <= room) return points;
    WaypointList fit(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(room - 1));
    fit.push_back(points.back());
    return fit;
}

QString DescribeShortenedRoutes(const std::vector<ShortenedRoute>& thinned,
                                const std::vector<ShortenedRoute>& cut, size_t room) {
    QString lines;
    if (!thinned.empty()) {
        lines += QString("%1 without the points that end legs shorter than 0.15 miles: %2.\n")
                     .arg(RoutesWent(thinned.size()), ListShortened(thinned));
    }
    if (!cut.empty()) {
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
