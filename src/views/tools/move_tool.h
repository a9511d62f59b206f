#pragma once

#include <optional>

#include "views/tools/map_tool.h"

namespace kest {

class CKestObject;

/// The left button on something under the mouse: it drags a symbol, text label, note or waypoint,
/// makes a street's name a label and drags that, selects a note, or activates a GPS route.
class CMoveTool final : public CMapTool {
public:
    using CMapTool::CMapTool;

    bool OnLButtonDown(const MapMouse& mouse) override;
    void OnDragMove(const MapMouse& mouse) override;
    void OnDragRelease(Qt::MouseButton button, const MapMouse& mouse) override;
    /// The object stays where it has got to.
    void OnCaptureLost() override;

private:
    /// Where a drag began that has not moved its object yet.
    struct Start {
        PixelPoint press;
        PixelPoint object;
    };

    bool LabelStreet(const MapMouse& mouse);
    bool PickUp(const MapMouse& mouse);
    void Begin(const QString& what, std::optional<Start> start);
    void MoveTo(CKestObject& object, CGeoPoint point);
    /// The view's hot waypoint or object; null once that is gone.
    CKestObject* GetDragged() const;

    std::optional<Start> m_start;
};

}  // namespace kest
