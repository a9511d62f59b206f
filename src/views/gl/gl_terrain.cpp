/*
 * Turns a height grid and a square map into a display list, which Draw replays under the current
 * view. Build uploads the map in tiles that the driver can hold, and CompileMesh records one patch
 * of triangle strips for each, together with its texture binding. The list therefore has to be
 * compiled again when the tiles change or when lighting adds or drops the normals.
 */
#include "views/gl/gl_terrain.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "views/gl/gl_normal_grid.h"

namespace kest {
namespace {

/// A dull surface under a low sun from the north-west.
void SwitchOnLight() {
    constexpr GLfloat kSpecular[] = {0, 0, 0, 0.5F};
    constexpr GLfloat kDiffuse[] = {0.4F, 0.4F, 0.4F, 1};
    constexpr GLfloat kAmbient[] = {1, 1, 1, 0.5F};
    constexpr GLfloat kSunDirection[] = {-1, 1, 0, 0};
    constexpr GLfloat kSkyLight[] = {0.6F, 0.6F, 0.6F, 1};
    glEnable(GL_NORMALIZE);
    glMaterialfv(GL_FRONT, GL_SPECULAR, kSpecular);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, kDiffuse);
    glMaterialfv(GL_FRONT, GL_AMBIENT, kAmbient);
    glMaterialf(GL_FRONT, GL_SHININESS, 0);
    // The zero w makes this a direction. OpenGL turns it by the modelview matrix in force, so it
    // is set at each Draw, after the camera's view. With z = 0, level ground gets no diffuse light
    // and keeps 0.6 of the map's brightness.
    glLightfv(GL_LIGHT0, GL_POSITION, kSunDirection);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kSkyLight);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

}  // namespace

CGLTerrain::CGLTerrain(const TerrainGrid& grid) : m_grid(grid), m_displayList(glGenLists(1)) {}

bool CGLTerrain::Build(const TexturePixels& map, int maxTextureSize) {
    const int side = map.size.width();
    // With a limit of 2048, a side of 4096 gives tiles of 1024, 4 to a side.
    const QSize tile =
        side > maxTextureSize ? QSize(maxTextureSize / 2, maxTextureSize / 2) : map.size;
    m_tilesPerSide = side / tile.width();
    m_tiles.clear();
    // Takes off an error left by earlier calls, which the check at the end would blame on this
    // build.
    glGetError();
    for (int row = 0; row < m_tilesPerSide; ++row) {
        for (int column = 0; column < m_tilesPerSide; ++column)
            m_tiles.emplace_back(map, QRect({column * tile.width(), row * tile.height()}, tile));
    }
    CompileMesh();
    return glGetError() == GL_NO_ERROR;
}

void CGLTerrain::SetLighting(bool lit) {
    if (std::exchange(m_lighting, lit) != lit && !m_tiles.empty()) CompileMesh();
}

void CGLTerrain::CompileMesh() {
    std::optional<CGLNormalGrid> normals;
    if (m_lighting) normals.emplace(m_grid, m_stepX, m_stepY);
    const int count = m_tilesPerSide;
    // Neighbouring patches share their border posts. With 512 posts and 4 tiles a span is 128
    // cells, and EmitPatch stops the last patch at post 511.
    const QSize span = count == 1 ? QSize(m_grid.columns - 1, m_grid.rows - 1)
                                  : QSize(m_grid.columns / count, m_grid.rows / count);

    glNewList(m_displayList, GL_COMPILE);
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < count; ++column) {
            // Patches count from the south and tiles from the north: of 4 rows, patch row 0 takes
            // tiles 12 to 15.
            m_tiles[(count - 1 - row) * count + column].Bind();
            EmitPatch({column * span.width(), row * span.height()}, span,
                      normals ? &*normals : nullptr);
        }
    }
    glEndList();
}

void CGLTerrain::EmitPatch(QPoint first, QSize span, const CGLNormalGrid* normals) const {
    const auto emitPost = [&](int column, int row) {
        if (normals) {
            const QVector3D normal = normals->At(column, row);
            glNormal3f(normal.x(), normal.y(), normal.z());
        }
        glTexCoord2d(static_cast<double>(column - first.x()) / span.width(),
                     1 - static_cast<double>(row - first.y()) / span.height());
        glVertex3d(column * double{m_stepX}, row * double{m_stepY}, m_grid.At(column, row));
    };
    const int lastColumn = std::min(first.x() + span.width(), m_grid.columns - 1);
    const int lastRow = std::min(first.y() + span.height(), m_grid.rows - 1);
    for (int row = first.y(); row < lastRow; ++row) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int column = first.x(); column <= lastColumn; ++column) {
            // The upper post first makes the triangles counter-clockwise from above, so that
            // culling drops only their undersides.
            emitPost(column, row + 1);
            emitPost(column, row);
        }
        glEnd();
    }
}

void CGLTerrain::Draw() const {
    if (m_tiles.empty()) return;
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    if (m_lighting) SwitchOnLight();
    glColor3f(1, 1, 1);
    glCallList(m_displayList);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
}

}  // namespace kest
