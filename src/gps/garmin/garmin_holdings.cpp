#include "gps/garmin/garmin_holdings.h"

#include <optional>

#include "gps/garmin/garmin_records.h"
#include "gps/garmin/garmin_types.h"
#include "platform/services/qt_text.h"

namespace kest {

void CGarminHoldingsReader::Take(const GarminPacket& packet) {
    if (!Accepts(packet.id)) return;
    ++m_taken;
    if (packet.id == GarminId::Waypoint) {
        if (const auto point = ReadGarminWaypoint(packet.data, m_types.Waypoint())) {
            m_holdings.waypoints.insert(ToCp1252(point->name));
        }
    } else if (packet.id == GarminId::RouteHeader) {
        const int type = m_types.RouteHeader();
        if (const std::optional<int> number = ReadGarminRouteNumber(packet.data, type)) {
            m_holdings.routeNumbers.insert(*number);
        } else if (const QString name = ReadGarminRouteName(packet.data, type); !name.isEmpty()) {
            m_holdings.routeNames.insert(ToCp1252(name));
        }
    }
}

QString CGarminHoldingsReader::GetProgressText(int /*announced*/) const {
    return QString("Reading the %1 that the GPS receiver holds. Please wait...")
        .arg(GetCommand() == GarminCommand::SendRoutes ? "routes" : "waypoints");
}

}  // namespace kest
