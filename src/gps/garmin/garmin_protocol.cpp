#include "gps/garmin/garmin_protocol.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/kest_doc.h"
#include "document/objects/kest_gps_route.h"
#include "document/objects/kest_waypoint.h"
#include "document/styles/kest_style_table.h"
#include "gps/garmin/garmin_records.h"
#include "gps/link/traffic_log.h"
#include "gps/plan/route_numbering.h"
#include "gps/plan/upload_lines.h"
#include "gps/plan/waypoint_room.h"
#include "platform/base/ascii.h"
#include "platform/base/byte_reader.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

/// The name as the receiver would have it if it had no limit of length.
std::string WholeName(std::string_view name) { return std::string(Trim(name)); }

/// The longest route name that the receiver keeps: what a header holds, or less where the model
/// says so. The receiver would cut a longer name itself, and two routes told apart by a suffix at
/// the end would become one there.
size_t RouteNameLength() {
    return std::min(kGarminRouteNameSize,
                    static_cast<size_t>(std::max(Prefs().GPSSettings.MaxRouteChars, 1)));
}

std::string CutRouteName(const QString& name) {
    return CutReceiverName(ToReceiverName(name, NameCase::AsTyped), RouteNameLength());
}

}  // namespace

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

std::optional<int> CGarminProtocol::RequestRecords(GarminCommand command) {
    const Bytes answer = Request(command, GarminId::Records).value_or(Bytes());
    ByteReader reader(answer);
    const int count = reader.ReadU16();
    return reader.Ok() ? std::optional(count) : std::nullopt;
}

bool CGarminProtocol::Download(GarminCommand command, TrackChoice tracks, QString* result,
                               bool nad83) {
    const TransferScope scope;
    const std::optional<int> count = RequestRecords(command);
    if (!count) return false;

    CGarminImport import(command, m_types, m_dialect, nad83, tracks);
    const bool complete = ReceiveRecords(*count, import);
    AppendResult(result, import.GetResultLine(*count));
    return complete;
}

bool CGarminProtocol::ReadHoldings(GarminCommand command, bool nad83, GarminHoldings& holdings) {
    const TransferScope scope;
    const std::optional<int> count = RequestRecords(command);
    CGarminHoldingsReader reader(command, m_types, nad83, holdings);
    return count && ReceiveRecords(*count, reader);
}

CReceiverNames* CGarminProtocol::ReadHeldWaypoints(bool nad83) {
    if (m_waypointNames) return &*m_waypointNames;
    GarminHoldings holdings;
    if (!ReadHoldings(GarminCommand::SendWaypoints, nad83, holdings)) return nullptr;
    // A waypoint gets one name in both kinds of record, so that a route's points are the waypoints
    // that were sent.
    const size_t length =
        std::min({GarminNameSize(m_types.Waypoint()), GarminNameSize(m_types.RouteWaypoint()),
                  static_cast<size_t>(std::max(Prefs().GPSSettings.MaxWaypointChars, 1))});
    return &m_waypointNames.emplace(
        std::move(holdings.waypoints), true,
        CReceiverNames::Form{WholeName, length, KeptForm(length, nad83)});
}

std::function<GpsPoint(const CKestWaypoint&)> CGarminProtocol::KeptForm(size_t length,
                                                                        bool nad83) const {
    // What the receiver holds came in waypoint records, so the map's waypoint is weighed in one.
    return [type = m_types.Waypoint(), length, nad83](const CKestWaypoint& waypoint) {
        // The name leaves the comment the room that it leaves in the record sent; a name that the
        // upload gives a suffix is no longer than this.
        const std::string name =
            CutReceiverName(WholeName(ToReceiverName(waypoint.GetName())), length);
        GpsPoint kept =
            KeptGarminWaypoint(waypoint, name, ToReceiverDatum(waypoint.GetPosition(), nad83), type)
                .value_or(GpsPoint());
        kept.position = FromReceiverDatum(kept.position, nad83);
        return kept;
    };
}

bool CGarminProtocol::ReadHeldRoutes(bool nad83) {
    if (m_routeNumbers) return true;
    GarminHoldings holdings;
    if (!ReadHoldings(GarminCommand::SendRoutes, nad83, holdings)) return false;
    // A header has a byte for the number.
    m_routeNumbers.emplace(std::move(holdings.routeNumbers),
                           std::min(Prefs().GPSSettings.MaxRoutes, int{UINT8_MAX}));
    m_routeNames.emplace(std::move(holdings.routeNames));
    m_heldRoutes = std::move(holdings.routes);
    return true;
}

std::optional<HeldRoutePlaces> CGarminProtocol::ReadHeldRoutePlaces(bool nad83) {
    if (!ReadHeldRoutes(nad83)) return std::nullopt;
    HeldRoutePlaces places;
    for (const HeldRoute& route : m_heldRoutes) places.push_back(route.places);
    return places;
}

bool CGarminProtocol::IsHeld(const CKestGpsRoute& route, const std::string& name) {
    return FindHeldRoute(route, name) && !HasOutdatedPoint(route);
}

bool CGarminProtocol::HasOutdatedPoint(const CKestGpsRoute& route) {
    return std::ranges::any_of(route.GetWaypoints(), [this](CKestWaypoint* point) {
        return m_waypointNames->IsSentAgain(*point) && !m_waypointsSent.contains(point);
    });
}

const HeldRoute* CGarminProtocol::FindHeldRoute(const CKestGpsRoute& route,
                                                const std::string& name) {
    std::vector<std::string> points;
    for (CKestWaypoint* point : route.GetWaypoints()) {
        points.push_back(m_waypointNames->NameOf(*point));
    }
    // Or under the name that uploads gave it before a character left out took its blank along.
    const std::string earlier = CutReceiverName(
        ToEarlierReceiverName(RouteNameOf(route), NameCase::AsTyped), RouteNameLength());
    const auto found = std::ranges::find_if(m_heldRoutes, [&](const HeldRoute& held) {
        return (EqualsNoCase(held.name, name) || EqualsNoCase(held.name, earlier)) &&
               held.points == points;
    });
    return found != m_heldRoutes.end() ? &*found : nullptr;
}

QString CGarminProtocol::RouteNameOf(const CKestGpsRoute& route) const {
    return m_dialect.usesDisplayNames ? route.GetDisplayName() : route.m_strName;
}

std::string CGarminProtocol::DocumentRouteNameOf(const CKestGpsRoute& route) {
    if (m_documentRouteNames.empty()) {
        const auto isTaken = [this](std::string_view each) {
            return m_documentRouteNameSet.contains(std::string(Trim(each)));
        };
        for (const CKestGpsRoute* each : GetActiveDocument()->m_rootGroup.m_lstGpsRoutes) {
            std::string name = CutRouteName(RouteNameOf(*each));
            // One without a name has none to lose.
            if (!name.empty()) {
                name = MakeUniqueName(name, RouteNameLength(), isTaken);
                m_documentRouteNameSet.insert(name);
            }
            m_documentRouteNames.emplace(each, std::move(name));
        }
    }
    const auto found = m_documentRouteNames.find(&route);
    return found != m_documentRouteNames.end() ? found->second : CutRouteName(RouteNameOf(route));
}

std::string CGarminProtocol::NameRoute(const CKestGpsRoute& route) {
    const auto [given, isNew] = m_givenRouteNames.try_emplace(&route);
    if (!isNew) return given->second;
    std::string own = DocumentRouteNameOf(route);
    const auto isTaken = [this](std::string_view each) {
        const std::string trimmed(Trim(each));
        return m_routeNames->contains(trimmed) || m_givenRouteNameSet.contains(trimmed) ||
               m_documentRouteNameSet.contains(trimmed);
    };
    // Suffixes take the place of the end of the route's own name, not of one that the document
    // gave it: a second Ridge beside the receiver's Ridge-1 is Ridge-2, at every upload.
    const std::string stem = CutRouteName(RouteNameOf(route));
    // Sent before under a name of its own, when the user kept the receiver's route of its name.
    // A copy of it is its own, even where a point of it has other details there.
    const std::string copy = MakeUniqueName(stem, RouteNameLength(), [&](std::string_view each) {
        return !FindHeldRoute(route, std::string(each)) &&
               m_routeNames->contains(std::string(each));
    });
    if (!own.empty() && FindHeldRoute(route, copy)) own = copy;
    // Routes that cut to one name were told apart without a question; only a route that the
    // receiver holds, and that this upload would replace, is asked about.
    if (!own.empty() && !FindHeldRoute(route, own) &&
        (m_givenRouteNameSet.contains(own) ||
         (m_routeNames->contains(own) && !AgreesToReplace("a route named " + FromCp1252(own))))) {
        own = MakeUniqueName(stem, RouteNameLength(), isTaken);
    }
    m_givenRouteNameSet.insert(own);
    given->second = own;
    return own;
}

std::optional<CGarminProtocol::RouteToSend> CGarminProtocol::PlaceRoute(
    const CKestGpsRoute& route) {
    RouteToSend placed{&route, 0, RouteNameOf(route)};
    if (HasGarminRouteNumber(m_types.RouteHeader())) {
        const std::string cut = CutRouteName(placed.name);
        placed.name = FromCp1252(cut);
        if (const HeldRoute* copy = FindHeldRoute(route, cut)) {
            // It goes again to its number where a point of it is to take the map's details.
            placed.held = !HasOutdatedPoint(route);
            placed.number = copy->number.value_or(0);
            return placed;
        }
        const std::optional<CRouteNumbering::Choice> choice = m_routeNumbers->Ask(route);
        if (!choice && !m_routeNumbers->IsFull()) return std::nullopt;
        placed.noRoom = !choice;
        placed.number = choice ? choice->number : 0;
        return placed;
    }
    // The receiver keeps its routes by name. One without a name has none to lose.
    const std::string name = NameRoute(route);
    // The receiver's copy of it, under whichever name an upload gave it; where a point of it has
    // other details there, the route goes again under that name and replaces it.
    const HeldRoute* copy = name.empty() ? nullptr : FindHeldRoute(route, name);
    if (!name.empty()) {
        placed.held = copy && !HasOutdatedPoint(route);
        placed.renamed = !copy && name != CutRouteName(placed.name);
        placed.name = FromCp1252(copy ? copy->name : name);
    }
    // One under a name that the receiver does not hold takes a place of its own.
    if (!copy && (name.empty() || !m_routeNames->contains(name))) {
        placed.noRoom =
            std::ssize(*m_routeNames) + m_newRoutePlaces >= Prefs().GPSSettings.MaxRoutes;
        m_newRoutePlaces += placed.noRoom ? 0 : 1;
    }
    return placed;
}

bool CGarminProtocol::UploadWaypoints(bool selectedOnly, QString* result, bool nad83) {
    CReceiverNames* names = ReadHeldWaypoints(nad83);
    if (!names) return false;
    m_waypointsUploaded = true;
    const TransferScope scope;
    const WaypointList chosen = ChooseWaypoints(selectedOnly);
    names->Prepare(chosen);
    WaypointList unsent;
    std::ranges::copy_if(chosen, std::back_inserter(unsent),
                         [&](CKestWaypoint* each) { return !names->IsHeld(*each); });
    WaypointList left;
    const std::optional<WaypointList> fitting = ChooseWaypointsThatFit(*names, unsent, left);
    if (!fitting) return true;
    const WaypointList& waypoints = *fitting;
    // Those left out went nowhere, under no name.
    WaypointList described;
    std::ranges::copy_if(chosen, std::back_inserter(described), [&](CKestWaypoint* each) {
        return std::ranges::find(left, each) == left.end();
    });
    const size_t total = waypoints.size();
    if (!Announce(total)) return false;

    ScopedProgress progress(QString("Uploading %1 waypoints to Garmin. Please Wait...").arg(total),
                            static_cast<int>(total));
    size_t sent = 0;
    for (; sent < total && SendWaypoint(GarminId::Waypoint, *waypoints[sent], nad83); ++sent) {
        m_waypointsSent.insert(waypoints[sent]);
        progress.Step();
    }
    AppendResult(result, JoinUploadLines(
                             QString("%1 of %2 waypoints were successfully uploaded "
                                     "to Garmin.\n")
                                 .arg(sent)
                                 .arg(total),
                             total == 0,
                             DescribeNamesGiven(*names, described) + NoRoomForWaypointsLine(left)));
    return sent == total && (total == 0 || FinishUpload());
}

CGarminProtocol::RoutePlacement CGarminProtocol::PlaceRoutes(const GpsRouteList& chosen) {
    RoutePlacement placement;
    for (const CKestGpsRoute* route : chosen) {
        if (std::optional<RouteToSend> placed = PlaceRoute(*route)) {
            if (placed->noRoom) {
                placement.noRoom << route->GetDisplayName();
            } else if (placed->held) {
                ++placement.held;
            } else {
                placement.routes.push_back(*placed);
            }
        } else {
            placement.kept << route->GetDisplayName();
        }
    }
    return placement;
}

bool CGarminProtocol::UploadRoutes(bool activeOnly, QString* result, bool nad83) {
    CReceiverNames* names = ReadHeldWaypoints(nad83);
    if (!names || !ReadHeldRoutes(nad83)) return false;
    const TransferScope scope;
    GpsRouteList chosen = ChooseRoutes(activeOnly);
    // Their points become waypoints on the receiver, which an upload of waypoints weighed already.
    if (!m_waypointsUploaded && !LeaveOutRoutePointsWithoutRoom(*names, chosen)) return true;
    const QStringList withoutRoom = LeaveOutRoutesWithoutRoom(*names, chosen);
    WaypointList points;
    for (const CKestGpsRoute* route : chosen) {
        std::ranges::copy(route->GetWaypoints(), std::back_inserter(points));
    }
    names->Prepare(points);
    const auto [routes, held, noRoom, kept] = PlaceRoutes(chosen);
    size_t packets = 0;
    for (const RouteToSend& route : routes) packets += CountPackets(*route.route);
    if (!Announce(packets)) return false;

    ScopedProgress progress(
        QString("Uploading %1 route(s) to Garmin. Please Wait...").arg(routes.size()),
        static_cast<int>(packets));
    size_t sent = 0;
    for (; sent < routes.size() && SendRoute(routes[sent], nad83, progress); ++sent) {
    }
    QStringList renamed;
    WaypointList sentPoints;
    for (const RouteToSend& each : std::span(routes).first(sent)) {
        if (each.renamed) renamed << QString("%1 as %2").arg(RouteNameOf(*each.route), each.name);
        std::ranges::copy(each.route->GetWaypoints(), std::back_inserter(sentPoints));
    }
    // The points reach the receiver as its waypoints; an upload of waypoints named them already.
    const QString renamedPoints =
        m_waypointsUploaded ? QString() : DescribeRenamedWaypoints(*names, sentPoints);
    AppendResult(result,
                 JoinUploadLines(
                     QString("%1 routes were successfully uploaded to Garmin.\n").arg(sent),
                     routes.empty() && noRoom.isEmpty() && kept.isEmpty() && withoutRoom.isEmpty(),
                     DescribeHeldRoutes(held) + DescribeRenamed(renamed, "route") + renamedPoints +
                         NoRoomForRoutesLine(noRoom) + KeptReceiverRoutesLine(kept) +
                         NoRoomForRouteWaypointsLine(withoutRoom)));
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

bool CGarminProtocol::SendRoute(const RouteToSend& route, bool nad83, ScopedProgress& progress) {
    if (!Send({GarminId::RouteHeader,
               WriteGarminRouteHeader(route.name, route.number, m_types.RouteHeader())})) {
        return false;
    }
    progress.Step();

    const WaypointList waypoints = route.route->GetWaypoints();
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

bool CGarminProtocol::SendWaypoint(GarminId id, CKestWaypoint& waypoint, bool nad83) {
    const int type = id == GarminId::Waypoint ? m_types.Waypoint() : m_types.RouteWaypoint();
    const CGeoPoint position = ToReceiverDatum(waypoint.GetPosition(), nad83);
    const std::string name = m_waypointNames->NameOf(waypoint);
    // The receiver keeps a route's points among its waypoints, so a point with nothing of its own
    // goes with the details of the receiver's copy.
    if (const GpsPoint* kept =
            id == GarminId::RouteWaypoint ? m_waypointNames->CopyToKeep(waypoint) : nullptr) {
        CKestWaypoint withKept(waypoint.GetName(), waypoint.GetPosition(), kept->elevationFeet,
                               waypoint.m_tTime, kept->comment);
        if (!kept->symbol.isEmpty()) {
            withKept.m_pSymbolStyle = GetStyleTable().NamedSymbolStyle(kept->symbol);
        }
        return Send({id, WriteGarminWaypoint(withKept, name, position, type)});
    }
    return Send({id, WriteGarminWaypoint(waypoint, name, position, type)});
}

}  // namespace kest
