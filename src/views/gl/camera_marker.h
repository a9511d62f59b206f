#pragma once

#include <memory>

#include "views/tools/map_tool.h"

namespace kest {

class CKestAzimuth;

/// The red arrow on the main map that shows where the 3D camera stands and where it looks.
class CCameraMarker final : public CMapTool {
public:
    explicit CCameraMarker(CKestView& view);
    ~CCameraMarker() override;

    /// The arrow is the shorter the further down the camera looks. With `follow` the map moves
    /// when the camera has left it.
    void ShowCameraMarker(CGeoPoint position, double heading, double tilt, bool follow);
    void Remove();

private:
    void DrawOverlay(QPainter& painter) const override;
    void Invalidate() const;

    std::unique_ptr<CKestAzimuth> m_line;
    CGeoPoint m_position;
    double m_heading = 0;
    int m_length = 0;
};

}  // namespace kest
