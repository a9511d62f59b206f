#pragma once

#include <map>
#include <utility>

#include "handheld/quadraster/rmp_level_geometry.h"
#include "imaging/raster_image.h"
#include "platform/base/types.h"

namespace kest::quadraster {

/// Cuts one level anew into the handheld's tiles, pixel for pixel. Asked row by row, it fetches
/// and decodes each source tile once, and holds only those that are still needed.
class RmpTileRenderer {
public:
    RmpTileRenderer(int level, const RmpLevelGeometry& geometry, RmpGetTileSize getTileSize,
                    RmpGetTileData getTileData)
        : m_level(level),
          m_geometry(geometry),
          m_getTileSize(getTileSize),
          m_getTileData(getTileData) {}

    /// Draws a tile, counted from the level's first. What the level does not cover is black.
    RmpResult RenderTile(int row, int column);
    /// Encodes the tile drawn last.
    RmpResult EncodeJpeg(Bytes& jpeg) const;

private:
    /// An empty image for a tile that does not exist; null for one that is unusable.
    const RasterImage* GetSourceTile(int row, int column);

    int m_level;
    RmpLevelGeometry m_geometry;
    RmpGetTileSize m_getTileSize;
    RmpGetTileData m_getTileData;
    std::map<std::pair<int, int>, RasterImage> m_sourceTiles;  ///< By row and column.
    RasterImage m_tile;
};

}  // namespace kest::quadraster
