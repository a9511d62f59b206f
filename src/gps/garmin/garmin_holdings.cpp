/*
 * Sorts the records of one download into waypoints, route numbers, route names and whole routes,
 * for an upload to compare with. Packets must be taken in the order of arrival, because a route
 * waypoint joins the route whose header came last.
 */
#include "gps/garmin/garmin_holdings.h"

#include <optional>

#include "gps/garmin/garmin_records.h"
#include "gps/garmin/garmin_types.h"
#include "platform/services/qt_text.h"

namespace kest {

void CGarminHoldingsReader::Take(const GarminPacket& packet) {
    if (!Accepts(packet.id)) return;
    // Counted before decoding, so TookAll weighs packets received: a route link, or a record that
    // cannot be read, counts as well.
    ++m_taken;
    if (packet.id == GarminId::Waypoint) {
        if (const auto point = ReadGarminWaypoint(packet.data, m_types.Waypoint())) {
            GpsPoint held = *point;
            held.position = FromReceiverDatum(point->position, m_nad83);
            m_holdings.waypoints.emplace(ToCp1252(point->name), std::move(held));
        }
    } else if (packet.id == GarminId::RouteWaypoint) {
        const auto point = ReadGarminWaypoint(packet.data, m_types.RouteWaypoint());
        // A point that comes before any header is dropped. The two lists grow together, so one
        // index means the same point in both.
        if (!m_holdings.routes.empty() && point) {
            m_holdings.routes.back().points.push_back(ToCp1252(point->name));
            m_holdings.routes.back().places.push_back(FromReceiverDatum(point->position, m_nad83));
        }
    } else if (packet.id == GarminId::RouteHeader) {
        const int type = m_types.RouteHeader();
        HeldRoute& route = m_holdings.routes.emplace_back();
        route.name = ToCp1252(ReadGarminRouteName(packet.data, type));
        // A route with neither number nor name is still listed, but enters neither set.
        if (const std::optional<int> number = ReadGarminRouteNumber(packet.data, type)) {
            m_holdings.routeNumbers.insert(*number);
            route.number = number;
        } else if (!route.name.empty()) {
            m_holdings.routeNames.insert(route.name);
        }
    }
}

QString CGarminHoldingsReader::GetProgressText(int /*announced*/) const {
    return QString("Reading the %1 that the GPS receiver holds. Please wait...")
        .arg(GetCommand() == GarminCommand::SendRoutes ? "routes" : "waypoints");
}

}  // namespace kest
