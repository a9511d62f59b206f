#pragma once

#include "views/tools/map_tool.h"

namespace kest {

class CKestRoute;

/// Draws freehand routes. One click starts or continues a route, which then follows the mouse with
/// no button held, until the next click. Shift makes a straight piece; the right button erases.
class CRouteTool final : public CMapTool {
public:
    using CMapTool::CMapTool;

    bool OnLButtonDown(const MapMouse& mouse) override;
    bool OnLButtonDblClk(const MapMouse& mouse) override { return OnLButtonDown(mouse); }

    void OnDragMove(const MapMouse& mouse) override;
    void OnDragPress(Qt::MouseButton button, const MapMouse& mouse) override;
    void OnDragRelease(Qt::MouseButton button, const MapMouse& mouse) override;
    void OnDragKey(int key, bool down, const MapMouse& mouse) override;
    /// What has been drawn stays.
    void OnCaptureLost() override;

private:
    void Begin(CKestRoute& route, const QString& status);
    void Finish(const MapMouse& mouse);
    CKestRoute* TakeRoute();
    void Measure(CKestRoute& route);

    void Extend(CGeoPoint point);
    void Erase(const MapMouse& mouse);
    void ScrollAlong(const MapMouse& mouse);
    void SetMode(MapCursor mode);
    void ShowChange(PixelPoint oldEnd);
    void PutPointerOnEnd();
    bool IsStraight() const;
    PixelPoint GetEnd() const;
    int GetSpacing() const;

    /// The route that the tools share as the one being drawn, which is cleared before the capture
    /// is lost.
    CKestRoute* m_route = nullptr;
    /// From the release of the first click on.
    bool m_drawing = false;
};

}  // namespace kest
