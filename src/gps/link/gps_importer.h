#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "document/objects/kest_waypoint.h"
#include "geo/geo_point.h"
#include "gps/link/track_builder.h"

namespace kest {

class CKestDoc;
class CKestGpsRoute;

/// Whether `document` gives `name`, which a receiver holds at `position`, to a waypoint farther
/// than `nearFeet` from there. The receiver's waypoint then came into the map before under a name
/// that the user chose for it at the clash question, and the map's waypoint on its spot is it.
bool HasNamesakeElsewhere(const CKestDoc& document, const QString& name, CGeoPoint position,
                          uint32_t nearFeet);

/// A waypoint or track point as it arrives, in the datum of its source.
struct GpsPoint {
    QString name;
    CGeoPoint position;
    int elevationFeet = kNoElevation;
    /// Seconds since 1970 UTC, or kNoTime.
    int64_t time = kNoTime;
    QString comment;
    /// The name of its symbol (see receiver_symbols.h); empty for the standard one.
    QString symbol;
};

/// A route that an import brought with more points than the receiver's settings take in one, so
/// that it kept only its first.
struct CutRoute {
    QString name;
    int points = 0;
    int kept = 0;
};

/// Whether a receiver that holds `held` holds what an upload of `sent` would give it: the same
/// elevation, comment and symbol. `sent` is the map's waypoint as the receiver keeps it, written
/// and read back in the make's own form, so that each field is to the receiver's precision. Names
/// and places are each make's to compare; times are not compared, for receivers keep their own.
bool HoldsSameDetails(const GpsPoint& held, const GpsPoint& sent);

/// What becomes of track points.
struct TrackChoice {
    /// A numbered waypoint for every point.
    bool asWaypoints = false;
    /// For every continuous stretch a numbered waypoint at its start and, if that lies in the
    /// current region, a freehand route.
    bool asRoutes = false;
};

/// Puts the points of one download or file into the active document, which must exist. When it is
/// destroyed it ends the open track, leaves no route of its own active and, if anything arrived,
/// marks the document modified and tells its observers. It checks no names: follow a whole import
/// with CKestDoc::EnsureUniqueWaypointNames.
class CGpsImporter {
public:
    /// Without `nad83`, positions arrive in NAD27 and are shifted.
    explicit CGpsImporter(bool nad83, TrackChoice tracks = {});
    ~CGpsImporter();

    /// Unless `forceNew`, the document may answer with a namesake that it has at that place, which
    /// keeps its symbol if it has one.
    CKestWaypoint* AddWaypoint(const GpsPoint& point, bool forceNew = false);
    /// The same for a waypoint read from a receiver, which may hold the document's waypoints under
    /// the names that an upload gave them: cut, in its own letters, or with a suffix of their own.
    /// A waypoint of the document at the receiver's place whose name the received one begins so is
    /// that waypoint, which keeps its name.
    CKestWaypoint* AddReceivedWaypoint(const GpsPoint& point);

    /// Ends the route begun before, if any (see FinishRoute), adds a GPS route and makes it the
    /// active one.
    void BeginRoute(const QString& name);
    /// Ends the route begun last and returns it, or null when none was begun. A route that repeats
    /// one of the document is deleted at once, and that one is returned in its place. A repeat has
    /// the waypoints of the other and its name (CKestDoc::IsSameGpsRoute), or is a route that the
    /// document had before and that comes back from a receiver, under its name cut, in the
    /// receiver's letters or as a number.
    CKestGpsRoute* FinishRoute();
    /// Appends to the route begun last, if it is still active. False without one, and when it is
    /// full, which the user is told once and GetCutRoutes keeps.
    bool AddToRoute(CKestWaypoint* waypoint);
    /// The routes so far that were full before their last points came, in their order.
    const std::vector<CutRoute>& GetCutRoutes() const { return m_cutRoutes; }

    /// The name of `point` is not used. A new stretch begins after a gap of more than the
    /// preference MinTrackGap; or, if the source has a `newTrackMark` and the preference
    /// TrackGapsGarminStyle is on, exactly where that mark is set. Returns the numbered waypoint
    /// that marks the point, if it got one.
    CKestWaypoint* AddTrackPoint(const GpsPoint& point,
                                 std::optional<bool> newTrackMark = std::nullopt);
    /// The next track point begins a new stretch, however near it is.
    void BreakTrack();
    /// For the points of a line that a file draws: the first begins a stretch and the others
    /// continue it, whatever the gaps. `feetFromLast` is the distance from the point before, if the
    /// caller measured it (see CTrackBuilder::AddTrackPoint). Returns what AddTrackPoint does.
    CKestWaypoint* AddLinePoint(const GpsPoint& point, bool first,
                                std::optional<uint32_t> feetFromLast = std::nullopt);
    /// Whether the stretch begun last is drawn, which it is when it begins in the current region.
    bool IsDrawingTrack() const { return m_track.HasTrack(); }
    /// Track points that belong to stretches which are not drawn, when tracks are drawn.
    int GetUndrawnTrackPoints() const { return m_undrawnTrackPoints; }
    /// The waypoints that the document has gained so far; one that it had at the place of a
    /// point, under that name, is not gained again.
    int GetWaypointsAdded() const;
    /// The routes that the document has gained so far, and those that it did not gain, for they
    /// repeat one of it. Both count the route begun last as FinishRoute will end it.
    int GetRoutesAdded() const;
    int GetRoutesRepeated() const;
    /// Track points that got no waypoint of their own, as the document had one at their place and
    /// time before the import (from an earlier read of the same track, say).
    int GetTrackPointsHeld() const { return m_trackPointsHeld; }
    /// The places, as the document holds them, of the waypoints that the same read of the receiver
    /// brought before these track points. A receiver keeps the track points that an upload sent it
    /// among its waypoints, under their numbers and without their times. So a track point with a
    /// time, at one of these places where the document's waypoint has a number for its name and no
    /// time, is that waypoint, which takes the time, and it gets no other. A named waypoint there
    /// is the user's own, beside the track.
    void SetReadWaypointPlaces(std::vector<CGeoPoint> places) {
        m_readWaypointPlaces = std::move(places);
    }
    /// Track points that gave their times to waypoints of the same read so.
    int GetTrackPointsTimed() const { return m_trackPointsTimed; }
    /// The tracks that the document did not gain, for it had a freehand route of their very points
    /// before the import; each is deleted with the waypoint that marked its start, unless a
    /// waypoint for every point was asked for. The track begun last counts as ending it would count
    /// it.
    int GetTracksRepeated() const;

private:
    /// The route of the document that `received`, the route begun last, repeats, if any.
    CKestGpsRoute* RepeatOf(const CKestGpsRoute& received) const;
    /// Whether the route begun last, which is not yet finished, repeats one.
    bool IsOpenRouteRepeat() const;
    /// The waypoint that an upload sent as `point`, if the document has one.
    const CKestWaypoint* FindSent(const GpsPoint& point) const;
    /// The waypoint that the document held before the import at the place and time of a track
    /// point, if the point has a time.
    CKestWaypoint* FindHeldTrackPoint(const GpsPoint& point, CGeoPoint position) const;
    /// The waypoint of the same read that a track point is (see SetReadWaypointPlaces), which
    /// takes its time; null if none.
    CKestWaypoint* TimeReadWaypoint(const GpsPoint& point, CGeoPoint position);
    /// Whether the open track has the points of a freehand route that the document had before.
    bool IsOpenTrackRepeat() const;
    /// Ends the open track, or deletes it and its mark when it repeats one.
    void EndTrack();
    bool BeginsStretch(CGeoPoint position, std::optional<bool> newTrackMark) const;
    CKestWaypoint* AddTrackPoint(const GpsPoint& point, CGeoPoint position, bool beginsRoute,
                                 std::optional<uint32_t> feetFromLast = std::nullopt);

    CKestDoc& m_document;
    const bool m_nad83;
    const TrackChoice m_trackChoice;
    CTrackBuilder m_track;
    std::optional<CGeoPoint> m_lastTrackPoint;
    bool m_addedWaypoints = false;
    bool m_addedRoutes = false;
    bool m_timedWaypoints = false;
    bool m_toldRouteIsFull = false;
    int m_undrawnTrackPoints = 0;
    int m_routesRepeated = 0;
    int m_tracksRepeated = 0;
    int m_trackPointsHeld = 0;
    int m_trackPointsTimed = 0;
    std::vector<CGeoPoint> m_readWaypointPlaces;
    std::vector<CutRoute> m_cutRoutes;
    /// The route whose points the last of m_cutRoutes counts, while it is still coming.
    const CKestGpsRoute* m_cutRoute = nullptr;
    const size_t m_waypointsBefore;
    const size_t m_routesBefore;
    const size_t m_tracksBefore;
    /// The waypoint that marks the start of the open track, if the track added it.
    CKestWaypoint* m_trackMark = nullptr;
    /// The route begun last, until it is finished.
    CKestGpsRoute* m_route = nullptr;
};

// The lines of a read's result that count what the importer found on the map already or left
// undrawn (AddedLine and the other shared lines are in transfer_support.h).
/// A line after the count of track points, for those of `importer` that are not drawn; empty when
/// all are.
QString UndrawnTrackPointsLine(const CGpsImporter& importer);
/// Lines after the count of track points, for the track points that `importer` gave no waypoint
/// and the tracks that it did not add, as the map held them already; empty when there are none.
QString TracksHeldLine(const CGpsImporter& importer);
/// AddedLine for the `imported` waypoints of `importer`.
QString WaypointsAddedLine(const CGpsImporter& importer, int imported);
/// AddedLine for the routes of `importer`, then the waypoints that their points added, a line each.
QString RoutesAddedLine(const CGpsImporter& importer);
/// The lines of a read of `routes` with `waypoints` into `importer`: RoutesImportedLine, which
/// calls the routes successfully imported only when each came whole, RoutesAddedLine, and the
/// routes that lost their ends (CutRoutesText).
QString RoutesReadLines(int routes, int waypoints, const CGpsImporter& importer);
/// "1 route kept only its first 30 points, ...: Long Sixty (of 60).", naming each of `cut`; empty
/// when there are none.
QString CutRoutesText(const std::vector<CutRoute>& cut);

}  // namespace kest
