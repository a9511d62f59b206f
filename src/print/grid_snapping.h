#pragma once

#include "geo/geo_rect.h"

namespace kest {

// The grid is the one that the preferences describe, on the displayed datum.

/// The nearest crossing of grid lines.
CGeoPoint SnapToGrid(CGeoPoint point);
/// Snaps the north-west and south-east corners, at least one cell apart.
CGeoRect SnapToGrid(const CGeoRect& area);

}  // namespace kest
