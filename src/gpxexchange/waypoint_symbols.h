#pragma once

#include "gpxexchange/typed/objects.h"

namespace kest::tracklane {

/// Gives the waypoint the default symbol unless it has one that the handheld can draw, in any
/// letter case. False for a null waypoint.
bool CheckWaypointSymbol(const hlvCRuzWayPoint& wayPoint);

}  // namespace kest::tracklane
