#pragma once

#include <functional>
#include <span>
#include <vector>

#include "views/profile/waypoint_capture.h"

namespace kest {

inline constexpr char kCollectingElevations[] =
    "Collecting elevations to build profile. Please wait...";

/// In feet, or kNoElevation. It may move and load the map.
using ElevationSource = std::function<int(CGeoPoint)>;

/// The length of `line` in feet; 0 when a piece of it is impossibly long.
int64_t MeasureProfileLine(std::span<const CGeoPoint> line);

/// Samples `line`, which has a length, and shows the progress. Asks whether to go on when an
/// elevation is missing, once, and whenever the user presses a key or button. Empty after Cancel,
/// except at the end of the line, whose sample then takes the elevation before it.
ProfileData SampleProfile(std::span<const CGeoPoint> line, int pointsPerMile,
                          const ElevationSource& elevationAt, std::vector<NamedPoint> waypoints);

}  // namespace kest
