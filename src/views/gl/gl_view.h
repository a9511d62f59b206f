#pragma once

#include <functional>
#include <memory>

#include "views/gl/gl_context.h"
#include "views/gl/gl_scene.h"

namespace kest {

class CGLRenderer;
class CGLTerrain;
class NImage;

/// The 3D engine. It is no widget: it draws its frames off screen.
///
/// Once the context is created, each showing takes StartScene, SetTerrain and SetTexture in this
/// order. A step that is taken too early fails.
class CGLView {
public:
    /// See CGLContext.
    explicit CGLView(std::function<void()> disable3D);
    ~CGLView();

    CGLContext& GetContext() { return m_context; }

    /// Drops the present scene. `xScale` is the length of a unit of longitude, in units of
    /// latitude.
    bool StartScene(double xScale);
    void StopScene();
    bool SetTerrain(TerrainGrid grid, int textureSize, double exaggeration);
    /// Takes a copy of the square map, and puts the camera back to the centre. 0, or an error
    /// number: 1 without terrain or pixels, 2 when the driver refuses them.
    int SetTexture(NImage& image);
    void SetLighting(bool lit);

    /// Null until the terrain is set.
    CGLScene* GetScene() const { return m_scene.get(); }

    /// A frame of `size` pixels of the device, good until the next; null without terrain.
    QImage Render(QSize size, double pixelRatio = 1);

private:
    CGLContext m_context;
    std::unique_ptr<CGLRenderer> m_renderer;
    std::unique_ptr<CGLScene> m_scene;
    std::unique_ptr<CGLTerrain> m_terrain;
};

}  // namespace kest
