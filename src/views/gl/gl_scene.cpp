/*
 * Moves the camera with the arrow keys, one step at each Tick. A key press fills one of two
 * motions, forward or turning, with a first step; Tick applies that step and lets it grow, and the
 * release empties the motion.
 */
#include "views/gl/gl_scene.h"

#include <utility>

#include <qnamespace.h>

namespace kest {
namespace {

constexpr int kTicksToFullSpeed = 20;
constexpr double kAcceleration = 1.1;
// The first steps at a speed of 100.
constexpr double kUnitsPerTexelMeter = 50;
constexpr double kTurnDegrees = 2;

}  // namespace

double CGLScene::Motion::TakeStep() {
    const double taken = step;
    if (ticks < kTicksToFullSpeed) {
        // A press sets ticks to 1, so the step grows 19 times, to about 6.1 times the first.
        step *= kAcceleration;
        ++ticks;
    }
    return taken;
}

CGLScene::CGLScene(TerrainGrid grid, int textureSize, double exaggeration)
    : m_grid(std::move(grid)), m_textureSize(textureSize), m_camera(m_grid, exaggeration) {
    m_camera.SetTextureSize(textureSize);
}

void CGLScene::OnKeyDown(int key) {
    // A repeated press would start the acceleration afresh.
    if (!m_heldKeys.insert(key).second) return;
    const double share = m_speed / 100;
    // A grid 40000 m high under 2000 texels gives 1000 units at full speed, and 250 at the initial
    // 25.
    const double move = m_grid.heightMeters * kUnitsPerTexelMeter / m_textureSize * share;
    if (key == Qt::Key_Up) m_move = {move, 1};
    if (key == Qt::Key_Down) m_move = {-move, 1};
    if (key == Qt::Key_Left) m_turn = {-kTurnDegrees * share, 1};
    if (key == Qt::Key_Right) m_turn = {kTurnDegrees * share, 1};
}

void CGLScene::OnKeyUp(int key) {
    m_heldKeys.erase(key);
    if (key == Qt::Key_Up || key == Qt::Key_Down) m_move = {};
    if (key == Qt::Key_Left || key == Qt::Key_Right) m_turn = {};
}

void CGLScene::ReleaseKeys() {
    m_heldKeys.clear();
    m_move = m_turn = {};
}

bool CGLScene::Tick() {
    if (m_move.ticks > 0) m_camera.MoveForward(m_move.TakeStep());
    if (m_turn.ticks > 0) m_camera.heading += m_turn.TakeStep();
    return m_move.ticks > 0 || m_turn.ticks > 0;
}

}  // namespace kest
