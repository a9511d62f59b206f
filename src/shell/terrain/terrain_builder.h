#pragma once

#include <optional>

#include "geo/geo_rect.h"
#include "views/gl/terrain_grid.h"

namespace kest {

class CKest3dView;
class CKestApp;
class CKestView;

/// Makes the 3D view's ground, texture and fly-over path from the main map. From Build3DTexture to
/// Release3DTexture the application has a 3D area, and the map shows nothing else.
class CTerrainBuilder {
public:
    CTerrainBuilder(CKestApp& app, CKestView& map, CKest3dView& view3D)
        : m_app(app), m_map(map), m_view3D(view3D) {}

    /// Of the middle of the map, or around its fly-over route. The 3D view's scene must have been
    /// started. A failure is reported, and leaves no 3D area.
    bool Build3DTexture();
    /// Draws the objects and the grid over the map and hands the result to the 3D view. Objects
    /// are magnified as on the map, unless `fitArea` is set. A failure is reported.
    bool RenderTextureImage(bool fitArea);
    /// Gives the 3D view the map's fly-over route, or none, and returns the number of its points.
    int BuildFlyPath();
    /// The map returns to the centre of the area, at the level that it had.
    void Release3DTexture();

private:
    /// Empty when the fly-over route is too large.
    std::optional<CGeoRect> ChooseArea() const;
    bool BuildScene(const CGeoRect& area);
    TerrainGrid SampleElevations() const;

    CKestApp& m_app;
    CKestView& m_map;
    CKest3dView& m_view3D;
    int m_side = 0;  ///< Of the texture, in pixels.
    int m_level = 0;
    double m_magnification = 1;
};

}  // namespace kest
