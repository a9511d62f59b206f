/*
 * Counts the objects an import or export handles, following each to what it refers to: a geocache
 * leads to its logs, travel bugs, owner and waypoint, and a waypoint to its point and GPS fix.
 * PositionOf belongs before a write and CountWrittenWayPoint after it. Tallies, owner ids and
 * notes build up until Reset.
 */
#include "gpxexchange/exchange_counters.h"

#include <utility>

namespace kest::tracklane {

void hlvCRuzExchangeCounters::Reset() {
    const hlvCMutexGuard guard(m_lock);
    m_ownerIds.clear();
    m_tallies = {};
    m_notes.clear();
}

void hlvCRuzExchangeCounters::Note(std::string line) {
    const hlvCMutexGuard guard(m_lock);
    m_notes.push_back(std::move(line));
}

void hlvCRuzExchangeCounters::CountGeoCache(const hlvCRuzGeoCache& cache) {
    if (cache.IsNull()) return;
    ++m_tallies.geoCaches;
    for (auto logs = cache.get_Logs(); logs.Next();) ++m_tallies.geoCacheLogs;
    for (auto bugs = cache.get_TravelBugs(); bugs.Next();) ++m_tallies.travelBugs;
    CountOwner(cache.get_Owner().Get());
    CountWayPoint(cache.get_WayPoint().Get());
}

void hlvCRuzExchangeCounters::CountOwner(const hlvCRuzGeoCacheOwner& owner) {
    if (owner.get_OwnerId().IsNull()) return;
    const hlvCMutexGuard guard(m_lock);
    // The insert tells whether the id is new: an owner of three caches counts once until the next
    // Reset.
    if (m_ownerIds.insert(owner.get_OwnerId().Get()).second) ++m_tallies.geoCacheOwners;
}

void hlvCRuzExchangeCounters::CountWayPoint(const hlvCRuzWayPoint& wayPoint) {
    if (wayPoint.IsNull()) return;
    ++m_tallies.wayPoints;
    CountPosition(wayPoint.get_GeoPoint().Get());
}

hlvCRuzExchangeCounters::Position hlvCRuzExchangeCounters::PositionOf(
    const hlvCRuzWayPoint& wayPoint) {
    Position position{wayPoint.get_GeoPoint().Get()};
    position.isNew = !position.point.IsNull() && !position.point.IsStored();
    // Only a new point has its fix read here; otherwise CountWrittenWayPoint looks it up.
    if (position.isNew) position.fix = position.point.get_GpsFix().Get();
    return position;
}

void hlvCRuzExchangeCounters::CountWrittenWayPoint(const hlvCRuzWayPoint& wayPoint,
                                                   const Position& before) {
    const auto settled = [](const hlvBCObject& object) {
        return !object.IsNull() && object.GetRecord()->IsWriteSettled();
    };
    // The shortcut needs a stored waypoint that still names the same new point, with no write
    // settled by a key conflict; otherwise everything is looked up again.
    if (!before.isNew || !wayPoint.IsStored() || settled(wayPoint) || settled(before.point) ||
        settled(before.fix) || !wayPoint.get_GeoPoint().Names(before.point))
        return CountWayPoint(wayPoint);
    ++m_tallies.wayPoints;
    ++m_tallies.geoPoints;
    if (!before.fix.IsNull()) ++m_tallies.gpsFixes;
}

void hlvCRuzExchangeCounters::CountViaPoint(const hlvCRuzViaPoint& viaPoint) {
    if (viaPoint.IsNull()) return;
    ++m_tallies.viaPoints;
    const hlvCRuzRoot target = viaPoint.get_Object().Get();
    // A waypoint or geocache brings its own position into the count, so the point's is added only
    // without a target.
    if (target.IsNull()) CountPosition(viaPoint.get_GeoPoint().Get());
    CountWayPoint(target.As<hlvCRuzWayPoint>());
    CountGeoCache(target.As<hlvCRuzGeoCache>());
}

void hlvCRuzExchangeCounters::CountPosition(const hlvCRuzGeoPoint& position) {
    if (position.IsNull()) return;
    ++m_tallies.geoPoints;
    if (!position.get_GpsFix().Get().IsNull()) ++m_tallies.gpsFixes;
}

}  // namespace kest::tracklane
