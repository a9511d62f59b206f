#pragma once

#include "sampledata/world/geometry.h"

// The one invented terrain behind every level of the sample maps. All of it is thread-safe.

namespace kest::sample {

struct Ground {
    double elevation = 0;   ///< Metres; on the lake, those of its surface.
    double lakeDepth = -1;  ///< Positive in the lake, and continuous across its shore.
};

/// The land at `spot`, as if there were no sea. Outside the hill country, landforms smaller than
/// `detail` kilometres are left out.
Ground GroundAt(Spot spot, double detail = 0);

/// Metres above sea level, 0 at sea. A post of a sample quad holds this, rounded to whole metres.
double ElevationAt(Spot spot);

/// Positive in woodland, negative in the open, and continuous in between.
double WoodlandAt(Spot spot, double elevation);

}  // namespace kest::sample
