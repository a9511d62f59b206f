#pragma once

// Which waypoints of an upload a receiver has room for, beside what it holds.

#include <QStringList>
#include <optional>

#include "gps/link/transfer_support.h"

namespace kest {

class CReceiverNames;

/// The `waypoints` that are to go to a receiver that holds what `names` says and takes at most
/// MaxWaypoints, in their order. When not all of them fit, asks whether to send those that do, and
/// adds the others to `left`, which `names` then leaves out; nothing when the user calls the upload
/// off, which WasCalledOff then tells.
std::optional<WaypointList> ChooseWaypointsThatFit(CReceiverNames& names,
                                                   const WaypointList& waypoints,
                                                   WaypointList& left);

/// For an upload of `routes` whose points reach the receiver as its waypoints, where no upload of
/// waypoints went before: asks about those that are new to it as ChooseWaypointsThatFit does, and
/// leaves out those that do not fit. False when the user calls the upload off.
bool LeaveOutRoutePointsWithoutRoom(CReceiverNames& names, const GpsRouteList& routes);
/// The names of those of `routes` that go through a waypoint that `names` left out, which are not
/// sent; the others are kept in `routes`.
QStringList LeaveOutRoutesWithoutRoom(const CReceiverNames& names, GpsRouteList& routes);

}  // namespace kest
