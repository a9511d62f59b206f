#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "gps/eagle/eagle_records.h"
#include "gps/eagle/eagle_slots.h"
#include "gps/link/transfer_support.h"
#include "gps/plan/route_room.h"

namespace kest {

class CSerialChannel;

/// The Eagle operations of CGpsLink, which says what they do. It keeps nothing between them.
class CEagleProtocol {
public:
    CEagleProtocol(CSerialChannel& channel, bool nad83) : m_channel(channel), m_nad83(nad83) {}

    bool CheckLink(QString* session);
    std::optional<EagleUnitInfo> GetUnitInfo();

    /// What each waypoint slot holds, positions in the program's datum; nothing when the receiver
    /// failed. Adds nothing to the document.
    std::optional<std::vector<std::optional<GpsPoint>>> ReadWaypointSlots();
    bool DownloadWaypoints(QString* result);
    bool DownloadRoutes(QString* result);
    bool DownloadTracks(QString* result, TrackChoice choice);
    /// With `keepHeld` a waypoint that the receiver holds in a slot that the upload leaves alone
    /// is not written again, and its slot keeps what it holds.
    bool UploadWaypoints(bool selectedOnly, QString* result, int firstNumber, bool clearOthers,
                         bool keepHeld);
    /// The routes that the receiver holds, through the waypoint slots of `contents`; nothing when
    /// it failed.
    std::optional<HeldRoutePlaces> ReadHeldRoutePlaces(const EagleSlots& contents);
    /// `keepHeld` as the waypoint upload before it had it.
    bool UploadRoutes(bool activeOnly, QString* result, int firstNumber, bool withWaypoints,
                      bool clearOthers, bool keepHeld);

private:
    enum class Command : uint16_t {
        Session = 0x000D,
        ReadWaypoint = 0x0303,
        WriteWaypoint = 0x0304,
        ReadRoute = 0x0305,
        WriteRoute = 0x0306,
        UnitInfo = 0x030E,
        TrackHeader = 0x0312,
        TrackPoints = 0x0313,
    };

    struct Reply {
        /// The receiver is still there, though what it said may be damaged.
        bool answered = false;
        bool intact = false;
        /// Empty unless it is intact.
        Bytes data = {};
    };

    /// The waypoint slots that one upload writes.
    struct SlotPlan;
    /// One upload of routes, route by route.
    struct RouteUpload;
    /// What the track download has added.
    struct TrackTally;

    /// Sends the request up to three times, until the checksums of the reply hold.
    Reply EagleExchange(Command command, ByteSpan data = {});
    std::optional<Bytes> AwaitReply(Command command);
    Reply ReadSlot(Command command, int slot);

    /// Runs `read` for the slots from 0, showing the progress, until it fails or the user cancels.
    bool ForEachSlot(int count, const QString& kind, const std::function<bool(int slot)>& read);
    /// Returns the number of waypoints that the route got.
    int EagleAddRoute(const EagleRoute& route, CGpsImporter& importer);
    bool ReadTrack(int track, CGpsImporter& importer, TrackTally& tally);
    bool ReadTrackPoints(int track, const EagleTrackHeader& header,
                         const std::function<void(CGeoPoint)>& take);

    /// The routes, by their numbers from 1, of the route slots that are not empty, or nothing if
    /// the receiver failed. A damaged slot counts as one that holds a route of no name.
    std::optional<std::map<int, EagleRoute>> ReadHeldRoutes(int count);
    using WaypointSlots = std::map<const CKestWaypoint*, int>;
    /// Where the points of a route upload lie on the receiver once they are written.
    struct PointPlaces {
        WaypointSlots where;
        /// Those of `where` that the route upload itself writes there.
        std::set<const CKestWaypoint*> unwritten;
        /// What the slots held, when they had to be read; else empty.
        EagleSlots contents;
    };
    /// Where the routes' points lie on the receiver after an upload from `firstSlot` on. Without
    /// `withWaypoints` all of the document's waypoints went there first: a point has the slot
    /// that this gave it or, past the last slot, the one in which the receiver holds it where the
    /// upload left it alone. With `withWaypoints` the routes bring their own, and a point has a
    /// slot here only where the receiver holds it outside the slots that they may take. A point
    /// with none has no room, or goes with its route. With `clearedOthers` the upload emptied
    /// every other slot; with `keptHeld`, each waypoint kept the slot in which the receiver held
    /// it and the others took empty slots (see FindEagleShortfall), unless the routes bring their
    /// own into emptied slots. Nothing when the receiver failed.
    std::optional<PointPlaces> LocateWaypoints(const GpsRouteList& routes,
                                               const EagleUnitInfo& unit, int firstSlot,
                                               bool withWaypoints, bool clearedOthers,
                                               bool keptHeld);
    /// LocateWaypoints with `keptHeld`, from what the slots hold now: with `withWaypoints` the
    /// points that the receiver lacks get the empty slots that they are to be written into.
    std::optional<PointPlaces> LocateAroundHeld(const GpsRouteList& routes,
                                                const EagleUnitInfo& unit, int firstSlot,
                                                bool withWaypoints);
    /// False when the receiver failed. `written` counts the waypoints.
    bool WriteSlots(const SlotPlan& plan, ScopedProgress& progress, int& written);
    /// Writes `waypoint` into `slot`, which holds `held`, under the name that it has there. False
    /// when the receiver failed.
    bool WriteAgain(const CKestWaypoint& waypoint, int slot, const GpsPoint& held);
    static QStringList NameApart(SlotPlan& plan,
                                 const std::vector<std::optional<GpsPoint>>& contents);

    CSerialChannel& m_channel;
    const bool m_nad83;
};

}  // namespace kest
