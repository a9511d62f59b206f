/*
 * Decodes the packets of one download and hands them to the importer, which builds the document's
 * objects, while counters collect what the result line and TookAll need. The base class decides
 * which packet ids belong to the command, for this class and for other takers of records. Order
 * matters: a route header begins the route that the waypoints after it are added to, and a track
 * header may break the track.
 */
#include "gps/garmin/garmin_import.h"

#include <optional>

#include "gps/garmin/garmin_records.h"
#include "gps/garmin/garmin_types.h"
#include "gps/link/gps_importer.h"
#include "gps/link/transfer_support.h"

namespace kest {

// The types and the dialect are held by reference, so both must outlive the import.
CGarminImport::CGarminImport(GarminCommand command, const CGarminTypes& types,
                             const GarminDialect& dialect, bool nad83, TrackChoice tracks)
    : CGarminRecords(command), m_types(types), m_dialect(dialect), m_importer(nad83, tracks) {}

GarminId CGarminRecords::GetRecordId() const {
    if (m_command == GarminCommand::SendRoutes) return GarminId::RouteWaypoint;
    return m_command == GarminCommand::SendTracks ? GarminId::TrackPoint : GarminId::Waypoint;
}

bool CGarminRecords::Accepts(GarminId id) const {
    // Route links are accepted as part of a route download, though Take has nothing to do for
    // them.
    if (id == GarminId::RouteHeader || id == GarminId::RouteLink) {
        return m_command == GarminCommand::SendRoutes;
    }
    if (id == GarminId::TrackHeader) return m_command == GarminCommand::SendTracks;
    return id == GetRecordId();
}

void CGarminImport::Take(const GarminPacket& packet) {
    if (!Accepts(packet.id)) return;
    switch (packet.id) {
    case GarminId::Waypoint:
    case GarminId::RouteWaypoint:
        return GarminAddWaypoint(packet.data, packet.id == GarminId::RouteWaypoint);
    case GarminId::RouteHeader:
        return GarminAddRoute(packet.data);
    case GarminId::TrackPoint:
        return GarminAddTrackPoint(packet.data);
    case GarminId::TrackHeader:
        // The announced number includes these headers. With 102 packets announced and 2 headers
        // among them, TookAll expects 100 points.
        ++m_trackHeaders;
        if (m_dialect.trackHeaderBreaksTrack) m_importer.BreakTrack();
        return;
    default:
        return;
    }
}

void CGarminImport::GarminAddWaypoint(ByteSpan record, bool inRoute) {
    const auto point =
        ReadGarminWaypoint(record, inRoute ? m_types.RouteWaypoint() : m_types.Waypoint());
    // A record that cannot be read is not counted, so the waypoint total falls short of the
    // announced number and TookAll reports it.
    if (!point) return;
    CKestWaypoint* waypoint = m_importer.AddReceivedWaypoint(*point);
    if (inRoute) m_importer.AddToRoute(waypoint);
    ++m_imported;
}

void CGarminImport::GarminAddRoute(ByteSpan header) {
    const QString name = ReadGarminRouteName(header, m_types.RouteHeader());
    // This matches the start of the name in either case, so "Empty 3" loses its name too.
    const bool standIn =
        m_dialect.usesDisplayNames && name.startsWith("EMPTY", Qt::CaseInsensitive);
    m_importer.BeginRoute(standIn ? QString() : name);
    ++m_routes;
}

void CGarminImport::GarminAddTrackPoint(ByteSpan data) {
    const int type = m_types.TrackPoint(data.size() > m_dialect.longestD304);
    std::optional<GarminTrackPoint> record = ReadGarminTrackPoint(data, type);
    if (!record) return;
    // A D300 mark of 2 begins a track only where the dialect takes any mark; in the other types,
    // any value but 0 does.
    const bool newTrack =
        type == 300 && !m_dialect.anyD300Mark ? record->mark == 1 : record->mark != 0;
    if (newTrack) record->point.comment = "New Track";
    m_importer.AddTrackPoint(record->point, newTrack);
    ++m_imported;
}

QString CGarminImport::GetProgressText(int announced) const {
    QString what = QString("%1 waypoints").arg(announced);
    if (GetCommand() == GarminCommand::SendRoutes) what = "route(s)";
    if (GetCommand() == GarminCommand::SendTracks) what = "track points";
    return QString("Downloading %1 from Garmin. Please Wait...").arg(what);
}

QString CGarminImport::GetResultLine(int announced) const {
    if (GetCommand() == GarminCommand::SendRoutes) {
        // Routes are reported by their own counters, since the announced packets mix headers,
        // waypoints and perhaps links.
        return RoutesReadLines(m_routes, m_imported, m_importer);
    }
    return GetCommand() == GarminCommand::SendTracks
               ? TrackPointsImportedLine(m_imported, announced - m_trackHeaders) +
                     TracksHeldLine(m_importer) + UndrawnTrackPointsLine(m_importer)
               : WaypointsImportedLine(m_imported, announced) +
                     WaypointsAddedLine(m_importer, m_imported);
}

}  // namespace kest
