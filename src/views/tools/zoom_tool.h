#pragma once

#include "views/tools/map_tool.h"

namespace kest {

/// Clicks that centre the map, on the same level or the next.
class CZoomTool final : public CMapTool {
public:
    using CMapTool::CMapTool;

    static MapHint GetHint(const CKestView& view, const MapMouse& mouse);

    bool OnLButtonDown(const MapMouse& mouse) override;

private:
    void CenterAt(CGeoPoint point, int level);
    void OfferMoreMaps();
};

}  // namespace kest
