#pragma once

#include "mapdata/elevation_tile.h"

namespace kest {

/// The elevations of an area as one grid, gathered from tiles as they are met. Its posts lie on
/// the lattice of the first tile; those that no tile covers stand at sea level.
class ElevationGrid {
public:
    explicit ElevationGrid(const CGeoRect& area) : m_area(area) {}

    void Add(const CElevationTile& tile);

    /// True until a tile was added, and when there is no memory for the grid.
    bool IsEmpty() const { return lowBytes.IsEmpty(); }

    RasterImage highBytes;
    RasterImage lowBytes;

private:
    /// Evenly spaced posts in one direction.
    struct Lattice {
        double origin = 0;
        double spacing = 1;

        int Nearest(double units) const { return RoundToInt((units - origin) / spacing); }
        double At(int post) const { return origin + post * spacing; }
    };
    static Lattice Columns(const CElevationTile& tile);
    static Lattice Rows(const CElevationTile& tile);

    void Allocate(const CElevationTile& first);

    CGeoRect m_area;
    Lattice m_columns;
    Lattice m_rows;
};

}  // namespace kest
