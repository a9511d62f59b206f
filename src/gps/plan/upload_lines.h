#pragma once

// The lines of an upload's closing message, which every make words alike. Each ends in a line
// feed, and is empty when it has nothing to say.

#include <QString>
#include <QStringList>

#include "gps/link/transfer_support.h"

namespace kest {

class CReceiverNames;

/// Lines of a result, each ending in a line feed, or nothing: how many of `chosen` the receiver
/// held already, so that they were not sent again, how many it held with other details, so that
/// they were sent again, and which went under names of their own; with `alsoInMap`, the line says
/// that the map's waypoints took those names too.
QString DescribeNamesGiven(CReceiverNames& names, const WaypointList& chosen,
                           bool alsoInMap = false);
/// The line alone that names those of `chosen` that the receiver holds under the names that they
/// had before the map renamed them, as "new as old".
QString DescribeHeldUnderOldNames(CReceiverNames& names, const WaypointList& chosen);
/// The line alone that names those of `sent` that went under names of their own; those that the
/// receiver held already are left out, as this upload gave them no name, even where it sent them
/// again for other details.
QString DescribeRenamedWaypoints(CReceiverNames& names, const WaypointList& sent,
                                 bool alsoInMap = false);
/// A line of a result, or nothing for a `count` of 0: `one` for 1, else `many` with the count for
/// its %1.
QString CountedLine(qsizetype count, const char* one, const char* many);
/// The line for `held` waypoints alone.
QString DescribeHeldWaypoints(qsizetype held);
/// The line for `updated` waypoints alone, which the receiver held with other details.
QString DescribeUpdatedWaypoints(qsizetype updated);
/// A line of a result, or nothing: the waypoints of the map whose names an upload put in capitals,
/// each given as "old as new".
QString DescribeCapitalsTaken(const QStringList& recased);
/// The same for `held` routes.
QString DescribeHeldRoutes(int held);
/// A line of a result, or nothing: what went under names of its own, each given as "name as new
/// name", with `kind` ("waypoint", "route") saying what they are; with `alsoInMap`, that the map's
/// objects took those names as well.
QString DescribeRenamed(const QStringList& renamed, const char* kind, bool alsoInMap = false);
/// An upload's result: `sent`, the count in the make's own words, then `held`, the lines above.
/// When nothing was left to send, for the receiver held all that was chosen, `held` alone says
/// what happened, where "0 of 0" would not.
QString JoinUploadLines(const QString& sent, bool nothingLeftToSend, const QString& held);

/// A line after the count of routes uploaded, naming the `routes` that were not sent for they have
/// no waypoints; empty when there are none.
QString RoutesWithoutWaypointsLine(const QStringList& routes);
/// A line after the count of waypoints uploaded, naming those that were `left` out for want of
/// room; empty when there are none.
QString NoRoomForWaypointsLine(const QStringList& left);
QString NoRoomForWaypointsLine(const WaypointList& left);
/// The same for the `routes` that were not sent for the receiver has no room for their waypoints.
QString NoRoomForRouteWaypointsLine(const QStringList& routes);
/// The same for the `routes` that were not sent for the other routes of the upload took every
/// route number of the receiver.
QString NoRoomForRoutesLine(const QStringList& routes);
/// The same for the `routes` that were not sent for the user kept the receiver's routes in all of
/// its route numbers.
QString KeptReceiverRoutesLine(const QStringList& routes);

}  // namespace kest
