#pragma once

#include "gps/link/gps_importer.h"
#include "transfer/gps_counts.h"
#include "transfer/gps_data.h"

namespace kest {

/// What an import made of each object of the chosen kinds. For each kind the counts add up to what
/// the source holds of it, so that nothing goes without a word.
struct ImportReport {
    /// The closing message: what is on the map now, then how many were not put there, and why.
    QString ToText() const;
    /// Only why objects were not put on the map, a line each; empty when all were.
    QString Reasons() const;
    /// The waypoints that the imported tracks added, with a space before; empty when none.
    QString TrackWaypointsText() const;
    /// The waypoints that the points of the imported routes added, with a space before; empty
    /// when none.
    QString RouteWaypointsText() const;
    /// " 3 of the waypoints and 1 of the routes were on the map already.", with the space before,
    /// and then what settling the names took away; empty when the map held none of them.
    QString HeldText() const;

    /// On the map of the current region.
    GpsCounts imported;
    /// In the document and the GPS list, but outside the current region.
    GpsCounts onlyListed;
    /// Tracks that are drawn nowhere, for they begin outside the current region. A numbered
    /// waypoint marks where each begins.
    int tracksOutside = 0;
    /// Tracks that begin outside the current region where an earlier import of them left the
    /// waypoints that mark their starts: the document gained nothing.
    int tracksOutsideMarked = 0;
    /// A numbered waypoint stands for each of these.
    int tracksOfOnePoint = 0;
    /// Those whose points all coincide; a numbered waypoint marks the place.
    int tracksAtOnePlace = 0;
    int tracksWithoutPoints = 0;
    /// Of the tracks imported, those with a stretch that begins outside the current region and is
    /// not drawn.
    int tracksPartlyOutside = 0;
    /// Numbered waypoints that the tracks on the map brought: one where each of their lines
    /// begins, or one at each of their points when tracks are imported as waypoints.
    int trackWaypoints = 0;
    bool tracksAsWaypoints = false;
    /// Waypoints that the document gained as points of the imported routes, which a source such
    /// as a Zephra gives only inside its routes.
    int routeWaypoints = 0;
    /// Of the waypoints imported, those that the document had already, under their names at their
    /// places, so that it did not gain them.
    int waypointsHeld = 0;
    /// Of the routes imported, those that repeat one of the document, so that it did not gain them.
    int routesHeld = 0;
    /// Of the tracks imported, those that the document had already as freehand routes, point for
    /// point, so that it did not gain them.
    int tracksHeld = 0;
    /// What the end of the import took away (see FinishImport).
    GpsCounts settled;
    /// Waypoints of the source whose names the document had for others far away, and whose
    /// naming the user cancelled, so that they were not added.
    int waypointsCancelled = 0;
    /// Where in the document's list the waypoints that the source itself added (not those of its
    /// routes and tracks) begin, and how many there are.
    size_t firstAddedWaypoint = 0;
    int addedWaypoints = 0;
    /// Of the chosen kinds. A route or track keeps its other points.
    LeftOutPoints leftOut;
    /// Routes that lost their ends, for the receiver's settings take fewer points in a route.
    std::vector<CutRoute> cutRoutes;
};

}  // namespace kest
