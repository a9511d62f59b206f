#pragma once

#include <algorithm>
#include <set>

#include "views/gl/gl_camera.h"

namespace kest {

/// The ground, the camera above it, and how the arrow keys move that. It needs no OpenGL.
class CGLScene {
public:
    /// `grid` must be valid, and `textureSize` positive.
    CGLScene(TerrainGrid grid, int textureSize, double exaggeration);
    CGLScene(const CGLScene&) = delete;
    CGLScene& operator=(const CGLScene&) = delete;

    const TerrainGrid& GetGrid() const { return m_grid; }
    CGLCamera& GetCamera() { return m_camera; }

    /// In percent; held to 1 to 100.
    void SetSpeed(double speed) { m_speed = std::clamp(speed, 1.0, 100.0); }
    /// Keys are Qt's. All but the arrows are ignored.
    void OnKeyDown(int key);
    void OnKeyUp(int key);
    /// For when the releases will go elsewhere.
    void ReleaseKeys();
    /// One step of the animation. False when nothing moves.
    bool Tick();

private:
    /// A step that grows while its key is held.
    struct Motion {
        double TakeStep();

        double step = 0;
        int ticks = 0;  ///< 0 at rest.
    };

    const TerrainGrid m_grid;
    const int m_textureSize;
    CGLCamera m_camera;
    double m_speed = 25;
    std::set<int> m_heldKeys;
    Motion m_move;
    Motion m_turn;
};

}  // namespace kest
