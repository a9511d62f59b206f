#pragma once

#include "views/gl/terrain_grid.h"

namespace kest {

/// An eye at a fixed height above the ground.
///
/// The scene's x and y are the units of CGeoPoint, but east and north of the terrain's south-west
/// corner: whole longitudes are too large for the single precision that OpenGL works in.
class CGLCamera {
public:
    /// `grid` must be valid and outlive the camera, which starts above its centre.
    CGLCamera(const TerrainGrid& grid, double exaggeration);

    void Reset();
    /// Even outside the terrain.
    void SetPosition(double latitude, double longitude);
    CGeoPoint GetPosition() const;
    /// Along the heading, and no nearer to an edge than 10000 units.
    void MoveForward(double units);

    void SetTextureSize(int pixels);
    /// Also moves the clipping planes to suit that height.
    void SetHeightAboveGround(double meters);
    double GetHeightAboveGround() const { return m_heightAboveGround; }
    int GetGroundElevation() const;
    double GetNear() const { return m_zNear; }
    double GetFar() const { return m_zFar; }

    /// Loads both of OpenGL's matrices. `xScale` makes a unit eastward as long as it really is.
    void SetUpView(double aspect, double xScale) const;

    double heading = 0;  ///< Degrees clockwise from north; not wrapped.
    double pitch = 0;    ///< Degrees above the horizon.

private:
    const TerrainGrid& m_grid;
    const double m_width;
    const double m_height;
    const double m_verticalScale;  ///< Units for a metre of elevation.
    double m_x = 0;
    double m_y = 0;
    double m_heightAboveGround = 40;
    double m_metersPerTexel = 10;
    double m_zNear = 400;
    double m_zFar = 1750000;
};

}  // namespace kest
