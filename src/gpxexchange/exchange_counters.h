#pragma once

#include <mutex>
#include <set>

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
    /// Read from a file and not stored, for the handheld keys waypoints by their names.
    int32_t unnamedWayPoints = 0;
};

/// How many objects one import or export has handled. One that is met twice counts twice.
class hlvCRuzExchangeCounters {
public:
    void Reset();
    ExchangeTallies& Tallies() { return m_tallies; }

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
};

}  // namespace kest::tracklane
