/*
 * Merges the objects read from a file into the handheld's database inside one transaction.
 * BeginSession opens it, the Import methods write an object first and then ask IsStored whether a
 * key conflict dropped it, and CommitSession or AbortSession ends it. m_writtenWayPoints ties the
 * merge together: it maps waypoint names to object ids, so that later waypoints of a name are left
 * out and route points share the one already written. NoteWayPointsLeftOut has to run before the
 * session ends, for that empties the lists it reads.
 */
#include "gpxexchange/exchange_base.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kest::tracklane {
namespace {

/// A message box has no scroll bar.
constexpr size_t kNamesShown = 8;

constexpr hlvCExchangeBase::PathKind kRoutes{"Route", "route", "R"};
constexpr hlvCExchangeBase::PathKind kTracks{"Track", "track", "T"};

template <class RouteOrTrack>
PathNames::NameSet NamesHeld(const hlvCRuzContext& database) {
    PathNames::NameSet names;
    for (const RouteOrTrack& path : database.OpenCollection<RouteOrTrack>()) {
        if (!path.get_Name().IsNull()) names.insert(path.get_Name().Get());
    }
    return names;
}

// The comparison is exact: a start matches only if the handheld gives back the very same doubles.
bool IsAt(double latitude, double longitude, PathStart start) {
    return latitude == start.latitude && longitude == start.longitude;
}

// Only the first segment counts, by its first point: if it has no point, or that point no
// position, the answer is false and later segments are not looked at.
bool BeginsAt(const hlvCRuzRoute& route, PathStart start) {
    for (const hlvCRuzRouteSegment& segment : route.get_Segments()) {
        hlvCRuzOrderedList points = segment.get_ViaPointList();
        if (Check(points.MoveNext()) != kOk) return false;
        const hlvCRuzGeoPoint position = hlvCRuzViaPoint(points.GetCurrent()).get_GeoPoint().Get();
        return !position.IsNull() &&
               IsAt(position.get_Latitude().Get(), position.get_Longitude().Get(), start);
    }
    return false;
}

// Unlike for a route, segments without points are skipped, and the first point found decides.
bool BeginsAt(const hlvCRuzTrack& track, PathStart start) {
    for (const hlvCRuzTrackSegment& segment : track.get_Segments()) {
        for (const hlvCRuzTrackPoint& point : segment.get_TrackPoints())
            return IsAt(point.get_Latitude().Get(), point.get_Longitude().Get(), start);
    }
    return false;
}

/// Whether the handheld's route or track named `name` begins at `start`, as an earlier send of
/// the same one left it.
template <class RouteOrTrack>
bool HeldBeginsAt(const hlvCRuzContext& database, const hlvstring_t& name,
                  std::optional<PathStart> start) {
    if (!start) return false;
    for (const RouteOrTrack& path : database.OpenCollection<RouteOrTrack>()) {
        // The first object of that name decides, even if a later one of the same name begins at
        // the start.
        if (!path.get_Name().IsNull() && path.get_Name().Get().view() == name.view())
            return BeginsAt(path, *start);
    }
    return false;
}

/// "A", "B" and 3 more.
bool IsSamePlace(const hlvCRuzGeoPoint& one, const hlvCRuzGeoPoint& other) {
    return one.get_Latitude().Get() == other.get_Latitude().Get() &&
           one.get_Longitude().Get() == other.get_Longitude().Get();
}

// Eleven names give the first eight, quoted and parted by commas, then " and 3 more"; eight or
// fewer are all shown.
std::string ListOf(const std::vector<hlvstring_t>& names) {
    std::string list;
    for (size_t i = 0; i < std::min(names.size(), kNamesShown); ++i)
        list += (i == 0 ? "" : ", ") + Quoted(names[i]);
    if (names.size() > kNamesShown)
        list += " and " + std::to_string(names.size() - kNamesShown) + " more";
    return list;
}

}  // namespace

hlvCExchangeBase::hlvCExchangeBase(const hlvCRuzContext& database)
    : m_database(database),
      m_routeNames([&database] { return NamesHeld<hlvCRuzRoute>(database); }),
      m_trackNames([&database] { return NamesHeld<hlvCRuzTrack>(database); }) {}

hlvCRuzGeoPoint CreateGeoPoint(const hlvCRuzContext& database, double latitude, double longitude) {
    const auto position = database.Create<hlvCRuzGeoPoint>();
    position.get_Latitude() = latitude;
    position.get_Longitude() = longitude;
    return position;
}

hlvCRuzWayPoint WayPointOf(const hlvCRuzRoot& target) {
    const auto cache = target.As<hlvCRuzGeoCache>();
    return cache.IsNull() ? target.As<hlvCRuzWayPoint>() : cache.get_WayPoint().Get();
}

bool hlvCExchangeBase::BeginSession(uint16_t mode) {
    if (!m_database.IsOpened()) return false;
    m_sessionMode = mode;
    // The open transaction has to end before the next can begin. This also empties the type
    // selection, so types selected before BeginSession last only if no session was active.
    if (m_sessionActive) AbortSession();
    if (m_database.BeginTrans() != kOk) return false;
    // Tallies and notes of a committed session stay readable until here.
    Reset();
    m_sessionActive = true;
    return true;
}

void hlvCExchangeBase::CommitSession() {
    ClearSessionData();
    Require(Check(m_database.Commit()) == kOk);
    // Comes last: when the commit fails, the session still counts as active, and the next
    // BeginSession aborts it.
    m_sessionActive = false;
}

void hlvCExchangeBase::AbortSession() {
    ClearSessionData();
    // Unlike a commit, an abort drops the tallies and notes too, for the writes they tell of are
    // undone.
    Reset();
    Check(m_database.Abort());
    m_sessionActive = false;
}

void hlvCExchangeBase::ClearSessionData() {
    {
        // The block releases the type lock before the name lock is taken, since the two must not
        // be held together.
        const hlvCMutexGuard guard(m_typeLock);
        m_selectedTypes.clear();
    }
    const hlvCMutexGuard guard(m_nameLock);
    m_writtenWayPoints.clear();
    m_sameNamedWayPoints.clear();
    m_heldWayPoints.clear();
    m_movedViaPoints.clear();
    m_routeNames.Clear();
    m_trackNames.Clear();
}

void hlvCExchangeBase::SelectType(int32_t typeId) {
    const hlvCMutexGuard guard(m_typeLock);
    m_selectedTypes.insert(typeId);
}

bool hlvCExchangeBase::IsTypeSelected(int32_t typeId) const {
    const hlvCMutexGuard guard(m_typeLock);
    return m_selectedTypes.empty() || m_selectedTypes.contains(typeId);
}

bool hlvCExchangeBase::ImportWayPoint(const hlvCRuzWayPoint& wayPoint) {
    if (!m_database.IsOpened() || wayPoint.get_Name().IsNull()) return false;
    // Held from the lookup to the entry, so that two threads cannot both write a first waypoint of
    // one name.
    const hlvCMutexGuard guard(m_nameLock);
    const hlvstring_t name = wayPoint.get_Name().Get();
    if (m_writtenWayPoints.contains(name)) {
        ++Tallies().sameNamedWayPoints;
        m_sameNamedWayPoints.push_back(name);
        return true;
    }

    // Taken before the write, after which a new point could no longer be told from a stored one.
    const Position position = PositionOf(wayPoint);
    Check(wayPoint.Write());
    // A dropped waypoint takes the name too, with id 0: a later waypoint of that name is counted
    // as same-named, and a route point that names it is detached from its target.
    m_writtenWayPoints.emplace(name, wayPoint.GetOID());
    if (wayPoint.IsStored()) {
        ++Tallies().storedWayPoints;
        CountWrittenWayPoint(wayPoint, position);
    } else {
        ++Tallies().heldAlready;
        m_heldWayPoints.push_back(name);
    }
    return true;
}

void hlvCExchangeBase::ImportUnnamedWayPoints(const std::vector<hlvCRuzWayPoint>& wayPoints) {
    if (wayPoints.empty()) return;
    // Read once: the names given below need no second look, because the number only rises.
    const PathNames::NameSet held = NamesHeld<hlvCRuzWayPoint>(m_database);
    std::vector<hlvstring_t> given;
    int number = 0;
    for (const hlvCRuzWayPoint& wayPoint : wayPoints) {
        hlvstring_t name;
        // With "W01" on the handheld and "W02" from the file, the first waypoint becomes "W03" and
        // the next "W04". After "W99" comes "W100".
        do {
            name = Widen(StringPrintf("W%02d", ++number));
        } while (held.contains(name) || m_writtenWayPoints.contains(name));
        wayPoint.get_Name() = name;
        ImportWayPoint(wayPoint);
        given.push_back(name);
    }
    const bool one = given.size() == 1;
    Note(std::to_string(given.size()) +
         (one ? " waypoint without a name is stored under a name of its own: "
              : " waypoints without a name are stored under names of their own: ") +
         ListOf(given) + ".");
}

bool hlvCExchangeBase::ImportGeoCache(const hlvCRuzGeoCache& cache) {
    if (!m_database.IsOpened() || cache.get_CacheID().IsNull()) return false;
    const auto nameField = cache.get_WayPoint().Get().get_Name();
    if (nameField.IsNull()) {
        ++Tallies().unnamedWayPoints;
        return true;
    }
    const hlvCMutexGuard guard(m_nameLock);
    const hlvstring_t name = nameField.Get();
    if (m_writtenWayPoints.contains(name)) {
        ++Tallies().sameNamedWayPoints;
        m_sameNamedWayPoints.push_back(name);
        return true;
    }

    const hlvCRuzWayPoint wayPoint = WriteGeoCache(cache);
    // One that a key conflict dropped does not take the name: a later waypoint of it is written.
    if (wayPoint.IsNull() || wayPoint.IsStored()) {
        m_writtenWayPoints.emplace(name, wayPoint.GetOID());
    }
    if (wayPoint.IsStored()) {
        ++Tallies().storedWayPoints;
        CountGeoCache(cache);
    }
    return true;
}

hlvCRuzWayPoint hlvCExchangeBase::WriteGeoCache(const hlvCRuzGeoCache& cache) {
    const hlvCRuzWayPoint wayPoint = cache.get_WayPoint().Get();
    std::vector<hlvBCObject> dependents;
    // Gathered before the write, so that logs and travel bugs can still be removed when their
    // cache is dropped.
    for (const hlvBCObject& log : cache.get_Logs()) dependents.push_back(log);
    for (const hlvBCObject& bug : cache.get_TravelBugs()) dependents.push_back(bug);

    // A key conflict drops only the record that met it, and the rest of the tree is still written.
    Check(cache.Write());
    // If the cache is dropped, its logs and travel bugs go but its waypoint may stay; if only the
    // waypoint is dropped, the cache is deleted. Callers ask the returned waypoint whether it was
    // stored.
    if (!cache.IsStored()) {
        for (const hlvBCObject& dependent : dependents) Check(dependent.Delete());
    } else if (!wayPoint.IsStored()) {
        // Without a position it would fail every export.
        Check(cache.Delete());
    }
    return wayPoint;
}

bool hlvCExchangeBase::ImportTrack(const hlvCRuzTrack& track) {
    if (track.IsNull()) return false;
    Check(track.Write());
    if (track.IsStored()) {
        ++Tallies().tracks;
    } else {
        NoteHeld(kTracks, track.get_Name().Get());
        Check(track.Delete());
    }
    return true;
}

bool hlvCExchangeBase::ImportTrackSegment(const hlvCRuzTrackSegment& segment) {
    if (segment.IsNull()) return false;
    Check(segment.Write());
    // The track decides, not the segment: one written under a dropped track would belong to
    // nothing, so it is deleted again.
    if (segment.get_Track().Get().IsStored()) {
        ++Tallies().trackSegments;
    } else {
        Check(segment.Delete());
    }
    return true;
}

bool hlvCExchangeBase::ImportRouteSegment(const hlvCRuzRouteSegment& segment) {
    if (segment.IsNull()) return false;
    Check(segment.Write());
    if (segment.get_Route().Get().IsStored()) {
        ++Tallies().routeSegments;
    } else {
        Check(segment.Delete());
    }
    return true;
}

bool hlvCExchangeBase::ImportRoute(const hlvCRuzRoute& route) {
    if (route.IsNull()) return false;
    Check(route.Write());
    if (route.IsStored()) {
        ++Tallies().routes;
    } else {
        NoteHeld(kRoutes, route.get_Name().Get());
    }
    return true;
}

bool hlvCExchangeBase::ImportViaPoint(const hlvCRuzViaPoint& viaPoint) {
    if (viaPoint.IsNull() || viaPoint.get_GeoPoint().Get().IsNull()) return false;
    const hlvCRuzRoot target = viaPoint.get_Object().Get();
    const auto cache = target.As<hlvCRuzGeoCache>();
    const auto wayPoint = WayPointOf(target);

    // There are three cases. A target with a named waypoint, its own or its geocache's, is merged
    // by that name and the point is written. A point whose target is neither waypoint nor geocache
    // is written as it is. A point with no target, or an unnamed one, is left to its segment.
    if (!wayPoint.get_Name().IsNull()) {
        const hlvCMutexGuard guard(m_nameLock);
        const auto written = m_writtenWayPoints.find(wayPoint.get_Name().Get());
        if (written == m_writtenWayPoints.end()) {
            WriteNewTarget(viaPoint, wayPoint, cache);
        } else {
            UseWrittenTarget(viaPoint, written->second, !cache.IsNull());
        }
        // Written only now, because the target may have been unbound or replaced.
        Check(viaPoint.Write());
    } else if (!target.IsNull() && wayPoint.IsNull() && cache.IsNull()) {
        Check(viaPoint.Write());
    }
    // Counted after the merge, so the tallies follow the final target, whether or not the point
    // was written here.
    CountViaPoint(viaPoint);
    return true;
}

hlvstring_t hlvCExchangeBase::NameRoute(const hlvstring_t& fileName, int ordinal,
                                        std::optional<PathStart> start) {
    return NamePath(m_routeNames, kRoutes, fileName, ordinal, [&](const hlvstring_t& held) {
        return HeldBeginsAt<hlvCRuzRoute>(m_database, held, start);
    });
}

hlvstring_t hlvCExchangeBase::NameTrack(const hlvstring_t& fileName, int ordinal,
                                        std::optional<PathStart> start) {
    return NamePath(m_trackNames, kTracks, fileName, ordinal, [&](const hlvstring_t& held) {
        return HeldBeginsAt<hlvCRuzTrack>(m_database, held, start);
    });
}

hlvstring_t hlvCExchangeBase::NamePath(PathNames& names, const PathKind& kind,
                                       const hlvstring_t& fileName, int ordinal,
                                       const PathNames::EarlierCopy& isEarlierCopy) {
    // With ordinal 3, Give gets "R03" for a route or "T03" for a track beside the name from the
    // file.
    const PathNames::Given given =
        names.Give(fileName, Widen(StringPrintf("%s%02d", kind.initial, ordinal)), isEarlierCopy);
    // One that the handheld holds under its new name went under it before, and was told of then;
    // the conflict mode decides about it now, and a note tells when the handheld keeps its own.
    if (!given.changed || given.held) return given.name;
    ++Tallies().renamed;
    const std::string stored = "is stored as " + Quoted(given.name);
    if (fileName.view().empty()) {
        Note(std::string("A ") + kind.noun + " without a name " + stored + ".");
    } else {
        Note(std::string(kind.title) + " " + Quoted(fileName) + " " + stored +
             ", for the file has another " + kind.noun + " of that name.");
    }
    return given.name;
}

void hlvCExchangeBase::NoteHeld(const PathKind& kind, const hlvstring_t& name) {
    ++Tallies().heldAlready;
    Note(std::string(kind.title) + " " + Quoted(name) +
         " was not stored: the handheld has one of that name, which it keeps.");
}

void hlvCExchangeBase::NoteWayPointsLeftOut() {
    const hlvCMutexGuard guard(m_nameLock);
    // The count is complete though ListOf shows eight names at most: ten held waypoints give "10
    // waypoints were", eight names and " and 2 more".
    const auto note = [this](const std::vector<hlvstring_t>& names, const char* reason) {
        if (names.empty()) return;
        Note(std::to_string(names.size()) +
             (names.size() == 1 ? " waypoint was" : " waypoints were") + " not stored, for " +
             reason + ": " + ListOf(names) + ".");
    };
    if (const int32_t unnamed = Tallies().unnamedWayPoints; unnamed > 0) {
        Note(std::to_string(unnamed) + (unnamed == 1 ? " waypoint" : " waypoints") +
             " without a name " + (unnamed == 1 ? "was" : "were") +
             " not stored, for the handheld knows a waypoint by its name.");
    }
    note(m_sameNamedWayPoints, "the file has an earlier one of the same name");
    note(m_heldWayPoints, "the handheld has one of the same name, which it keeps");
    if (!m_movedViaPoints.empty()) {
        Note(std::to_string(m_movedViaPoints.size()) +
             (m_movedViaPoints.size() == 1 ? " route point stands" : " route points stand") +
             " at the earlier waypoint of the same name, not where the file puts " +
             (m_movedViaPoints.size() == 1 ? "it: " : "them: ") + ListOf(m_movedViaPoints) + ".");
    }
}

void hlvCExchangeBase::WriteNewTarget(const hlvCRuzViaPoint& viaPoint,
                                      const hlvCRuzWayPoint& wayPoint,
                                      const hlvCRuzGeoCache& cache) {
    if (cache.IsNull()) {
        Check(wayPoint.Write());
        // The name of a dropped waypoint is not entered below, so a later point with that name
        // tries the write again.
        if (!wayPoint.IsStored()) {
            ++Tallies().heldAlready;
            m_heldWayPoints.push_back(wayPoint.get_Name().Get());
        }
    } else {
        WriteGeoCache(cache);
    }

    // A geocache counts only when both it and its waypoint were stored; otherwise the name is not
    // entered.
    if (wayPoint.IsStored() && (cache.IsNull() || cache.IsStored())) {
        ++Tallies().storedWayPoints;
        m_writtenWayPoints.emplace(wayPoint.get_Name().Get(), wayPoint.GetOID());
    } else if (cache.IsNull()) {
        // The point keeps its position object and loses only the dropped waypoint.
        Check(viaPoint.get_Object().Unbind());
    } else {
        DetachFromTarget(viaPoint);
    }
}

void hlvCExchangeBase::UseWrittenTarget(const hlvCRuzViaPoint& viaPoint, int32_t wayPointOid,
                                        bool wantsGeoCache) {
    // Id 0 stands for a dropped waypoint; the null handle then leads to DetachFromTarget below.
    const auto wayPoint =
        wayPointOid != 0 ? m_database.Load<hlvCRuzWayPoint>(wayPointOid) : hlvCRuzWayPoint();
    hlvBCObject target = wayPoint;
    // Takes the waypoint's first geocache. If the name was written as a plain waypoint there is
    // none, so target and position are null and the point keeps its own place without a target.
    if (wantsGeoCache && !wayPoint.IsNull()) target = wayPoint.get_GeoCaches().NextObject();
    const auto position = target.IsNull() ? hlvCRuzGeoPoint() : wayPoint.get_GeoPoint().Get();

    if (position.IsNull()) {
        DetachFromTarget(viaPoint);
    } else {
        // Compared before the bind, after which both would be the same point.
        if (!IsSamePlace(viaPoint.get_GeoPoint().Get(), position)) {
            ++Tallies().movedToNamesake;
            m_movedViaPoints.push_back(wayPoint.get_Name().Get());
        }
        Check(viaPoint.get_GeoPoint().Bind(position));
    }
    if (!target.IsNull()) Check(viaPoint.get_Object().BindToRootOf(target));
}

// The unwanted target is bound to the point's position, and writing that would write it too.
void hlvCExchangeBase::DetachFromTarget(const hlvCRuzViaPoint& viaPoint) {
    // Read before the point is bound elsewhere. The copy takes over latitude and longitude only,
    // not a GPS fix.
    const hlvCRuzGeoPoint shared = viaPoint.get_GeoPoint().Get();
    Check(viaPoint.get_Object().Unbind());
    Check(viaPoint.get_GeoPoint().Bind(
        CreateGeoPoint(m_database, shared.get_Latitude().Get(), shared.get_Longitude().Get())));
}

}  // namespace kest::tracklane
