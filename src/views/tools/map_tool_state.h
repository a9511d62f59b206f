#pragma once

#include <QString>
#include <optional>

#include "geo/geo_point.h"
#include "geo/pixel.h"

namespace kest {

class CKestGpsLeg;
class CKestGpsRoute;
class CKestObject;
class CKestRoute;
class CKestWaypoint;

/// What the tools of the main map share, held by the view as its m_toolState. The view clears
/// each pointer when its object is deleted.
struct MapToolState {
    /// Forgets what is under the mouse, and the label shown for it.
    void ClearHot() {
        m_pHotObject = nullptr;
        m_pHotWaypoint = nullptr;
        m_pHotLeg = nullptr;
        m_pHotRoute = nullptr;
        m_strHotText.clear();
        m_ptHotLabel.reset();
    }

    /// The note, symbol, text label, direction line or freehand route under the mouse.
    CKestObject* m_pHotObject = nullptr;
    /// With the waypoint tool: a waypoint, a leg of the active GPS route, or another GPS route.
    CKestWaypoint* m_pHotWaypoint = nullptr;
    const CKestGpsLeg* m_pHotLeg = nullptr;
    CKestGpsRoute* m_pHotRoute = nullptr;
    /// The street under the mouse.
    QString m_strHotText;
    /// Where the label of a line or a street shows.
    std::optional<PixelPoint> m_ptHotLabel;

    /// Where a context menu was opened. While it is set, a left press only clears it.
    std::optional<PixelPoint> m_ptClickPoint;
    /// The compass anchor, or the start of a straight piece of a route.
    std::optional<CGeoPoint> m_ptAnchor;
    CKestRoute* m_pDrawRoute = nullptr;
    /// The route chosen for a 3D fly-over.
    CKestRoute* m_pFlyRoute = nullptr;
};

}  // namespace kest
