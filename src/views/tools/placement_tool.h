#pragma once

#include <optional>

#include "views/tools/map_tool.h"

namespace kest {

/// Clicks that put a new symbol, text label, note, waypoint or direction line on the map, and
/// those that set and pick up the compass anchor.
class CPlacementTool final : public CMapTool {
public:
    using CMapTool::CMapTool;

    bool OnLButtonDown(const MapMouse& mouse) override;

private:
    void PlaceSymbol(CGeoPoint point);
    void PlaceText(CGeoPoint point);
    void PlaceNote(CGeoPoint point);
    void UseCompass(const MapMouse& mouse);
    void DrawDirectionLine(const MapMouse& mouse);
    void SetAnchor(std::optional<CGeoPoint> anchor);
};

/// Adds a waypoint as a click does: to the active GPS route, inside the leg under the mouse.
void PlaceWaypoint(CKestView& view, CGeoPoint point);

}  // namespace kest
