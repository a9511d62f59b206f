/*
 * Builds the sentences that tell the user what an upload did: which waypoints the receiver held,
 * which went again, which went under other names and what was not sent. The text comes from
 * counts, lists of names or the answers of CReceiverNames, and nothing is kept between calls. An
 * empty list or a count of 0 gives an empty string, so callers join the lines with + and need no
 * test. DescribeNamesGiven puts four of them together in a fixed order.
 */
#include "gps/plan/upload_lines.h"

#include "document/objects/kest_waypoint.h"
#include "gps/plan/receiver_names.h"
#include "platform/services/qt_text.h"

namespace kest {

// The two counts go by entries of `chosen`, while the two lines of names after them count distinct
// pairs, so a waypoint listed twice adds 2 to a count but 1 to a list.
QString DescribeNamesGiven(CReceiverNames& names, const WaypointList& chosen, bool alsoInMap) {
    const auto held = std::ranges::count_if(
        chosen, [&](CKestWaypoint* waypoint) { return names.IsHeld(*waypoint); });
    const auto updated = std::ranges::count_if(
        chosen, [&](CKestWaypoint* waypoint) { return names.IsSentAgain(*waypoint); });
    return DescribeHeldWaypoints(held) + DescribeUpdatedWaypoints(updated) +
           DescribeHeldUnderOldNames(names, chosen) +
           DescribeRenamedWaypoints(names, chosen, alsoInMap);
}

QString DescribeHeldUnderOldNames(CReceiverNames& names, const WaypointList& chosen) {
    QStringList held;
    for (CKestWaypoint* waypoint : chosen) {
        if (names.IsHeldUnderOldName(*waypoint)) {
            held << QString("%1 as %2")
                        .arg(waypoint->GetName(), FromCp1252(names.NameOf(*waypoint)));
        }
    }
    // Must come before the size is read, so that the number agrees with the names shown: two
    // waypoints that both give "A as B" count as 1.
    held.removeDuplicates();
    if (held.isEmpty()) return {};
    // All five values go in with one call of arg, which fills the markers in a single pass, so a
    // "%2" inside a waypoint's name stays as it is.
    return QString(
               "%1 on the GPS receiver under the %2 that %3 before you renamed %4 in the "
               "map: %5.\n")
        .arg(held.size() == 1 ? QString("1 waypoint is")
                              : QString("%1 waypoints are").arg(held.size()),
             held.size() == 1 ? "name" : "names", held.size() == 1 ? "it had" : "they had",
             held.size() == 1 ? "it" : "them", held.join(", "));
}

QString DescribeRenamedWaypoints(CReceiverNames& names, const WaypointList& sent, bool alsoInMap) {
    QStringList renamed;
    for (CKestWaypoint* waypoint : sent) {
        // One that the receiver held already, if with other details, had that name before this
        // upload, which renamed nothing of it.
        if (!names.IsHeld(*waypoint) && !names.IsSentAgain(*waypoint) &&
            names.IsRenamed(*waypoint)) {
            renamed << QString("%1 as %2")
                           .arg(waypoint->GetName(), FromCp1252(names.NameOf(*waypoint)));
        }
    }
    // DescribeRenamed takes the size of the list as its count, so equal pairs have to go first.
    renamed.removeDuplicates();
    return DescribeRenamed(renamed, "waypoint", alsoInMap);
}

QString DescribeRenamed(const QStringList& renamed, const char* kind, bool alsoInMap) {
    if (renamed.isEmpty()) return {};
    const qsizetype count = renamed.size();
    const bool one = count == 1;
    const QString inMap = !alsoInMap ? QString()
                          : one      ? QString(", and took it in the map")
                                     : QString(", and took them in the map");
    // The count is made a string because the arg that takes several values takes only strings.
    // `kind` gets a plain "s" for its plural. One route gives "1 route went under a name of its
    // own, which the GPS receiver needs: Ridge as RIDGE."
    return QString("%1 %2%3 went under %4 of %5 own, which the GPS receiver needs%6: %7.\n")
        .arg(QString::number(count), kind, one ? "" : "s", one ? "a name" : "names",
             one ? "its" : "their", inMap, renamed.join(", "));
}

QString DescribeCapitalsTaken(const QStringList& recased) {
    if (recased.isEmpty()) return {};
    const qsizetype count = recased.size();
    // The count is filled into the inner text before that text becomes %1 of the outer one, so the
    // two markers do not clash.
    return QString("%1 capitals in the map, for the GPS receiver has no small letters: %2.\n")
        .arg(count == 1 ? QString("1 waypoint took") : QString("%1 waypoints took").arg(count),
             recased.join(", "));
}

// `one` goes out as it stands, so it must hold no marker, while `many` needs its %1. Only 0 gives
// nothing.
QString CountedLine(qsizetype count, const char* one, const char* many) {
    if (count == 0) return {};
    return count == 1 ? QString(one) : QString(many).arg(count);
}

QString DescribeHeldWaypoints(qsizetype held) {
    return CountedLine(held, "1 waypoint was on the GPS receiver already and was not sent again.\n",
                       "%1 waypoints were on the GPS receiver already and were not sent again.\n");
}

QString DescribeUpdatedWaypoints(qsizetype updated) {
    return CountedLine(updated,
                       "1 waypoint was on the GPS receiver with other details and was sent again "
                       "with the map's.\n",
                       "%1 waypoints were on the GPS receiver with other details and were sent "
                       "again with the map's.\n");
}

QString DescribeHeldRoutes(int held) {
    return CountedLine(held, "1 route was on the GPS receiver already and was not sent again.\n",
                       "%1 routes were on the GPS receiver already and were not sent again.\n");
}

QString JoinUploadLines(const QString& sent, bool nothingLeftToSend, const QString& held) {
    // With `held` empty, `sent` stays even when nothing was left to send, so that the user still
    // gets a message. UploadRoutes passes false after a failed route, which keeps its count of 0
    // in view.
    return nothingLeftToSend && !held.isEmpty() ? held : sent + held;
}

QString RoutesWithoutWaypointsLine(const QStringList& routes) {
    if (routes.isEmpty()) return {};
    return QString("Not sent, for a route needs waypoints: %1.\n").arg(routes.join(", "));
}

QString NoRoomForWaypointsLine(const QStringList& left) {
    if (left.isEmpty()) return {};
    return QString("Not sent, for the GPS receiver has no room for %1: %2.\n")
        .arg(left.size() == 1 ? "it" : "them", left.join(", "));
}

QString NoRoomForWaypointsLine(const WaypointList& left) {
    QStringList names;
    for (const CKestWaypoint* waypoint : left) names << waypoint->GetName();
    // The list of names picks the overload for QStringList, which also turns an empty list into no
    // line.
    return NoRoomForWaypointsLine(names);
}

QString NoRoomForRouteWaypointsLine(const QStringList& routes) {
    if (routes.isEmpty()) return {};
    return QString("Not sent, for the GPS receiver has no room for %1 or %2 waypoints: %3.\n")
        .arg(routes.size() == 1 ? "this route" : "these routes",
             routes.size() == 1 ? "its" : "their", routes.join(", "));
}

QString NoRoomForRoutesLine(const QStringList& routes) {
    if (routes.isEmpty()) return {};
    return QString("Not sent, for the GPS receiver has no room for more routes: %1.\n")
        .arg(routes.join(", "));
}

QString KeptReceiverRoutesLine(const QStringList& routes) {
    if (routes.isEmpty()) return {};
    // The joined names are the last value put in, so a "%1" within a route's name is not filled.
    return QString(
               "Not sent, for you kept the GPS receiver's routes in all of its route slots: %1.\n")
        .arg(routes.join(", "));
}

}  // namespace kest
