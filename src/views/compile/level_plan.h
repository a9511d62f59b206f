#pragma once

#include <vector>

#include "geo/geo_rect.h"
#include "geo/pixel.h"

namespace kest {

class CKestDoc;

/// How one map level is cut into tiles for a device.
struct LevelPlan {
    int level = 0;
    CGeoRect area;
    int columns = 0;
    int rows = 0;
    PixelSize tile;
    /// What lies outside it is darkened: there the next finer level has no map.
    PixelRect bright;

    PixelSize GetPixelSize() const { return {columns * tile.width(), rows * tile.height()}; }
    /// The north-west corner of a tile.
    CGeoPoint GetCorner(int column, int row) const {
        return {area.left + area.Width() * column / columns, area.top + area.Height() * row / rows};
    }
};

/// From `level` down to 4, with `area` widened to sixteenths of a degree.
std::vector<LevelPlan> PlanZephraLevels(const CKestDoc& doc, const CGeoRect& area, int level);

struct ViewerRequest {
    CGeoRect area;
    CGeoRect bounds;  ///< An area that is widened stays inside these.
    int level = 0;
    int lowestLevel = 1;
    PixelSize tile;
    PixelSize screen;  ///< Empty when unknown.
};

/// Each level fills at least the viewer's screen.
std::vector<LevelPlan> PlanViewerLevels(const CKestDoc& doc, const ViewerRequest& request);

}  // namespace kest
