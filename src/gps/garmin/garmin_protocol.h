#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gps/garmin/garmin_holdings.h"
#include "gps/garmin/garmin_types.h"
#include "gps/link/transfer_support.h"
#include "gps/plan/route_numbering.h"
#include "gps/plan/route_room.h"

namespace kest {

/// The Garmin operations of CGpsLink, which says what they do. A subclass carries the packets.
/// `nad83` is the link's datum.
class CGarminProtocol {
public:
    virtual ~CGarminProtocol() = default;

    virtual bool GetCapabilities() = 0;
    virtual bool PowerOff() = 0;
    bool GetTime(int64_t& time);
    bool GetPosition(CGeoPoint& position, bool nad83);
    bool Download(GarminCommand command, TrackChoice tracks, QString* result, bool nad83);
    /// Before the first upload of a link these read what the receiver holds, so that nothing of
    /// it is replaced unless the user agreed: its waypoint names, and for routes their numbers or
    /// names.
    bool UploadWaypoints(bool selectedOnly, QString* result, bool nad83);
    bool UploadRoutes(bool activeOnly, QString* result, bool nad83);
    /// The routes that the receiver holds, which the upload of routes reads too; nothing when it
    /// did not answer.
    std::optional<HeldRoutePlaces> ReadHeldRoutePlaces(bool nad83);

protected:
    explicit CGarminProtocol(const GarminDialect& dialect) : m_dialect(dialect) {}

    /// True when the receiver has the packet, as far as the transport can tell.
    virtual bool Send(const GarminPacket& packet) = 0;
    /// The data of the next packet, if that is whole and has this id.
    virtual std::optional<Bytes> Receive(GarminId id) = 0;
    /// Hands the `count` packets that the receiver announced to `records`, showing the progress.
    virtual bool ReceiveRecords(int count, CGarminRecords& records) = 0;

    CGarminTypes m_types;

private:
    /// A route as it is to reach the receiver.
    struct RouteToSend {
        const CKestGpsRoute* route;
        int number;
        QString name;
        /// The receiver holds it already, under that name and with the same points.
        bool held = false;
        /// `name` is more than the route's own name cut: a suffix tells it from another.
        bool renamed = false;
        /// The receiver has no place left for it.
        bool noRoom = false;
    };

    std::optional<Bytes> Request(GarminCommand command, GarminId answer);
    /// The number of packets that the receiver announces for `command`.
    std::optional<int> RequestRecords(GarminCommand command);
    CReceiverNames* ReadHeldWaypoints(bool nad83);
    bool ReadHeldRoutes(bool nad83);
    bool ReadHoldings(GarminCommand command, bool nad83, GarminHoldings& holdings);
    /// The receiver holds `route` under `name`, with the same points, each with its details.
    bool IsHeld(const CKestGpsRoute& route, const std::string& name);
    /// The receiver's copy of `route` under `name`: the same points by name, whatever their
    /// details.
    const HeldRoute* FindHeldRoute(const CKestGpsRoute& route, const std::string& name);
    /// Whether a point of `route` is one that the receiver holds with other details and that no
    /// upload of waypoints of this link sent it again.
    bool HasOutdatedPoint(const CKestGpsRoute& route);
    /// What the receiver is to keep of the map's waypoint, for waypoints of at most `length`.
    std::function<GpsPoint(const CKestWaypoint&)> KeptForm(size_t length, bool nad83) const;
    /// The name that the receiver would show for `route`, in full.
    QString RouteNameOf(const CKestGpsRoute& route) const;
    /// That name as the receiver takes it, before it is asked: told apart from the document's
    /// other routes of the same name in the order of the document, so that every upload of the
    /// document gives each route the same name, whatever went before.
    std::string DocumentRouteNameOf(const CKestGpsRoute& route);
    /// The name under which `route` goes to a receiver that keeps its routes by name.
    std::string NameRoute(const CKestGpsRoute& route);
    /// Nothing when the user keeps the receiver's route and no other place is left.
    std::optional<RouteToSend> PlaceRoute(const CKestGpsRoute& route);
    /// What PlaceRoute made of the routes of an upload, asked before the transfer begins, which a
    /// receiver would not wait for.
    struct RoutePlacement {
        std::vector<RouteToSend> routes;
        int held = 0;
        /// Those that found no place on the receiver, and those that found none for the user kept
        /// the receiver's routes in all of them.
        QStringList noRoom;
        QStringList kept;
    };
    RoutePlacement PlaceRoutes(const GpsRouteList& chosen);

    bool Announce(size_t packets);
    bool FinishUpload();
    size_t CountPackets(const CKestGpsRoute& route) const;
    bool SendRoute(const RouteToSend& route, bool nad83, ScopedProgress& progress);
    /// Under the name that the upload gave it.
    bool SendWaypoint(GarminId id, CKestWaypoint& waypoint, bool nad83);

    const GarminDialect m_dialect;
    /// What the receiver held before this link's first upload, and what was given since.
    std::optional<CReceiverNames> m_waypointNames;
    std::optional<CRouteNumbering> m_routeNumbers;
    std::optional<CReceiverNames::NameSet> m_routeNames;
    std::vector<HeldRoute> m_heldRoutes;
    /// An upload of waypoints went before the routes, through the same link.
    bool m_waypointsUploaded = false;
    /// What uploads of waypoints of this link sent.
    std::set<const CKestWaypoint*> m_waypointsSent;
    /// Those that routes of this upload take beside the receiver's, where it keeps them by name.
    qsizetype m_newRoutePlaces = 0;
    std::map<const CKestGpsRoute*, std::string> m_documentRouteNames;
    CReceiverNames::NameSet m_documentRouteNameSet;
    std::map<const CKestGpsRoute*, std::string> m_givenRouteNames;
    CReceiverNames::NameSet m_givenRouteNameSet;
};

}  // namespace kest
