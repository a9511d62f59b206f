#pragma once

#include <vector>

#include "views/gl/gl_texture.h"
#include "views/gl/terrain_grid.h"

namespace kest {

class CGLNormalGrid;

/// The textured mesh, compiled into a display list. Its context must be current for everything.
class CGLTerrain {
public:
    /// `grid` must be valid and outlive the terrain.
    explicit CGLTerrain(const TerrainGrid& grid);
    ~CGLTerrain() { glDeleteLists(m_displayList, 1); }
    CGLTerrain(const CGLTerrain&) = delete;
    CGLTerrain& operator=(const CGLTerrain&) = delete;

    /// Uploads the square map, in tiles when it is larger than `maxTextureSize`, and compiles the
    /// mesh. False when the driver has no room for it.
    bool Build(const TexturePixels& map, int maxTextureSize);
    void SetLighting(bool lit);
    /// Nothing before Build.
    void Draw() const;

private:
    void CompileMesh();
    /// The cells from post `first` on, with one texture stretched over `span` cells.
    void EmitPatch(QPoint first, QSize span, const CGLNormalGrid* normals) const;

    const TerrainGrid& m_grid;
    /// The mesh thus ends one step short of the northern and eastern edges.
    const float m_stepX = static_cast<float>(FloorDiv(m_grid.area.Width(), m_grid.columns));
    const float m_stepY = static_cast<float>(FloorDiv(m_grid.area.Height(), m_grid.rows));
    bool m_lighting = false;
    int m_tilesPerSide = 0;
    std::vector<CGLTexture> m_tiles;  ///< Row by row from the north-west.
    const GLuint m_displayList;
};

}  // namespace kest
