#pragma once

#include <map>
#include <set>
#include <vector>

#include "gpxexchange/exchange_counters.h"
#include "gpxexchange/path_names.h"

namespace kest::tracklane {

/// Bit of a session mode: a successful import commits its session.
constexpr uint16_t kSessionCommit = 0x1;

/// A new position, not written yet.
hlvCRuzGeoPoint CreateGeoPoint(const hlvCRuzContext& database, double latitude, double longitude);

/// The waypoint that a route point's target is, or that its geocache has; null for anything else.
hlvCRuzWayPoint WayPointOf(const hlvCRuzRoot& target);

/// The session of one import or export: its transaction, the types that take part, and the merge
/// that decides which of the objects read from a file are stored.
class hlvCExchangeBase : public hlvCRuzExchangeCounters {
public:
    /// `database` outlives this object, whose end neither commits nor aborts.
    explicit hlvCExchangeBase(const hlvCRuzContext& database);

    const hlvCRuzContext& Database() const { return m_database; }

    /// Aborts a session that is still active. False when no transaction can be begun.
    bool BeginSession(uint16_t mode);
    /// Both empty the type selection, and stay active when they throw.
    void CommitSession();
    void AbortSession();
    bool IsSessionActive() const { return m_sessionActive; }
    uint16_t GetSessionMode() const { return m_sessionMode; }

    void SelectType(int32_t typeId);
    /// While none is selected, all are.
    bool IsTypeSelected(int32_t typeId) const;

    // The merge. Within a session only the first waypoint of a name is written, whether it comes
    // alone, with a geocache or with a route point; case counts. What the database held before is
    // left to its key conflicts. Each is false for an object that is null or lacks its key.

    bool ImportWayPoint(const hlvCRuzWayPoint& wayPoint);
    /// Stores the waypoints that the file gave no name, once the whole file is read, as "W01",
    /// "W02"...: each under a name that neither the file nor the handheld has, told in a note.
    void ImportUnnamedWayPoints(const std::vector<hlvCRuzWayPoint>& wayPoints);
    bool ImportGeoCache(const hlvCRuzGeoCache& cache);
    bool ImportTrack(const hlvCRuzTrack& track);
    bool ImportTrackSegment(const hlvCRuzTrackSegment& segment);
    bool ImportRoute(const hlvCRuzRoute& route);
    bool ImportRouteSegment(const hlvCRuzRouteSegment& segment);
    /// A point that names a waypoint of this session comes to share it and its position. One
    /// without a named target is not written here, but with its segment.
    bool ImportViaPoint(const hlvCRuzViaPoint& viaPoint);

    /// The name to store the `ordinal`th route, or track, of the file under, which the file names
    /// `fileName` (empty for none); see PathNames. One of the handheld's of that name that begins
    /// at `start` too is taken for an earlier send of it; with no `start`, none is. A name not the
    /// file's own is told in a note.
    hlvstring_t NameRoute(const hlvstring_t& fileName, int ordinal, std::optional<PathStart> start);
    hlvstring_t NameTrack(const hlvstring_t& fileName, int ordinal, std::optional<PathStart> start);
    /// Tells in notes of the waypoints that were left out or merged for their names, a line for
    /// each reason.
    void NoteWayPointsLeftOut();

    /// How reports name routes or tracks, and how a name is made for one without.
    struct PathKind {
        const char* title;
        const char* noun;
        const char* initial;
    };

private:
    void ClearSessionData();
    hlvCRuzWayPoint WriteGeoCache(const hlvCRuzGeoCache& cache);
    void WriteNewTarget(const hlvCRuzViaPoint& viaPoint, const hlvCRuzWayPoint& wayPoint,
                        const hlvCRuzGeoCache& cache);
    void UseWrittenTarget(const hlvCRuzViaPoint& viaPoint, int32_t wayPointOid, bool wantsGeoCache);
    void DetachFromTarget(const hlvCRuzViaPoint& viaPoint);
    hlvstring_t NamePath(PathNames& names, const PathKind& kind, const hlvstring_t& fileName,
                         int ordinal, const PathNames::EarlierCopy& isEarlierCopy);
    /// A route or track that a key conflict kept from being stored.
    void NoteHeld(const PathKind& kind, const hlvstring_t& name);

    const hlvCRuzContext& m_database;
    bool m_sessionActive = false;
    uint16_t m_sessionMode = 0;

    /// Never held together with another lock.
    mutable hlvCMutex m_typeLock;
    std::set<int32_t> m_selectedTypes;

    /// Taken before the counters' lock.
    hlvCMutex m_nameLock;
    /// The id is 0 for a waypoint that a key conflict dropped.
    std::map<hlvstring_t, int32_t, hlvstring_t::less> m_writtenWayPoints;
    std::vector<hlvstring_t> m_sameNamedWayPoints;
    std::vector<hlvstring_t> m_heldWayPoints;
    std::vector<hlvstring_t> m_movedViaPoints;

    PathNames m_routeNames;
    PathNames m_trackNames;
};

}  // namespace kest::tracklane
