/*
 * Words the counts of an import as the message that closes it. The summary is a run of sentences,
 * where each optional one brings its own leading space or is empty, so that they join without
 * stray blanks. The reasons are gathered as a list of lines, first those about the map region and
 * then those about what was omitted. Counts of zero add no line, and the report itself is only
 * read.
 */
#include "transfer/import_report.h"

#include <utility>

#include "gps/link/transfer_support.h"

namespace kest {
namespace {

// Only the third count, that of tracks, is filled, so that the wording of GpsCounts serves for
// tracks alone.
QString Tracks(int count) { return GpsCounts{0, 0, count}.ToText(); }

// Each kind is named with its own plural and a kind without points is passed over: one waypoint
// and three track points give the parts "1 waypoint" and "3 track points".
QString Points(const LeftOutPoints& points) {
    QStringList parts;
    for (const auto& [count, noun] : {std::pair(points.waypoints, "waypoint"),
                                      {points.routePoints, "route point"},
                                      {points.trackPoints, "track point"}}) {
        if (count > 0) parts << QString("%1 %2%3").arg(count).arg(noun, count == 1 ? "" : "s");
    }
    return JoinAsList(parts);
}

/// `singular` or `plural`, by `count`.
QString ByNumber(int count, const char* singular, const char* plural) {
    // Zero takes the plural, like any number but one.
    return count == 1 ? singular : plural;
}

/// The lines of Reasons for objects of `report` that lie outside the map region, in whole or in
/// part, and for tracks of one point.
QStringList PlacementReasons(const ImportReport& report) {
    QStringList reasons;
    // The verb follows the total over all kinds, so one waypoint and one route together take the
    // plural.
    if (const int count = report.onlyListed.Total(); count > 0) {
        reasons << report.onlyListed.ToText() +
                       ByNumber(count, " lies outside the map region and is",
                                " lie outside the map region and are") +
                       " only in the GPS list.";
    }
    // Two choices by the same count make up one sentence: it ends in "a waypoint marks its start."
    // for one track and in "a waypoint marks the start of each." for several.
    if (report.tracksOutside > 0) {
        reasons << Tracks(report.tracksOutside) +
                       ByNumber(report.tracksOutside,
                                " lies outside the map region; a waypoint marks its",
                                " lie outside the map region; a waypoint marks the") +
                       ByNumber(report.tracksOutside, " start.", " start of each.");
    }
    if (report.tracksOutsideMarked > 0) {
        reasons << Tracks(report.tracksOutsideMarked) +
                       ByNumber(report.tracksOutsideMarked,
                                " lies outside the map region; the waypoint that marks its start "
                                "was on the map already.",
                                " lie outside the map region; the waypoints that mark their "
                                "starts were on the map already.");
    }
    if (report.tracksPartlyOutside > 0) {
        reasons << Tracks(report.tracksPartlyOutside) +
                       ByNumber(report.tracksPartlyOutside, " is", " are") +
                       " drawn only in part: the rest lies outside the map region.";
    }
    if (report.tracksOfOnePoint > 0) {
        reasons << Tracks(report.tracksOfOnePoint) +
                       ByNumber(report.tracksOfOnePoint,
                                " has only one point, which is now a waypoint.",
                                " have only one point each, which are now waypoints.");
    }
    return reasons;
}

/// The lines of Reasons for what of `report` was not imported, and for tracks whose points make
/// no line.
QStringList OmissionReasons(const ImportReport& report) {
    QStringList reasons;
    if (report.waypointsCancelled > 0) {
        reasons << GpsCounts{report.waypointsCancelled}.ToText() +
                       ByNumber(report.waypointsCancelled,
                                " was not imported: its name was taken, and naming it was "
                                "cancelled.",
                                " were not imported: their names were taken, and naming them was "
                                "cancelled.");
    }
    if (const int count = report.leftOut.Total(); count > 0) {
        reasons << Points(report.leftOut) + ByNumber(count, " was", " were") +
                       QString(" left out: %1 outside the world or %2 no number%3 (%4 %5).")
                           .arg(ByNumber(count, "its position lies", "their positions lie"),
                                ByNumber(count, "is", "are"), ByNumber(count, "", "s"),
                                ByNumber(count, "line", "the first on line"))
                           .arg(report.leftOut.firstLine);
    }
    // These are the routes and tracks that the reader dropped because each of their points was
    // left out. Those points are counted in the line above as well, while a route that was empty
    // in the file is not counted here.
    if (const int count = report.leftOut.routes + report.leftOut.tracks; count > 0) {
        reasons << GpsCounts{0, report.leftOut.routes, report.leftOut.tracks}.ToText() +
                       ByNumber(count, " was left out, for all its points were.",
                                " were left out, for all their points were.");
    }
    if (!report.cutRoutes.empty()) reasons << CutRoutesText(report.cutRoutes);
    if (report.tracksAtOnePlace > 0) {
        reasons << Tracks(report.tracksAtOnePlace) +
                       ByNumber(report.tracksAtOnePlace,
                                " has all its points at one place, which a waypoint now marks.",
                                " have all their points at one place each, which waypoints now "
                                "mark.");
    }
    if (report.tracksWithoutPoints > 0) {
        reasons << Tracks(report.tracksWithoutPoints) +
                       ByNumber(report.tracksWithoutPoints, " has no points.", " have no points.");
    }
    return reasons;
}

}  // namespace

QString ImportReport::HeldText() const {
    QStringList parts;
    for (const auto& [count, noun] :
         {std::pair(waypointsHeld, "waypoints"), {routesHeld, "routes"}, {tracksHeld, "tracks"}}) {
        if (count > 0) parts << QString("%1 of the %2").arg(count).arg(noun);
    }
    QString text;
    if (!parts.isEmpty()) {
        // The verb goes by the sum over the kinds: one waypoint and one route make two, hence
        // "were", though each part names a single object.
        const int held = waypointsHeld + routesHeld + tracksHeld;
        text = " " + JoinAsList(parts) + ByNumber(held, " was", " were") + " on the map already.";
    }
    // This sentence does not depend on the one before, so it can stand alone when nothing was
    // held.
    if (settled.Total() > 0) text += " " + SettledText(settled);
    return text;
}

// The lines are joined without a newline at the end, and no lines give an empty string, which
// ToText takes to mean that there is nothing to explain.
QString ImportReport::Reasons() const {
    return (PlacementReasons(*this) + OmissionReasons(*this)).join('\n');
}

QString ImportReport::TrackWaypointsText() const {
    if (trackWaypoints == 0) return {};
    const QString count =
        QString(" %1 new waypoint%2 ").arg(trackWaypoints).arg(ByNumber(trackWaypoints, "", "s"));
    if (tracksAsWaypoints) {
        return count +
               ByNumber(trackWaypoints, "holds the track's point.", "hold the tracks' points.");
    }
    // More waypoints than imported tracks means that some track is drawn as several lines, each
    // with a waypoint at its start. Two tracks with three waypoints therefore get "the tracks and
    // their parts", and two with two just "the tracks".
    return count + ByNumber(trackWaypoints, "marks where the track begins.",
                            trackWaypoints > imported.tracks
                                ? "mark where the tracks and their parts begin."
                                : "mark where the tracks begin.");
}

QString ImportReport::RouteWaypointsText() const {
    // The flag tells whether there is exactly one route, counting those on the map and those only
    // in the list: one of each makes two, so it is false.
    const QString text =
        RoutePointWaypointsText(routeWaypoints, imported.routes + onlyListed.routes == 1);
    return text.isEmpty() ? text : " " + text;
}

QString ImportReport::ToText() const {
    const QString reasons = Reasons();
    QString summary = "Imported " + imported.ToText() + "." + RouteWaypointsText() +
                      TrackWaypointsText() + HeldText();
    // With nothing imported, the whole summary is replaced, the sentences on waypoints and held
    // objects included. Reasons decide between the two messages: a single waypoint whose naming
    // was cancelled gives "Nothing was put on the map." and its reason below, while no reasons at
    // all mean that the source held nothing of the chosen kinds.
    if (imported.Total() == 0) {
        summary = reasons.isEmpty() ? "There was nothing of the chosen kinds to import."
                                    : "Nothing was put on the map.";
    }
    // A blank line sets the reasons apart from what the user looks for first.
    return reasons.isEmpty() ? summary : summary + "\n\n" + reasons;
}

}  // namespace kest
