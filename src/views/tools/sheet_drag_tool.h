#pragma once

#include <optional>

#include "geo/geo_rect.h"
#include "views/tools/map_tool.h"

namespace kest {

/// Resizes the print/export area by its edges and corners, and moves it by its diagonals.
class CSheetDragTool final : public CMapTool {
public:
    using CMapTool::CMapTool;

    /// Nothing unless the mouse is on a part of the area that can be dragged.
    static std::optional<MapHint> GetHint(const CKestView& view, const MapMouse& mouse);

    bool OnLButtonDown(const MapMouse& mouse) override;
    void OnDragMove(const MapMouse& mouse) override;
    void OnDragRelease(Qt::MouseButton button, const MapMouse& mouse) override;

private:
    /// Which edge follows the mouse along one axis: the west or north one, or the east or south.
    enum class Edge { kNone, kLow, kHigh };

    struct Grip {
        MapCursor cursor = MapCursor::kSizeAll;
        Edge across = Edge::kNone;
        Edge down = Edge::kNone;

        bool Moves() const { return across == Edge::kNone && down == Edge::kNone; }
    };

    static std::optional<Grip> FindGrip(const CKestView& view, PixelPoint point);
    static void DragEdge(Edge& edge, int32_t& low, int32_t& high, int32_t to);
    CGeoRect Dragged(CGeoRect area, const MapMouse& mouse);
    void ScrollAlong(const CGeoRect& area, const MapMouse& mouse);

    Grip m_grip;
    /// From the mouse to the area's north-west corner.
    PixelPoint m_grabOffset;
};

}  // namespace kest
