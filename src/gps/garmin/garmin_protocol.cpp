#include "gps/garmin/garmin_protocol.h"

#include "document/objects/kest_gps_route.h"
#include "document/objects/kest_waypoint.h"
#include "gps/garmin/garmin_records.h"
#include "gps/link/traffic_log.h"
#include "platform/base/byte_reader.h"

namespace kest {

std::optional<Bytes> CGarminProtocol::Request(GarminCommand command, GarminId answer) {
    return Send(GarminPacket::ForCommand(command)) ? Receive(answer) : std::nullopt;
}

bool CGarminProtocol::GetTime(int64_t& time) {
    const StatusScope scope("Requesting UTC time from Garmin...");
    const std::optional<Bytes> answer = Request(GarminCommand::SendTime, GarminId::DateAndTime);
    // The connection test asks for the time, and whoever reads its log wants the protocols too.
    if (IsGpsLogEnabled()) GetCapabilities();

    const std::optional<int64_t> received = answer ? ReadGarminTime(*answer) : std::nullopt;
    if (received) time = *received;
    return received.has_value();
}

bool CGarminProtocol::GetPosition(CGeoPoint& position, bool nad83) {
    const StatusScope scope("Requesting current position from Garmin...");
    const std::optional<Bytes> answer = Request(GarminCommand::SendPosition, GarminId::Position);
    const std::optional<CGeoPoint> received = answer ? ReadGarminPosition(*answer) : std::nullopt;
    if (received) position = FromReceiverDatum(*received, nad83);
    return received.has_value();
}

bool CGarminProtocol::Download(GarminCommand command, TrackChoice tracks, QString* result,
                               bool nad83) {
    const TransferScope scope;
    const Bytes answer = Request(command, GarminId::Records).value_or(Bytes());
    ByteReader reader(answer);
    const int count = reader.ReadU16();
    if (!reader.Ok()) return false;

    CGarminImport import(command, m_types, m_dialect, nad83, tracks);
    const bool complete = ReceiveRecords(count, import);
    AppendResult(result, import.GetResultLine(count));
    return complete;
}

bool CGarminProtocol::UploadWaypoints(bool selectedOnly, QString* result, bool nad83) {
    const TransferScope scope;
    const WaypointList waypoints = ChooseWaypoints(selectedOnly);
    const size_t total = waypoints.size();
    if (!Announce(total)) return false;

    ScopedProgress progress(QString("Uploading %1 waypoints to Garmin. Please Wait...").arg(total),
                            static_cast<int>(total));
    size_t sent = 0;
    for (; sent < total && SendWaypoint(GarminId::Waypoint, *waypoints[sent], nad83); ++sent) {
        progress.Step();
    }
    AppendResult(
        result,
        QString("%1 of %2 waypoints were successfully uploaded to Garmin.\n").arg(sent).arg(total));
    return sent == total && (total == 0 || FinishUpload());
}

bool CGarminProtocol::UploadRoutes(bool activeOnly, QString* result, bool nad83) {
    const TransferScope scope;
    const GpsRouteList routes = ChooseRoutes(activeOnly);
    size_t packets = 0;
    for (const CKestGpsRoute* route : routes) packets += CountPackets(*route);
    if (!Announce(packets)) return false;

    ScopedProgress progress(
        QString("Uploading %1 route(s) to Garmin. Please Wait...").arg(routes.size()),
        static_cast<int>(packets));
    size_t sent = 0;
    for (; sent < routes.size(); ++sent) {
        const int number = routes.size() == 1 ? 0 : static_cast<int>(sent) + 1;
        if (!SendRoute(*routes[sent], number, nad83, progress)) break;
    }
    AppendResult(result, QString("%1 routes were successfully uploaded to Garmin.\n").arg(sent));
    if (sent < routes.size()) return false;
    return (routes.empty() && !m_dialect.unacknowledged) || FinishUpload();
}

bool CGarminProtocol::Announce(size_t packets) {
    return packets <= UINT16_MAX && Send(GarminPacket::WithNumber(GarminId::Records, packets));
}

bool CGarminProtocol::FinishUpload() {
    // Receivers take this command number after routes as well.
    const bool sent =
        Send(GarminPacket::WithNumber(GarminId::TransferComplete, GarminCommand::SendWaypoints));
    return sent || !m_dialect.unacknowledged;
}

size_t CGarminProtocol::CountPackets(const CKestGpsRoute& route) const {
    const auto waypoints = static_cast<size_t>(route.GetWaypointCount());
    const size_t links = m_types.HasRouteLinks() && waypoints > 0 ? waypoints - 1 : 0;
    return 1 + waypoints + links;
}

bool CGarminProtocol::SendRoute(const CKestGpsRoute& route, int number, bool nad83,
                                ScopedProgress& progress) {
    const QString name = m_dialect.usesDisplayNames ? route.GetDisplayName() : route.m_strName;
    if (!Send(
            {GarminId::RouteHeader, WriteGarminRouteHeader(name, number, m_types.RouteHeader())})) {
        return false;
    }
    progress.Step();

    const WaypointList waypoints = route.GetWaypoints();
    for (size_t i = 0; i < waypoints.size(); ++i) {
        if (i > 0 && m_types.HasRouteLinks()) {
            if (!Send({GarminId::RouteLink, WriteGarminRouteLink()})) return false;
            progress.Step();
        }
        if (!SendWaypoint(GarminId::RouteWaypoint, *waypoints[i], nad83)) return false;
        progress.Step();
    }
    return true;
}

bool CGarminProtocol::SendWaypoint(GarminId id, const CKestWaypoint& waypoint, bool nad83) {
    const int type = id == GarminId::Waypoint ? m_types.Waypoint() : m_types.RouteWaypoint();
    const CGeoPoint position = ToReceiverDatum(waypoint.GetPosition(), nad83);
    return Send({id, WriteGarminWaypoint(waypoint, position, type)});
}

}  // namespace kest
