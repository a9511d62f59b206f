#pragma once

#include <vector>

#include "geo/geo_rect.h"

namespace kest {

class CKestFile;

/// One tile of a "KSL_GRID" payload.
struct StreetGridCell {
    CGeoPoint center;
    int64_t offset = 0;  ///< In the file.
};

/// The tiles of the grid at `gridOffset` in and just around `area`, from the south-east row by row.
/// None if the grid is damaged.
std::vector<StreetGridCell> FindStreetGridCells(const CKestFile& file, int64_t gridOffset,
                                                const CGeoRect& area);

}  // namespace kest
