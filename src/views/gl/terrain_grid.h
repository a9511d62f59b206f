#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "geo/geo_rect.h"

namespace kest {

/// The ground of the 3D view: evenly spaced posts from edge to edge of `area`.
struct TerrainGrid {
    bool IsValid() const {
        return columns >= 2 && rows >= 2 && std::ssize(meters) == int64_t{columns} * rows &&
               !area.IsEmpty() && heightMeters > 0;
    }
    /// `row` counts from the south, as the scene's y does.
    int At(int column, int row) const { return meters[(rows - 1 - row) * columns + column]; }

    CGeoRect area;
    int heightMeters = 0;  ///< From the southern edge to the northern.
    int columns = 0;
    int rows = 0;
    std::vector<int16_t> meters;  ///< Row by row from the north-west.
};

}  // namespace kest
