/*
 * Keeps elevation tiles in memory and finds them by geographic point. Load turns the points that
 * no tile covers into grid cells of the quad, reads those cells in parallel, and then answers all
 * points from the whole collection. The plain pointers it returns last until KeepOnly drops their
 * tile, unless Share has made the caller an owner too.
 */
#include "views/canvas/elevation_cache.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "mapdata/elevation_tile.h"
#include "mapdata/quad_reader.h"
#include "views/canvas/parallel_for.h"

namespace kest {
namespace {

/// Column and row.
using Cell = std::pair<int, int>;

// Multiplies before dividing to keep the precision: 600 units into an area 1000 wide with 4
// columns, 2400 / 1000 gives column 2.
Cell CellAt(CGeoPoint point, const CGeoRect& area, const QuadLayer& grid) {
    return {FloorDiv(point.DeltaX(area.TopLeft()) * grid.columns, area.Width()),
            FloorDiv(point.DeltaY(area.TopLeft()) * grid.rows, area.Height())};
}

// Each corner is computed from its own index, so neighbours share their edges without a gap. With
// a width of 1000 and 3 columns, the edges lie at 0, 333, 667 and 1000.
CGeoRect CellBounds(Cell cell, const CGeoRect& area, const QuadLayer& grid) {
    const auto corner = [&](int64_t column, int64_t row) {
        return CGeoPoint(
            area.left + RoundToLong(static_cast<double>(area.Width() * column) / grid.columns),
            area.top + RoundToLong(static_cast<double>(area.Height() * row) / grid.rows));
    };
    return {corner(cell.first, cell.second), corner(cell.first + 1, cell.second + 1)};
}

}  // namespace

CElevationCache::CElevationCache() = default;
CElevationCache::~CElevationCache() = default;

std::vector<const CElevationTile*> CElevationCache::Load(std::span<const CGeoPoint> points,
                                                         const CQuadReader& quad,
                                                         const CGeoRect& quadArea, bool withRelief,
                                                         bool allowUnequalGrids) {
    const QuadLayer& grid = quad.GetElevationLayer();
    const bool equalGrids = grid.SameGrid(quad.GetReliefLayer());
    const bool usable = grid.CountCells() > 0 && (equalGrids || allowUnequalGrids);

    std::vector<Cell> missing;
    for (const CGeoPoint point : points) {
        if (!usable || !quadArea.ContainsPoint(point) || GetElevationTile(point)) continue;
        const Cell cell = CellAt(point, quadArea, grid);
        // Several points often fall into one cell, which is to be read only once.
        if (std::ranges::find(missing, cell) == missing.end()) missing.push_back(cell);
    }

    std::vector<std::unique_ptr<CElevationTile>> loaded(missing.size());
    ParallelFor(missing.size(), [&](size_t i) {
        auto tile = std::make_unique<CElevationTile>();
        tile->bounds = CellBounds(missing[i], quadArea, grid);
        if (tile->Load(quad, missing[i].first, missing[i].second, withRelief && equalGrids))
            loaded[i] = std::move(tile);
    });
    for (auto& tile : loaded) {
        // m_tiles changes only here, after the parallel part. A cell that failed leaves no trace
        // and is tried again by the next Load.
        if (tile) m_tiles.push_front(std::move(tile));
    }

    std::vector<const CElevationTile*> tiles;
    for (const CGeoPoint point : points) tiles.push_back(GetElevationTile(point));
    return tiles;
}

const CElevationTile* CElevationCache::GetElevationTile(CGeoPoint point) const {
    for (const auto& tile : m_tiles) {
        if (tile->bounds.ContainsPoint(point)) return tile.get();
    }
    return nullptr;
}

std::shared_ptr<const CElevationTile> CElevationCache::Share(const CElevationTile* tile) const {
    // No null is ever stored, so a null `tile` finds nothing and gives null.
    const auto held = std::ranges::find(m_tiles, tile, &std::shared_ptr<const CElevationTile>::get);
    return held != m_tiles.end() ? *held : nullptr;
}

void CElevationCache::KeepOnly(const CGeoRect& area) {
    std::erase_if(m_tiles, [&](const auto& tile) { return !tile->bounds.Intersects(area); });
}

}  // namespace kest
