/*
 * Ties the context, renderer, scene and terrain together and guards their order of use: no terrain
 * without a renderer, no texture without a terrain. It makes the context current before OpenGL
 * objects are made or freed. The scene and the terrain come and go together, so Render checks only
 * the scene.
 */
#include "views/gl/gl_view.h"

#include <utility>

#include "nui/n_image.h"
#include "platform/base/folders.h"
#include "views/gl/gl_renderer.h"
#include "views/gl/gl_terrain.h"

namespace kest {
namespace {

constexpr int kErrorNoPixels = 1;
constexpr int kErrorRefused = 2;

}  // namespace

CGLView::CGLView(std::function<void()> disable3D) : m_context(std::move(disable3D)) {}

// The members' own destructors would not make the context current.
CGLView::~CGLView() { StopScene(); }

bool CGLView::StartScene(double xScale) {
    StopScene();
    if (!m_context.MakeCurrent()) return false;
    m_renderer = std::make_unique<CGLRenderer>(DataFolder(), xScale);
    return true;
}

void CGLView::StopScene() {
    m_context.MakeCurrent();
    m_terrain.reset();
    m_scene.reset();
    m_renderer.reset();
}

bool CGLView::SetTerrain(TerrainGrid grid, int textureSize, double exaggeration) {
    if (!m_renderer || !grid.IsValid() || textureSize < 1 || !m_context.MakeCurrent()) return false;
    // The old terrain refers to the grid of the scene replaced next, so it goes first.
    m_terrain.reset();
    m_scene = std::make_unique<CGLScene>(std::move(grid), textureSize, exaggeration);
    m_terrain = std::make_unique<CGLTerrain>(m_scene->GetGrid());
    return true;
}

int CGLView::SetTexture(NImage& image) {
    int format = 0;
    const uint8_t* bytes = m_terrain && image.IsValid() ? image.GetRGBBuffer(format) : nullptr;
    // A context that cannot be made current also counts as no pixels.
    if (!bytes || !m_context.MakeCurrent()) return kErrorNoPixels;
    const TexturePixels map{bytes, {image.GetWidth(), image.GetHeight()}, GLenum(format)};
    m_scene->GetCamera().Reset();
    return m_terrain->Build(map, m_context.GetMaxTextureSize()) ? 0 : kErrorRefused;
}

void CGLView::SetLighting(bool lit) {
    if (m_terrain && m_context.MakeCurrent()) m_terrain->SetLighting(lit);
}

QImage CGLView::Render(QSize size, double pixelRatio) {
    if (!m_scene) return {};
    return m_context.DrawFrame(
        size, [&] { m_renderer->Draw(m_scene->GetCamera(), *m_terrain, size, pixelRatio); });
}

}  // namespace kest
