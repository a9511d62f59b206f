#pragma once

#include <cstdint>
#include <optional>

#include "handheld/quadraster/quadraster.h"

namespace kest::quadraster {

/// The width and height in pixels of the handheld's tiles.
constexpr int kTileSize = 256;

/// An area in degrees as the handheld counts them: y is the negated latitude.
struct RmpBounds {
    double west = 0;
    double top = 0;
    double east = 0;
    double bottom = 0;

    void Include(const RmpBounds& other);
};

/// Where a level lies along one axis of the grid of tiles that starts at 180 W, 90 N.
struct RmpAxis {
    double degreesPerPixel = 0;
    int sourceTileSize = 0;
    int pixels = 0;     ///< Of the whole level.
    int firstTile = 0;  ///< The grid tile that holds the level's first pixel...
    int offset = 0;     ///< ...and that pixel's place in it, below kTileSize.

    /// How many grid tiles the level touches.
    int CountTiles() const { return (offset + pixels + kTileSize - 1) / kTileSize; }
};

struct RmpLevelGeometry {
    /// Empty for a level without pixels or extent, or with numbers too large for the grid.
    static std::optional<RmpLevelGeometry> FromHeader(const RmpLevelHeader& header);

    RmpAxis across;
    RmpAxis down;
    RmpBounds bounds;
};

}  // namespace kest::quadraster
