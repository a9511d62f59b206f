#include "handheld/quadraster/rmp_level_geometry.h"

#include <algorithm>
#include <cmath>

namespace kest::quadraster {
namespace {

/// Pixel and tile numbers stay below this, so that their sums fit 32 bits.
constexpr double kLargest = 1 << 29;

/// `start` is the level's first edge in degrees from the grid's origin.
std::optional<RmpAxis> PlaceAxis(double start, double extent, int tiles, int tileSize) {
    if (tiles < 1 || tileSize < 1 || 1.0 * tiles * tileSize > kLargest || !std::isnormal(extent))
        return std::nullopt;
    RmpAxis axis{std::abs(extent) / (tiles * tileSize), tileSize, tiles * tileSize};
    // Rounding comes first, so a corner a hair short of a grid line starts the tile beyond it.
    const double pixel = std::floor(start / axis.degreesPerPixel + 0.5);
    const double tile = std::floor(pixel / kTileSize);
    if (!(std::abs(tile) < kLargest)) return std::nullopt;
    axis.firstTile = static_cast<int>(tile);
    axis.offset = static_cast<int>(pixel - tile * kTileSize);
    return axis;
}

}  // namespace

void RmpBounds::Include(const RmpBounds& other) {
    *this = {std::min(west, other.west), std::min(top, other.top), std::max(east, other.east),
             std::max(bottom, other.bottom)};
}

std::optional<RmpLevelGeometry> RmpLevelGeometry::FromHeader(const RmpLevelHeader& header) {
    const auto across =
        PlaceAxis(header.west + 180, header.east - header.west, header.columns, header.tileWidth);
    const auto down =
        PlaceAxis(90 - header.north, header.north - header.south, header.rows, header.tileHeight);
    if (!across || !down) return std::nullopt;
    return RmpLevelGeometry{
        *across, *down, {header.west, -header.north, header.east, -header.south}};
}

}  // namespace kest::quadraster
