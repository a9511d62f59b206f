/*
 * Uploads waypoints and routes as sentences, leaving out what the receiver already holds. A
 * subclass supplies WriteLine and has to call UseHoldings first, as both uploads work through
 * m_names. Each upload chooses its objects, sets aside those without room, writes the rest, words
 * the result and then calls Finish, which can still make it fail. Waypoint sentences and route
 * sentences take their names from the same CReceiverNames, which is what ties a route to its
 * points. While writing, members such as m_recased and m_thinned gather what the result text tells
 * afterwards.
 */
#include "gps/halvoren/halvoren_upload.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "document/document_hosts.h"
#include "document/kest_doc.h"
#include "document/objects/kest_gps_route.h"
#include "document/objects/kest_waypoint.h"
#include "geo/distance.h"
#include "gps/plan/route_numbering.h"
#include "gps/plan/route_room.h"
#include "gps/plan/upload_lines.h"
#include "gps/plan/waypoint_room.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

/// Some receivers refuse a route with a leg shorter than this, about 0.15 miles.
constexpr uint32_t kShortestLegFeet = 800;

struct ThinnedRoute {
    WaypointList points;
    // Can be true although no point was dropped: a route of two points 500 feet apart keeps both.
    bool hadShortLegs = false;
};

/// Drops the points that would end a short leg. The first and the last always stay.
ThinnedRoute DropShortLegs(const WaypointList& points) {
    ThinnedRoute route;
    WaypointList& kept = route.points;
    // Distances run from the last point kept, not from the one before in the route. Points at 0,
    // 500, 900 and 1000 feet along a line lose the one at 500, and 900 is kept; then 1000, as the
    // last, pushes out 900, which leaves 0 and 1000.
    for (size_t i = 0; i < points.size(); ++i) {
        const auto tooNear = [&] {
            return !kept.empty() && GetDistanceFeet(kept.back()->GetPosition(),
                                                    points[i]->GetPosition()) < kShortestLegFeet;
        };
        if (tooNear()) {
            route.hadShortLegs = true;
            // A point in the middle is simply skipped. The last one has to stay, so the loop below
            // removes kept points before it instead, until the leg is long enough or only the
            // first is left. That last leg may therefore still be short.
            if (i + 1 < points.size()) continue;
            while (kept.size() >= 2 && tooNear()) kept.pop_back();
        }
        kept.push_back(points[i]);
    }
    return route;
}

/// A receiver without small letters gets capitals, and so does the document, whose names then
/// match what comes back from the receiver. True if that changed `waypoint`; a change of its name
/// is added to `recased` as "old as new".
bool TakeReceiverCase(CKestWaypoint& waypoint, QStringList& recased) {
    // A small "a" among the accepted characters stands for small letters as a whole.
    if (Prefs().GPSSettings.AcceptedChars.contains(u'a')) return false;
    const QString name = waypoint.GetName().toUpper();
    const QString comment = waypoint.m_strComment.toUpper();
    if (name == waypoint.GetName() && comment == waypoint.m_strComment) return false;
    // A change of the comment alone also returns true, but adds nothing to `recased`.
    if (name != waypoint.GetName()) recased << waypoint.GetName() + " as " + name;
    waypoint.SetName(name);
    waypoint.m_strComment = comment;
    return true;
}

/// How many of `written` went again with the map's details, each once however many routes it is
/// a point of.
qsizetype CountSentAgain(CReceiverNames& names, const WaypointList& written) {
    // A set of pointers, because routes that share a waypoint put it into `written` more than
    // once.
    std::set<const CKestWaypoint*> again;
    for (CKestWaypoint* point : written) {
        if (names.IsSentAgain(*point)) again.insert(point);
    }
    return std::ssize(again);
}

}  // namespace

CReceiverNames::Form SentenceNameForm(std::function<GpsPoint(const CKestWaypoint&)> kept) {
    // Converted without a cut, as npos sets no limit; the limit is handed over separately, so the
    // name table can tell a whole name from a shortened one.
    return {[](std::string_view name) {
                return std::string(Trim(ToSentenceField(name, std::string::npos)));
            },
            MaxSentenceNameSize(), std::move(kept)};
}

std::string MakeUniqueSentenceName(std::string_view name,
                                   const std::function<bool(std::string_view)>& isTaken) {
    return MakeUniqueName(name, MaxSentenceNameSize(), isTaken);
}

void CHalvorenUpload::UseHoldings(CReceiverNames& names, HeldRoutePoints routes) {
    m_names = &names;
    std::set<int> numbers;
    // The numbers are copied out before `routes` is moved from below.
    for (const auto& [number, points] : routes) numbers.insert(number);
    m_numbering = CRouteNumbering(std::move(numbers));
    m_heldRoutes = std::move(routes);
}

bool CHalvorenUpload::UploadWaypoints(bool selectedOnly, QString* result) {
    const TransferScope scope;
    const WaypointList chosen = ChooseWaypoints(selectedOnly);
    // The user's answers decide which of them take the places of the receiver's own.
    m_names->Prepare(chosen);
    // Waypoints already held take up no further room, so just the others are put to the room
    // check.
    WaypointList unsent;
    std::ranges::copy_if(chosen, std::back_inserter(unsent),
                         [this](CKestWaypoint* each) { return !m_names->IsHeld(*each); });
    WaypointList left;
    // Ending here is not a failure: nothing has been written, `result` stays as it was, and the
    // caller gets true.
    if (!ChooseWaypointsThatFit(*m_names, unsent, left)) return true;
    WaypointList waypoints;
    // Built from `chosen` and not from `unsent`, so held waypoints stay in the list and count as
    // handled.
    std::ranges::copy_if(chosen, std::back_inserter(waypoints), [&](CKestWaypoint* each) {
        return std::ranges::find(left, each) == left.end();
    });
    const size_t total = waypoints.size();
    ScopedProgress progress(
        QString("Uploading %1 waypoints to Halvoren. Please Wait...").arg(total),
        static_cast<int>(total));
    const size_t handled = WriteWaypoints(waypoints, progress);
    // Counted after the writing, because WriteWaypoints may put names in capitals and calls
    // Prepare again. With 10 chosen, 2 without room and 3 held, `total` is 8, and a complete run
    // reports 5 of 5.
    const size_t held = std::ranges::count_if(
        waypoints, [this](CKestWaypoint* each) { return m_names->IsHeld(*each); });
    // Before Finish, which may give the document the names that the file needed.
    const QString names = DescribeCapitalsTaken(std::exchange(m_recased, {})) +
                          DescribeNamesGiven(*m_names, waypoints, RenamesInDocument());
    if (!Finish()) return false;
    AppendResult(result, JoinUploadLines(QString("%1 of %2 waypoints were uploaded to Halvoren.\n")
                                             .arg(handled - held)
                                             .arg(total - held),
                                         total == held, names + NoRoomForWaypointsLine(left)));
    // Waypoints left out for lack of room are not in `total`, so they do not make the upload a
    // failure.
    return handled == total;
}

bool CHalvorenUpload::UploadRoutes(bool activeOnly, QString* result, bool withWaypoints,
                                   bool waypointsTold) {
    const TransferScope scope;
    GpsRouteList routes = ChooseRoutes(activeOnly);
    // The room for waypoints matters only if they go along with the routes. As in UploadWaypoints,
    // ending here returns true with nothing written.
    if (withWaypoints && !LeaveOutRoutePointsWithoutRoom(*m_names, routes)) return true;
    const QStringList withoutRoom = LeaveOutRoutesWithoutRoom(*m_names, routes);
    int steps = 0;
    for (const CKestGpsRoute* route : routes) {
        const int points = route->GetWaypointCount();
        // Counts the messages for the full number of points. WriteRoutePoints and WriteRoute step
        // over whatever they leave out, so that the sum still comes out.
        steps += CountRouteMessages(static_cast<size_t>(points)) + (withWaypoints ? points : 0);
    }
    // One more than the steps planned, so the last sentence written does not yet fill the bar;
    // Finish is still to come.
    ScopedProgress progress(
        QString("Uploading %1 route(s) to Halvoren. Please Wait...").arg(routes.size()),
        steps > 0 ? steps + 1 : 0);

    int sent = 0;
    // These members describe one upload and start anew with it. m_recased is emptied instead when
    // the result text takes it.
    m_routesHeld = 0;
    m_renamedRoutes.clear();
    m_thinned.clear();
    m_cut.clear();
    // Only its points make a route on the receiver, which would not know one without any.
    QStringList empty;
    WaypointList written;
    for (const CKestGpsRoute* route : routes) {
        const WaypointList points = route->GetWaypoints();
        if (points.empty()) {
            empty << route->GetDisplayName();
            continue;
        }
        // A failed write ends the loop but not the method: what was written so far is still
        // finished and reported, and the return value at the end is false.
        if (withWaypoints && !WriteRoutePoints(*route, progress, written)) break;
        // Places count the routes that have points, including those already held. If the second of
        // three routes is empty, the third gets place 2.
        if (!WriteRoute(*route, sent + 1, progress)) break;
        ++sent;
    }
    // Before Finish, which may give the document the names that the file needed.
    const QString renamedPoints = DescribeRenamedWaypoints(*m_names, written, RenamesInDocument());
    const qsizetype updated = CountSentAgain(*m_names, written);
    if (!Finish()) return false;
    // True when nothing needed sending: of 4 routes, 1 without points and 3 already held make 4,
    // and none was left out for lack of room.
    const bool allHeld =
        std::ssize(routes) == std::ssize(empty) + m_routesHeld && withoutRoom.isEmpty();
    // Taking m_recased by exchange empties it, so the next upload does not tell the same names
    // again.
    const QString lines = DescribeHeldRoutes(m_routesHeld) +
                          DescribeRenamed(m_renamedRoutes, "route") +
                          DescribeShortenedRoutes(m_thinned, m_cut, RoomInARoute()) +
                          DescribeCapitalsTaken(std::exchange(m_recased, {})) +
                          DescribeUpdatedWaypoints(waypointsTold ? 0 : updated) + renamedPoints;
    AppendResult(result, JoinUploadLines(QString("%1 routes were successfully uploaded to "
                                                 "Halvoren.\n")
                                             .arg(sent - m_routesHeld),
                                         allHeld, lines));
    AppendResult(result,
                 RoutesWithoutWaypointsLine(empty) + NoRoomForRouteWaypointsLine(withoutRoom));
    // Held routes are among `sent`, as WriteRoute returns true for them, and routes without points
    // are added here. A route that the loop did not reach makes this false.
    return sent + empty.size() == std::ssize(routes);
}

bool CHalvorenUpload::WriteRoutePoints(const CKestGpsRoute& route, ScopedProgress& progress,
                                       WaypointList& written) {
    // The points of a route that the receiver holds are there, some in other letters, but for
    // those that go again with the map's details.
    WaypointList toWrite = route.GetWaypoints();
    if (HoldsRoute(route)) {
        // std::erase_if calls the predicate once for each point, so each skipped point moves the
        // progress by exactly one step.
        std::erase_if(toWrite, [&](CKestWaypoint* point) {
            const bool skipped = !m_names->IsSentAgain(*point);
            if (skipped) progress.Step();
            return skipped;
        });
    }
    // The points join `written` only after their whole list has gone, so the result says nothing
    // about a list that broke off.
    if (WriteWaypoints(toWrite, progress) < toWrite.size()) return false;
    written.insert(written.end(), toWrite.begin(), toWrite.end());
    return true;
}

void CHalvorenUpload::NoteRenamedRoute(const CKestGpsRoute& route, std::string_view name) {
    m_renamedRoutes << QString("%1 as %2").arg(route.GetDisplayName(), FromCp1252(name));
}

size_t CHalvorenUpload::WriteWaypoints(const WaypointList& waypoints, ScopedProgress& progress) {
    // count_if and not any_of, which would stop at the first changed waypoint and leave the rest
    // in small letters.
    const bool recased = std::ranges::count_if(waypoints, [this](CKestWaypoint* each) {
                             return TakeReceiverCase(*each, m_recased);
                         }) > 0;
    if (recased) {
        // The document is told once for the whole list, and not at all if nothing changed.
        GetActiveDocument()->OnObjectsChanged(nullptr, false);
        RepaintMapView();
    }
    // Has to follow the change to capitals, since names are derived from the waypoints, and
    // precede NameOf, since the answers decide which names are free.
    m_names->Prepare(waypoints);
    size_t handled = 0;
    for (CKestWaypoint* waypoint : waypoints) {
        const std::string name = m_names->NameOf(*waypoint);
        // A held waypoint is not written but still counts as handled, so callers can compare the
        // return value with the size of the list.
        if (!m_names->IsHeld(*waypoint) &&
            !WriteLine(FormatWaypointLine(*waypoint, name, m_nad83))) {
            break;
        }
        ++handled;
        progress.Step();
    }
    // Runs after a failed write too, so the subclass sees the end of every list.
    EndWaypoints();
    return handled;
}

bool CHalvorenUpload::HoldsRoute(const CKestGpsRoute& route) {
    const WaypointList all = route.GetWaypoints();
    // A route held with these points, whole or shortened, is there already.
    const WaypointList thinned = DropShortLegs(all).points;
    // Compares each form in which an earlier upload could have left the route: whole, without
    // short legs, and either of these cut to the room of a route.
    for (const WaypointList& points : {all, thinned, FitRouteToRoom(all, RoomInARoute()),
                                       FitRouteToRoom(thinned, RoomInARoute())}) {
        const auto holds = [&](const auto& held) {
            // Needs the same number of points in the same order; a held route that runs the other
            // way does not match.
            return std::ranges::equal(held.second, points,
                                      [&](const std::string& name, CKestWaypoint* point) {
                                          return m_names->IsRoutePointOf(name, *point);
                                      });
        };
        if (std::ranges::any_of(m_heldRoutes, holds)) return true;
    }
    return false;
}

bool CHalvorenUpload::WriteRoute(const CKestGpsRoute& route, int place, ScopedProgress& progress) {
    const WaypointList all = route.GetWaypoints();
    const ThinnedRoute thinned = DropShortLegs(all);
    if (HoldsRoute(route)) {
        ++m_routesHeld;
        // Moves the progress by as many messages as were planned for the route, though none is
        // sent.
        progress.Step(CountRouteMessages(all.size()));
        return true;
    }
    // Comes after the check for held routes, so those take no number and raise no question. No
    // choice ends the whole upload, as the caller breaks off on false.
    const std::optional<CRouteNumbering::Choice> choice =
        m_numbering.Ask(route, thinned.hadShortLegs);
    if (!choice) return false;
    const auto [number, dropShortLegs] = *choice;
    const WaypointList& kept = dropShortLegs ? thinned.points : all;
    // Short legs go first and the cut to the available room second, so a route of 35 points that
    // loses 6 is fitted from 29 and not from 35.
    const WaypointList points = FitRouteToRoom(kept, RoomInARoute());
    // Each list records its own stage. A route that goes from 40 points to 34 and then to 30 is in
    // m_thinned as 40 to 34 and in m_cut as 34 to 30.
    if (kept.size() < all.size())
        m_thinned.push_back({route.GetDisplayName(), all.size(), kept.size()});
    if (points.size() < kept.size())
        m_cut.push_back({route.GetDisplayName(), kept.size(), points.size()});
    // The plan counted messages for all points. If those were 5 and the shortened route needs 4,
    // the spare step is taken here and the loop below takes the other 4.
    progress.Step(CountRouteMessages(all.size()) - CountRouteMessages(points.size()));

    RouteMessage message{NameRoute(route, place), {}};
    // NameOf gives a waypoint the same name at each call, so the route refers to its points by the
    // names they were written under.
    for (CKestWaypoint* point : points) message.points.push_back(m_names->NameOf(*point));
    for (const std::string& line : FormatRouteLines(message, number, m_form)) {
        // A failure here leaves the sentences before it written, and the caller does not count the
        // route.
        if (!WriteLine(line)) return false;
        progress.Step();
    }
    return true;
}

}  // namespace kest
