#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "gpxexchange/typed/objects.h"

namespace kest::tracklane {

using hlvCMutex = std::recursive_mutex;
using hlvCMutexGuard = std::lock_guard<hlvCMutex>;

struct ExchangeTallies {
    int32_t travelBugs = 0;
    int32_t geoCaches = 0;
    int32_t routes = 0;
    int32_t tracks = 0;
    int32_t viaPoints = 0;
    int32_t wayPoints = 0;
    int32_t gpsFixes = 0;
    int32_t geoCacheLogs = 0;
    /// Distinct owner ids.
    int32_t geoCacheOwners = 0;
    int32_t geoPoints = 0;
    int32_t addresses = 0;
    int32_t trackSegments = 0;
    int32_t routeSegments = 0;
    // What a file holds and an import leaves out. Each is also told in a note.

    /// For the handheld keys waypoints by their names.
    int32_t unnamedWayPoints = 0;
    /// Waypoints, route points and track points whose position lies outside the world or is no
    /// number, and positions of geocache logs of that kind.
    int32_t outsideWorld = 0;
    /// Route points and track points without attributes.
    int32_t withoutPosition = 0;
    /// Waypoints whose name an earlier one of the same file has: the first of a name is stored.
    int32_t sameNamedWayPoints = 0;
    /// Waypoints, routes and tracks whose name the handheld holds already, and whose key conflict
    /// kept what it holds.
    int32_t heldAlready = 0;

    /// Waypoints, geocaches among them, that a send stored, or that took over a held one of their
    /// name by the conflict mode. `routes` and `tracks` count the same of those.
    int32_t storedWayPoints = 0;
    /// Routes and tracks stored under another name than the file gives them, which is told in a
    /// note; they are stored all the same.
    int32_t renamed = 0;
    /// Route points that name a waypoint stored before at another place: they take that one's
    /// place, which is told in a note.
    int32_t movedToNamesake = 0;

    int32_t LeftOut() const {
        return unnamedWayPoints + outsideWorld + withoutPosition + sameNamedWayPoints + heldAlready;
    }
};

/// How many objects one import or export has handled. One that is met twice counts twice.
class hlvCRuzExchangeCounters {
public:
    void Reset();
    ExchangeTallies& Tallies() { return m_tallies; }

    /// Adds a line for the user, in UTF-8, about an object that was left out or changed.
    void Note(std::string line);
    const std::vector<std::string>& Notes() const { return m_notes; }

    // Each counts an object that is not null, together with what it refers to.

    void CountGeoCache(const hlvCRuzGeoCache& cache);
    void CountWayPoint(const hlvCRuzWayPoint& wayPoint);
    void CountViaPoint(const hlvCRuzViaPoint& viaPoint);

    /// The point below a waypoint that is about to be written, read while it is in memory.
    struct Position {
        hlvCRuzGeoPoint point;
        bool isNew = false;
        hlvCRuzGpsFix fix;
    };
    static Position PositionOf(const hlvCRuzWayPoint& wayPoint);
    /// CountWayPoint for a waypoint written since PositionOf. When the point was new and the write
    /// met no key conflict, the point and its fix are counted as they were found then: looking
    /// them up again would cost the storage two reads, each a round trip to a handheld.
    void CountWrittenWayPoint(const hlvCRuzWayPoint& wayPoint, const Position& before);

private:
    void CountOwner(const hlvCRuzGeoCacheOwner& owner);
    void CountPosition(const hlvCRuzGeoPoint& position);

    hlvCMutex m_lock;
    std::set<int32_t> m_ownerIds;
    ExchangeTallies m_tallies;
    std::vector<std::string> m_notes;
};

}  // namespace kest::tracklane
