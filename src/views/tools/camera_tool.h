#pragma once

#include "views/tools/map_tool.h"

namespace kest {

class C3dCamera;

/// While the 3D view is open, the centering tool steers its camera: a left click moves the target,
/// and the right button turns the camera towards the mouse.
class CCameraTool final : public CMapTool {
public:
    using CMapTool::CMapTool;

    void AfterLButtonDown(const MapMouse& mouse) override;
    bool OnRButtonDown(const MapMouse& mouse) override;
    void OnDragMove(const MapMouse& mouse) override;
    void OnDragRelease(Qt::MouseButton button, const MapMouse& mouse) override;

private:
    /// Null unless the camera is to be steered.
    C3dCamera* GetCamera() const;
};

}  // namespace kest
