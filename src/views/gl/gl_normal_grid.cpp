/*
 * Turns a grid of heights into one smoothed normal for each post. A first pass takes a face normal
 * at each inner post, a second blends it with those of the eight neighbours, and At answers for
 * border posts from the nearest inner one.
 */
#include "views/gl/gl_normal_grid.h"

#include <algorithm>

namespace kest {
namespace {

constexpr float kHeightFactor = 100;
constexpr QVector3D kUp{0, 0, 1};
/// For the post itself, an edge neighbour and a diagonal one.
constexpr float kWeights[] = {1, 0.707F, 0.3F};

}  // namespace

CGLNormalGrid::CGLNormalGrid(const TerrainGrid& grid, float stepX, float stepY)
    : m_columns(grid.columns), m_rows(grid.rows), m_normals(grid.meters.size(), kUp) {
    const auto forEachInnerPost = [this](auto&& visit) {
        for (int row = 1; row < m_rows - 1; ++row) {
            for (int column = 1; column < m_columns - 1; ++column)
                visit(column, row, row * m_columns + column);
        }
    };

    std::vector<QVector3D> faces = m_normals;
    forEachInnerPost([&](int column, int row, int index) {
        const auto riseTo = [&](int c) {
            return static_cast<float>(grid.At(c, row - 1) - grid.At(column, row)) * kHeightFactor;
        };
        // The face spans the post, its southern and its south-eastern neighbour. In this order the
        // cross product has z = stepX * stepY, so with positive steps each normal points up.
        faces[index] =
            QVector3D::normal({0, -stepY, riseTo(column)}, {stepX, -stepY, riseTo(column + 1)});
    });
    // Reads faces and writes m_normals, so that no post blends in a neighbour already smoothed.
    forEachInnerPost([&](int, int, int index) {
        QVector3D sum;
        for (const int dy : {-1, 0, 1}) {
            for (const int dx : {-1, 0, 1})
                sum += faces[index + dy * m_columns + dx] * kWeights[std::abs(dx) + std::abs(dy)];
        }
        m_normals[index] = sum.normalized();
    });
}

QVector3D CGLNormalGrid::At(int column, int row) const {
    // With 5 posts, 0 gives 1 and 4 gives 3.
    const auto inner = [](int post, int count) { return std::max(1, std::min(post, count - 2)); };
    return m_normals[inner(row, m_rows) * m_columns + inner(column, m_columns)];
}

}  // namespace kest
