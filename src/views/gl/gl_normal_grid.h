#pragma once

#include <QVector3D>
#include <vector>

#include "views/gl/terrain_grid.h"

namespace kest {

/// Smoothed normals for the posts of a terrain.
class CGLNormalGrid {
public:
    /// The steps are the distances between posts, in the scene's units.
    CGLNormalGrid(const TerrainGrid& grid, float stepX, float stepY);

    /// Of length 1. `row` counts from the south. A post on the border has that of its inner
    /// neighbour.
    QVector3D At(int column, int row) const;

private:
    int m_columns;
    int m_rows;
    std::vector<QVector3D> m_normals;
};

}  // namespace kest
