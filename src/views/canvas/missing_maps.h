#pragma once

#include <optional>

#include "geo/geo_rect.h"

// What to do where a level has no quad at hand.

namespace kest {

class CMapEnvironment;

/// The level whose quads fill the gaps of `level`, for the products that mix two map series.
std::optional<int> GetAlternateLevel(CMapEnvironment& environment, int level);

/// Marks the absent discs that hold maps of `area`, the likeliest first. False when there is none.
bool RequestDiscsFor(CMapEnvironment& environment, int level, const CGeoRect& area);

}  // namespace kest
