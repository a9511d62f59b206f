#pragma once

#include <string>
#include <vector>

#include "geo/geo_rect.h"

namespace kest {

/// An area in which the sheets of one level have one size. Without a block and a cell, the whole
/// area is a single sheet.
struct SeriesGrid {
    int level = 0;
    std::string levelName;
    CGeoRect box;
    std::string blockName;
    std::string cellName;  ///< a pattern, see CMapSeriesTree::ExpandQuadName
    CGeoRect blockBox;     ///< any one block; only its size counts
    CGeoRect cellBox;      ///< likewise
};

struct SeriesRegion {
    std::string code;
    CGeoRect box;
    std::vector<SeriesGrid> grids;  ///< the most detailed level first
};

/// The published map series of the lower 48 states, Alaska and Hawaii.
std::vector<SeriesRegion> ListMapSeries();

}  // namespace kest
