/*
 * Gathers elevation tiles into one grid over a fixed area, stored as two 8-bit images for the high
 * and low bytes. The first usable tile sets the spacing and allocates the grid; each tile then
 * fills the posts it covers, later ones overwriting earlier ones.
 */
#include "views/compile/elevation_grid.h"

#include <algorithm>

namespace kest {

void ElevationGrid::Add(const CElevationTile& tile) {
    if (!tile.HasElevations() || tile.bounds.IsEmpty()) return;
    if (IsEmpty()) Allocate(tile);
    // Still empty means that the allocation failed; the next tile tries again.
    if (IsEmpty()) return;

    const ImageArea posts = highBytes.Bounds().Intersected(
        {m_columns.Nearest(tile.bounds.left), m_rows.Nearest(tile.bounds.top),
         m_columns.Nearest(tile.bounds.right) + 1, m_rows.Nearest(tile.bounds.bottom) + 1});
    const Lattice columns = Columns(tile);
    const Lattice rows = Rows(tile);
    for (int y = posts.top; y < posts.bottom; ++y) {
        // The nearest row of the tile serves, clamped because rounding at the border can point
        // just outside it.
        const int row = std::clamp(rows.Nearest(m_rows.At(y)), 0, tile.height - 1);
        for (int x = posts.left; x < posts.right; ++x) {
            const int post =
                tile.GetPost(std::clamp(columns.Nearest(m_columns.At(x)), 0, tile.width - 1), row);
            // A post of 0x1234 is stored as 0x12 here and 0x34 below.
            highBytes.Row(y)[x] = post >> 8;
            lowBytes.Row(y)[x] = post & 0xFF;
        }
    }
}

ElevationGrid::Lattice ElevationGrid::Columns(const CElevationTile& tile) {
    // The outer posts lie on the tile's bounds, so n posts make n - 1 gaps.
    return {double{1} * tile.bounds.left, tile.bounds.Width() / (tile.width - 1.0)};
}

ElevationGrid::Lattice ElevationGrid::Rows(const CElevationTile& tile) {
    return {double{1} * tile.bounds.top, tile.bounds.Height() / (tile.height - 1.0)};
}

void ElevationGrid::Allocate(const CElevationTile& first) {
    m_columns = Columns(first);
    m_rows = Rows(first);
    // Moves the origin to the lattice post nearest the area's edge. With posts at multiples of 10
    // and an area from 23 to 58, the origin becomes 20 and the width 5, for posts 20 to 60.
    m_columns.origin = m_columns.At(m_columns.Nearest(m_area.left));
    m_rows.origin = m_rows.At(m_rows.Nearest(m_area.top));
    const int width = m_columns.Nearest(m_area.right) + 1;
    const int height = m_rows.Nearest(m_area.bottom) + 1;
    if (Failed(highBytes.Allocate(width, height, 8)) || Failed(lowBytes.Allocate(width, height, 8)))
        return;
    highBytes.Fill(CElevationTile::kZeroMeters >> 8);
}

}  // namespace kest
