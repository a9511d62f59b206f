/*
 * Keeps an eye over the terrain and loads it into OpenGL's fixed-function matrices. Position is
 * held as units east and north of the south-west corner, and the ground below it is interpolated
 * from the elevation grid whenever it is asked for. The texture size sets the metres per texel,
 * which SetHeightAboveGround uses for the clipping planes, so a new texture size affects them only
 * at the next call of that method.
 */
#include "views/gl/gl_camera.h"

#include <qopengl.h>

#include <array>

namespace kest {
namespace {

constexpr double kEdgeMargin = 10000;
constexpr double kFieldOfView = 60;
constexpr double kEyeOffset = 2;

using Vector = std::array<double, 3>;

Vector Normalized(const Vector& v) {
    const double length = std::hypot(v[0], v[1], v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

Vector Cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The two vectors must not be parallel, or their cross product has no length to divide by.
void LoadViewDirection(const Vector& direction, const Vector& roughlyUp) {
    const Vector ahead = Normalized(direction);
    const Vector right = Normalized(Cross(ahead, roughlyUp));
    const Vector up = Cross(right, ahead);
    // OpenGL reads the matrix column by column, so right, up and the reversed view direction
    // become its rows. It is reversed because the eye looks along negative z.
    const double columns[4][4] = {{right[0], up[0], -ahead[0], 0},
                                  {right[1], up[1], -ahead[1], 0},
                                  {right[2], up[2], -ahead[2], 0},
                                  {0, 0, 0, 1}};
    glLoadMatrixd(columns[0]);
}

double KeepInside(double position, double extent) {
    // On terrain narrower than twice the margin both limits meet in the middle; otherwise the
    // lower limit would exceed the upper one, which clamp does not allow.
    const double margin = std::min(kEdgeMargin, extent / 2);
    return std::clamp(position, margin, extent - margin);
}

/// The cell that holds a position along one axis, and how far into it that lies.
std::pair<int, double> FindCell(double position, double extent, int posts) {
    const double exact = (posts - 1) * std::min(std::abs(position / extent), 1.0);
    // The far edge counts as the end of the last cell: with 5 posts exact is 4 there, giving cell
    // 3 and a rest of 1. The post after the cell thus exists, provided there are at least two.
    const int cell = std::min(FloorToInt(exact), posts - 2);
    return {cell, exact - cell};
}

}  // namespace

CGLCamera::CGLCamera(const TerrainGrid& grid, double exaggeration)
    : m_grid(grid),
      m_width(grid.area.Width()),
      m_height(grid.area.Height()),
      m_verticalScale(m_height / grid.heightMeters * exaggeration) {
    Reset();
}

void CGLCamera::Reset() {
    m_x = m_width / 2;
    m_y = m_height / 2;
}

void CGLCamera::SetPosition(double latitude, double longitude) {
    m_x = (longitude - m_grid.area.GetWest()) * kUnitsPerDegree;
    m_y = (latitude - m_grid.area.GetSouth()) * kUnitsPerDegree;
}

CGeoPoint CGLCamera::GetPosition() const {
    // The area's vertical coordinate grows southward, while m_y grows northward from the bottom.
    return {SaturateTo<int64_t>(m_grid.area.left + m_x),
            SaturateTo<int64_t>(m_grid.area.bottom - m_y)};
}

void CGLCamera::MoveForward(double units) {
    // Each axis is limited by itself, so a camera that meets an edge slides along it.
    m_x = KeepInside(m_x + std::sin(heading * kRadiansPerDegree) * units, m_width);
    m_y = KeepInside(m_y + std::cos(heading * kRadiansPerDegree) * units, m_height);
}

void CGLCamera::SetTextureSize(int pixels) {
    m_metersPerTexel = static_cast<double>(m_grid.heightMeters) / std::max(pixels, 1);
}

void CGLCamera::SetHeightAboveGround(double meters) {
    m_heightAboveGround = meters;
    const double texels = meters / m_metersPerTexel;
    const double reach = std::clamp(texels / 100, 1.0, 4.0);
    // At 10 metres per texel, a height of 40 metres is 4 texels and near is 160; at 2000 metres it
    // is 200 texels, reach is 2 and near is 640. Near and far share reach, so their ratio stays
    // the same from 10 texels upward.
    m_zNear = m_metersPerTexel * reach * (texels < 10 ? 16 : 32);
    m_zFar = reach * std::hypot(m_width, m_height);
}

int CGLCamera::GetGroundElevation() const {
    const auto [column, u] = FindCell(m_x, m_width, m_grid.columns);
    const auto [row, v] = FindCell(m_y, m_height, m_grid.rows);
    const auto along = [&](int r) {
        // Blends west to east within one row of posts; the return then blends the two rows from
        // south to north.
        return std::lerp(m_grid.At(column, r), m_grid.At(column + 1, r), u);
    };
    return static_cast<int>(std::lerp(along(row), along(row + 1), v));
}

void CGLCamera::SetUpView(double aspect, double xScale) const {
    const double top = m_zNear * std::tan(kFieldOfView / 2 * kRadiansPerDegree);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-top * aspect, top * aspect, -top, top, m_zNear, m_zFar);

    const double east = std::sin(heading * kRadiansPerDegree);
    const double north = std::cos(heading * kRadiansPerDegree);
    const double rise = std::sin(pitch * kRadiansPerDegree);
    const double run = std::cos(pitch * kRadiansPerDegree);
    const double eyeZ = (GetGroundElevation() + m_heightAboveGround) * m_verticalScale;
    glMatrixMode(GL_MODELVIEW);
    // The up vector tilts with the pitch, so it stays usable even when looking straight up or
    // down.
    LoadViewDirection({xScale * run * east, run * north, rise}, {-rise * east, -rise * north, run});
    // OpenGL applies the last call first: a vertex is scaled, then moved, then turned. The offsets
    // must therefore be in scaled units, which is why xScale is applied here and eyeZ already
    // contains the vertical scale.
    glTranslated(-xScale * m_x, -m_y, -(eyeZ + kEyeOffset));
    glScaled(xScale, 1, m_verticalScale);
}

}  // namespace kest
