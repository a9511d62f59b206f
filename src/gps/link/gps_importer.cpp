/*
 * Puts what a receiver sends into the active document, and counts what was new and what the map
 * had already. The constructor notes the lengths of the waypoint, route and track lists; later
 * searches take that many from the front as the document's earlier contents, so the earlier
 * entries must keep their places during an import. One route and one track can be open at a time.
 * Beginning the next, or destroying the importer, closes them, and one that proves a repeat is
 * dropped then. The texts at the end may be asked for earlier, as the counts include an open
 * repeat.
 */
#include "gps/link/gps_importer.h"

#include <QRegularExpression>
#include <array>
#include <ranges>
#include <utility>

#include "document/kest_doc.h"
#include "document/styles/kest_style_table.h"
#include "geo/distance.h"
#include "gps/link/receiver_make.h"
#include "gps/link/transfer_support.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

/// A received name without the suffix that an upload may have given it, "-1" to "-999999".
QString StemOf(const QString& name) {
    // "CAMP-12" gives "CAMP", while "CAMP-1234567" stays whole, having seven digits. A name that
    // had such an ending before the upload loses it as well, which does no harm where the stem is
    // only compared with the beginning of a name.
    static const QRegularExpression kSuffix("-[0-9]{1,6}$");
    return name.trimmed().remove(kSuffix);
}

bool IsNumber(const QString& text) {
    // Empty text is no number, so callers test for an empty stem on their own.
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c.isDigit(); });
}

/// Whether `stem` begins `name` as an upload sends it, or as uploads sent it before a character
/// left out took its blank along.
bool BeginsSentName(const QString& name, const QString& stem, NameCase letterCase) {
    // The stem may be shorter than the sent name, as when a name was cut to make room for a
    // suffix. An empty stem would begin every name, so callers must rule it out first.
    return std::ranges::any_of(
        std::array{ToReceiverName(name, letterCase), ToEarlierReceiverName(name, letterCase)},
        [&](const std::string& sent) {
            return FromCp1252(sent).trimmed().startsWith(stem, Qt::CaseInsensitive);
        });
}

}  // namespace

bool HasNamesakeElsewhere(const CKestDoc& document, const QString& name, CGeoPoint position,
                          uint32_t nearFeet) {
    const CKestWaypoint* namesake = document.FindWaypoint(name.trimmed());
    // No waypoint of that name gives false, and so does one at exactly `nearFeet`.
    return namesake && GetDistanceFeet(namesake->GetPosition(), position) > nearFeet;
}

bool HoldsSameDetails(const GpsPoint& held, const GpsPoint& sent) {
    // Name, position and time are not compared.
    return held.elevationFeet == sent.elevationFeet && held.comment == sent.comment &&
           held.symbol == sent.symbol;
}

CGpsImporter::CGpsImporter(bool nad83, TrackChoice tracks)
    : m_document(*GetActiveDocument()),
      m_nad83(nad83),
      m_trackChoice(tracks),
      m_waypointsBefore(m_document.m_rootGroup.m_lstWaypoints.size()),
      m_routesBefore(m_document.m_rootGroup.m_lstGpsRoutes.size()),
      m_tracksBefore(m_document.m_rootGroup.m_lstRoutes.size()) {}

// The open route and track are closed first, since either may still turn out to be a repeat. The
// document is told of a change even if only times were filled in, or if every added route was
// deleted again.
CGpsImporter::~CGpsImporter() {
    FinishRoute();
    EndTrack();
    if (m_addedRoutes) GetFrameHost().SetActiveGpsRoute(nullptr);
    if (!m_addedWaypoints && !m_addedRoutes && !m_timedWaypoints) return;
    m_document.OnObjectsChanged(nullptr, m_addedRoutes);
    RepaintMapView();
}

CKestWaypoint* CGpsImporter::AddWaypoint(const GpsPoint& point, bool forceNew) {
    CKestWaypoint* waypoint =
        m_document.AddWaypoint(point.name, FromReceiverDatum(point.position, m_nad83),
                               point.elevationFeet, point.time, point.comment, forceNew);
    // A style that the waypoint already has is kept; the receiver's symbol only fills a gap.
    if (!point.symbol.isEmpty() && !waypoint->m_pSymbolStyle) {
        waypoint->m_pSymbolStyle = GetStyleTable().NamedSymbolStyle(point.symbol);
    }
    waypoint->RecalcBounds();
    m_addedWaypoints = true;
    return waypoint;
}

int CGpsImporter::GetWaypointsAdded() const {
    return static_cast<int>(m_document.m_rootGroup.m_lstWaypoints.size() - m_waypointsBefore);
}

// Looks for the document's waypoint that an upload sent as `point`, first by place and name, then
// by place alone if the name belongs to a waypoint elsewhere. Null means that the point is the
// receiver's own. If "Summit Lake" is sent as "SUMMIT LAKE", a "SUMMIT-2" on its spot is found,
// for the stem "SUMMIT" begins the sent name.
const CKestWaypoint* CGpsImporter::FindSent(const GpsPoint& point) const {
    const QString stem = StemOf(point.name);
    const CGeoPoint position = FromReceiverDatum(point.position, m_nad83);
    // A trait of 0 feet still leaves a tolerance of one foot. FindHeldTrackPoint and
    // TimeReadWaypoint use the same rule.
    const uint32_t near = std::max(GetReceiverTraits().samePlaceFeet, 1u);
    // Only what the document held before: the receiver's own waypoints may share a place and the
    // start of a name.
    const CWaypointList& all = m_document.m_rootGroup.m_lstWaypoints;
    for (const CKestWaypoint* each : all | std::views::take(m_waypointsBefore)) {
        if (GetDistanceFeet(each->GetPosition(), position) > near) continue;
        const QString sent = FromCp1252(ToReceiverName(each->GetName())).trimmed();
        // A name with no character that the receiver takes went as a number, "001" and on, or as
        // none to a receiver that numbers no names.
        const bool arrived =
            sent.isEmpty()
                ? stem.isEmpty() || IsNumber(stem)
                : !stem.isEmpty() && BeginsSentName(each->GetName(), stem, NameCase::Receiver);
        if (arrived) return each;
    }
    // A waypoint of the receiver's whose name the document gives a waypoint elsewhere came in
    // before under a name that the user chose for it, on its spot; asking again would add a copy.
    if (!HasNamesakeElsewhere(m_document, point.name, position, near)) return nullptr;
    // Names no longer count here, so the first earlier waypoint near enough is taken, whatever it
    // is called.
    for (const CKestWaypoint* each : all | std::views::take(m_waypointsBefore)) {
        if (GetDistanceFeet(each->GetPosition(), position) <= near) return each;
    }
    return nullptr;
}

CKestWaypoint* CGpsImporter::AddReceivedWaypoint(const GpsPoint& point) {
    GpsPoint named = point;
    // A point that was found goes on under the document's spelling, so "SUMMIT-2" becomes "Summit
    // Lake" again; its other fields stay as received.
    if (const CKestWaypoint* sent = FindSent(point)) named.name = sent->GetName();
    return AddWaypoint(named);
}

void CGpsImporter::BeginRoute(const QString& name) {
    // Must come before m_route is replaced, or the previous route would never be checked for a
    // repeat.
    FinishRoute();
    // A deleted route's address may be used again. Without this, a new route there could pass for
    // the one cut last, and its refused points would be added to the wrong entry.
    m_cutRoute = nullptr;
    m_route = m_document.AddGpsRoute(name);
    GetFrameHost().SetActiveGpsRoute(m_route);
    m_addedRoutes = true;
}

// Finds an earlier route that `received` repeats, in two passes. The first accepts what the
// document itself calls the same route, also among those added by this import. The second looks
// only at routes from before the import, and allows for a name that the upload changed.
CKestGpsRoute* CGpsImporter::RepeatOf(const CKestGpsRoute& received) const {
    const auto& routes = m_document.m_rootGroup.m_lstGpsRoutes;
    // The routes before it, as the end of an import compares them.
    const auto before = [&](const CKestGpsRoute* each) { return each != &received; };
    for (CKestGpsRoute* each : routes | std::views::take_while(before)) {
        if (CKestDoc::IsSameGpsRoute(*each, received)) return each;
    }
    // Two routes without points would agree in the comparison below, so an empty one can only be a
    // repeat by the first pass.
    if (received.GetWaypointCount() == 0) return nullptr;
    const QString stem = StemOf(received.m_strName);
    // Some receivers know a route only by its number.
    const bool numberOnly = IsNumber(stem);
    for (CKestGpsRoute* each : routes | std::views::take(m_routesBefore)) {
        if (each->GetWaypoints() != received.GetWaypoints()) continue;
        // With equal waypoints, a received name such as "12", or one with nothing before its
        // suffix, is enough. Any other must begin the route's name as it was sent.
        if (numberOnly || stem.isEmpty() ||
            BeginsSentName(each->GetDisplayName(), stem, NameCase::AsTyped)) {
            return each;
        }
    }
    return nullptr;
}

// Returns the route that the document keeps: the received one, or the earlier one that it repeats.
// Null if no route was open, so a second call does nothing.
CKestGpsRoute* CGpsImporter::FinishRoute() {
    // m_route is cleared before the route can be deleted, so that IsOpenRouteRepeat does not
    // follow a dead pointer.
    CKestGpsRoute* received = std::exchange(m_route, nullptr);
    if (!received) return nullptr;
    CKestGpsRoute* repeated = RepeatOf(*received);
    if (!repeated) return received;
    // Deleted at once rather than at the end of the import, so that what the result says it
    // gained is what the document holds.
    m_document.DeleteGpsRoute(received);
    ++m_routesRepeated;
    return repeated;
}

bool CGpsImporter::IsOpenRouteRepeat() const { return m_route && RepeatOf(*m_route); }

int CGpsImporter::GetRoutesAdded() const {
    const size_t routes = m_document.m_rootGroup.m_lstGpsRoutes.size();
    // With 5 routes before, 7 now and the open one a repeat, 7 - 5 - 1 = 1 was added. Once
    // FinishRoute has deleted the repeat, 6 - 5 - 0 gives the same.
    return static_cast<int>(routes - m_routesBefore) - int{IsOpenRouteRepeat()};
}

int CGpsImporter::GetRoutesRepeated() const { return m_routesRepeated + int{IsOpenRouteRepeat()}; }

bool CGpsImporter::AddToRoute(CKestWaypoint* waypoint) {
    // Points go to the frame's active route, which BeginRoute sets. The test of m_addedRoutes
    // keeps them out of a route that was active before the import began any.
    CKestGpsRoute* route = GetFrameHost().GetActiveGpsRoute();
    if (!m_addedRoutes || !route) return false;
    const bool added = route->AddWaypoint(waypoint, nullptr, 0, m_toldRouteIsFull);
    // Once a point has been refused this stays true, for later routes too.
    m_toldRouteIsFull |= !added;
    if (added) return true;
    // The first refusal in a route opens its entry, and each refusal adds one to `points`. A route
    // that kept 30 and refused 3 ends with kept 30 and points 33, the number that came.
    if (std::exchange(m_cutRoute, route) != route) {
        const int kept = route->GetWaypointCount();
        m_cutRoutes.push_back({route->GetDisplayName(), kept, kept});
    }
    ++m_cutRoutes.back().points;
    return false;
}

CKestWaypoint* CGpsImporter::AddTrackPoint(const GpsPoint& point,
                                           std::optional<bool> newTrackMark) {
    const CGeoPoint position = FromReceiverDatum(point.position, m_nad83);
    // BeginsStretch is asked before the call below records this position as the last one; the
    // other way round, every distance would be zero.
    return AddTrackPoint(point, position,
                         m_trackChoice.asRoutes && BeginsStretch(position, newTrackMark));
}

// The caller says through `first` where a line begins, so no gap is measured here.
CKestWaypoint* CGpsImporter::AddLinePoint(const GpsPoint& point, bool first,
                                          std::optional<uint32_t> feetFromLast) {
    // The distance was measured between the positions as they came; a shift moves them.
    if (!m_nad83) feetFromLast.reset();
    return AddTrackPoint(point, FromReceiverDatum(point.position, m_nad83),
                         m_trackChoice.asRoutes && first, feetFromLast);
}

CKestWaypoint* CGpsImporter::AddTrackPoint(const GpsPoint& point, CGeoPoint position,
                                           bool beginsRoute, std::optional<uint32_t> feetFromLast) {
    m_lastTrackPoint = position;

    // The previous track must be closed before this point is added, or the point would belong to
    // it and spoil its comparison with the map's tracks.
    if (beginsRoute) EndTrack();
    m_track.AddTrackPoint(position, false, feetFromLast);
    // Stays null unless a waypoint is created, while `mark` may also be one that was there. The
    // caller therefore gets null for a point that an existing waypoint stands for.
    CKestWaypoint* waypoint = nullptr;
    if (beginsRoute || m_trackChoice.asWaypoints) {
        // Three choices in order: a waypoint that already has this time and place, one that the
        // receiver's waypoints brought and that still lacks a time, and last a new one. The first
        // is tried only when each point is to become a waypoint.
        CKestWaypoint* mark =
            m_trackChoice.asWaypoints ? FindHeldTrackPoint(point, position) : nullptr;
        CKestWaypoint* const timed = mark ? nullptr : TimeReadWaypoint(point, position);
        if (mark) {
            ++m_trackPointsHeld;
        } else if (timed) {
            mark = timed;
            ++m_trackPointsTimed;
        } else {
            GpsPoint numbered = point;
            // The received name and symbol are dropped: the document numbers the waypoint itself,
            // and `true` asks for a new one even where the document might have matched another.
            numbered.name = m_document.MakeUniqueWaypointName();
            numbered.symbol.clear();
            mark = waypoint = AddWaypoint(numbered, true);
        }
        // Only a mark that the track added goes with it when it is dropped as a repeat: one that
        // the map held before, or that the receiver's waypoints brought, stays.
        if (beginsRoute && mark->IsInCurrentRegion()) {
            m_track.BeginTrack(position);
            m_trackMark = waypoint;
        }
    }
    // Adds one for each point without a drawn track. If a stretch of 40 points starts outside the
    // region, BeginTrack is not reached and all 40 count, even those that lie inside.
    m_undrawnTrackPoints += m_trackChoice.asRoutes && !m_track.HasTrack();
    return waypoint;
}

CKestWaypoint* CGpsImporter::FindHeldTrackPoint(const GpsPoint& point, CGeoPoint position) const {
    // Two missing times are equal, so without this test an untimed point would match any untimed
    // waypoint nearby.
    if (point.time == kNoTime) return nullptr;
    const uint32_t near = std::max(GetReceiverTraits().samePlaceFeet, 1u);
    for (CKestWaypoint* each :
         m_document.m_rootGroup.m_lstWaypoints | std::views::take(m_waypointsBefore)) {
        if (each->m_tTime == point.time && GetDistanceFeet(each->GetPosition(), position) <= near)
            return each;
    }
    return nullptr;
}

CKestWaypoint* CGpsImporter::TimeReadWaypoint(const GpsPoint& point, CGeoPoint position) {
    // Without a time the point could not be told from the next one at the same place.
    if (point.time == kNoTime) return nullptr;
    const uint32_t near = std::max(GetReceiverTraits().samePlaceFeet, 1u);
    for (CKestWaypoint* each :
         m_document.m_rootGroup.m_lstWaypoints | std::views::take(m_waypointsBefore)) {
        // The waypoint must lack a time, have a number for a name, lie near enough, and stand
        // exactly on one of the places in m_readWaypointPlaces. The last condition keeps the time
        // off a numbered waypoint that has nothing to do with the receiver's.
        if (each->m_tTime != kNoTime || !IsNumber(StemOf(each->GetName())) ||
            GetDistanceFeet(each->GetPosition(), position) > near ||
            std::ranges::find(m_readWaypointPlaces, each->GetPosition()) ==
                m_readWaypointPlaces.end()) {
            continue;
        }
        // With its time set, the waypoint fails the test above for the next point, so it serves
        // one track point only.
        each->m_tTime = point.time;
        m_timedWaypoints = true;
        return each;
    }
    return nullptr;
}

void CGpsImporter::BreakTrack() {
    EndTrack();
    // Without a last point, BeginsStretch says true for the next one, however near it is.
    m_lastTrackPoint.reset();
}

bool CGpsImporter::IsOpenTrackRepeat() const {
    const CKestRoute* track = m_track.GetTrack();
    // A single point is too little to call a track a repeat.
    if (!track || track->GetPointCount() < 2) return false;
    // The points must be equal one for one; a track that the map holds with one point more is not
    // the same. Only tracks from before the import are compared, so two equal ones in one transfer
    // both stay.
    const std::vector<CGeoPoint> points = track->GetPoints();
    return std::ranges::any_of(
        m_document.m_rootGroup.m_lstRoutes | std::views::take(m_tracksBefore),
        [&](const CKestRoute* each) { return each->GetPoints() == points; });
}

void CGpsImporter::EndTrack() {
    CKestWaypoint* mark = std::exchange(m_trackMark, nullptr);
    // The comparison reads the open track, so it has to come before either way of closing it.
    if (!IsOpenTrackRepeat()) return m_track.EndTrack();
    m_track.DropTrack();
    // A waypoint at each point is what was asked for, even where the map has the track.
    if (mark && !m_trackChoice.asWaypoints) m_document.DeleteWaypoint(mark);
    // Takes over from IsOpenTrackRepeat, which no longer counts the dropped track, so
    // GetTracksRepeated gives the same number before and after.
    ++m_tracksRepeated;
}

int CGpsImporter::GetTracksRepeated() const { return m_tracksRepeated + int{IsOpenTrackRepeat()}; }

// Decides in order: the first point after a break always begins a stretch; then the receiver's own
// mark rules, if there is one and the preferences follow it; else the distance does. With
// MinTrackGap at 500, a point 600 feet on begins a stretch and one at exactly 500 does not.
bool CGpsImporter::BeginsStretch(CGeoPoint position, std::optional<bool> newTrackMark) const {
    if (!m_lastTrackPoint) return true;
    const GpsImportPrefs& prefs = Prefs().GPSImport;
    if (newTrackMark && prefs.TrackGapsGarminStyle) return *newTrackMark;
    return static_cast<double>(GetDistanceFeet(*m_lastTrackPoint, position)) > prefs.MinTrackGap;
}

// Each count adds a line of its own, and a count of zero adds none, so the text may be empty.
QString TracksHeldLine(const CGpsImporter& importer) {
    QString lines;
    if (const int points = importer.GetTrackPointsHeld(); points == 1) {
        lines = "1 track point was on the map already as a waypoint and got no other.\n";
    } else if (points > 1) {
        lines = QString("%1 track points were on the map already as waypoints and got no others.\n")
                    .arg(points);
    }
    if (const int timed = importer.GetTrackPointsTimed(); timed == 1) {
        lines +=
            "1 track point was among the GPS receiver's waypoints, which took its time, and "
            "got no other.\n";
    } else if (timed > 1) {
        lines += QString(
                     "%1 track points were among the GPS receiver's waypoints, which took "
                     "their times, and got no others.\n")
                     .arg(timed);
    }
    if (const int held = importer.GetTracksRepeated(); held == 1) {
        lines += "1 track was on the map already and was not added again.\n";
    } else if (held > 1) {
        lines += QString("%1 tracks were on the map already and were not added again.\n").arg(held);
    }
    return lines;
}

QString UndrawnTrackPointsLine(const CGpsImporter& importer) {
    // Both texts say "of them", so they must follow a line that tells how many points there were.
    const int undrawn = importer.GetUndrawnTrackPoints();
    if (undrawn == 0) return {};
    if (undrawn == 1) {
        return "1 of them is not drawn, for it lies outside the map region; a waypoint marks it.\n";
    }
    return QString(
               "%1 of them are not drawn, for their stretches begin outside the map region; a "
               "waypoint marks the start of each.\n")
        .arg(undrawn);
}

QString WaypointsAddedLine(const CGpsImporter& importer, int imported) {
    const int added = importer.GetWaypointsAdded();
    // Of 12 imported with 9 added, the other 3 count as already on the map.
    return AddedLine(imported - added, added);
}

QString RoutesAddedLine(const CGpsImporter& importer) {
    const int repeated = importer.GetRoutesRepeated();
    const int added = importer.GetRoutesAdded();
    // The flag is true when the import had a single route in all, whether it was added or a
    // repeat.
    const QString waypoints =
        RoutePointWaypointsText(importer.GetWaypointsAdded(), repeated + added == 1);
    return AddedLine(repeated, added) + (waypoints.isEmpty() ? QString() : waypoints + '\n');
}

QString RoutesReadLines(int routes, int waypoints, const CGpsImporter& importer) {
    const std::vector<CutRoute>& cut = importer.GetCutRoutes();
    // The usual wording would suggest whole routes, so it serves only when none was cut.
    if (cut.empty()) return RoutesImportedLine(routes, waypoints) + RoutesAddedLine(importer);
    return QString("%1 routes with a total of %2 waypoints were imported, not all of them whole.\n")
               .arg(routes)
               .arg(waypoints) +
           RoutesAddedLine(importer) + CutRoutesText(cut) + '\n';
}

QString CutRoutesText(const std::vector<CutRoute>& cut) {
    if (cut.empty()) return {};
    // A route has one point more than it has legs: 30 legs make room for 31 points.
    const int room = Prefs().GPSSettings.MaxLegs + 1;
    QStringList routes;
    for (const CutRoute& route : cut) {
        routes << QString("%1 (of %2)").arg(route.name).arg(route.points);
    }
    // The room fills both places of %3. Two cut routes might read "2 routes kept only their first
    // 31 points", ending in "A (of 33), B (of 40)".
    return QString(
               "%1 kept only %2 first %3 points, for the GPS settings take at most %3 "
               "waypoints in a route: %4.")
        .arg(cut.size() == 1 ? QString("1 route") : QString("%1 routes").arg(cut.size()),
             cut.size() == 1 ? "its" : "their")
        .arg(room)
        .arg(routes.join(", "));
}

}  // namespace kest
