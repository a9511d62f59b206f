/*
 * Turns mouse moves under capture into points added to, or taken from, the end of one route.
 * OnLButtonDown hands a route to Begin, which takes the capture; the drag handlers then edit it
 * through Extend and Erase until Finish or OnCaptureLost collects it through TakeRoute. The mode
 * lives outside the tool's own fields: a set shared anchor means a straight piece, and the
 * kRouteErase cursor means erasing, so SetMode changes anchor and cursor together.
 */
#include "views/tools/route_tool.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/text_constants.h"
#include "document/kest_doc.h"
#include "document/styles/kest_style_table.h"
#include "geo/distance.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"
#include "views/kest_view.h"
#include "views/map_decorations.h"
#include "views/tools/map_hover.h"

namespace kest {
namespace {

constexpr int kWidestSpacing = 8;
constexpr int kSmallestErasure = 2;
constexpr char kStraightHint[] = "Release shift key to add straight segment to current route";

}  // namespace

bool CRouteTool::OnLButtonDown(const MapMouse& mouse) {
    if (m_view.GetCursor() == MapCursor::kRouteStart) {
        const CViewGeometry& view = m_view.GetGeometry();
        Begin(*m_view.GetDocument().m_rootGroup.m_lstRoutes.Emplace(
                  mouse.geo, GetStyleTable().GetDefaultRouteStyle(), view.GetUnitsPerPixelX(),
                  view.GetUnitsPerPixelY()),
              hint::kReleaseToStartRoute);
        return true;
    }
    // The cast below is unchecked, so the kRouteContinue cursor must be shown only while the hot
    // object is a route.
    if (m_view.GetCursor() != MapCursor::kRouteContinue || !State().m_pHotObject) return false;

    auto& route = static_cast<CKestRoute&>(*State().m_pHotObject);
    // Points are added only at the end, so a route picked up nearer its first point is turned
    // round: 30 feet from the first and 200 from the last reverses it, a tie does not.
    if (GetDistanceFeet(mouse.geo, route.GetFirstPoint()) <
        GetDistanceFeet(mouse.geo, route.GetLastPoint()))
        route.Reverse();
    m_view.ClearHotObjects();
    m_view.Invalidate();
    Begin(route, hint::kReleaseToContinueRoute);
    return true;
}

// m_route must be set before PutPointerOnEnd, which reads the route's last point. Until the first
// click is released, moves only put the pointer back on that point.
void CRouteTool::Begin(CKestRoute& route, const QString& status) {
    m_route = State().m_pDrawRoute = &route;
    m_drawing = false;
    m_view.SetCursor(MapCursor::kRouteDrawing);
    m_view.SetCapture(*this);
    SetStatusMessage(status);
    PutPointerOnEnd();
}

void CRouteTool::OnDragMove(const MapMouse& mouse) {
    if (!m_drawing) {
        PutPointerOnEnd();
    } else if (m_view.IsAtDragEdge(mouse)) {
        // Tested before the modes, so that the map scrolls in all of them once drawing has begun.
        ScrollAlong(mouse);
    } else if (IsStraight()) {
        SetStatusMessage(DescribeDirection(*State().m_ptAnchor, mouse.geo) + ".  " + kStraightHint);
    } else if (m_view.GetCursor() == MapCursor::kRouteErase) {
        Erase(mouse);
    } else if (GetPointDistance(mouse.point, GetEnd()) >= GetSpacing()) {
        Extend(mouse.geo);
    }
}

void CRouteTool::OnDragPress(Qt::MouseButton button, const MapMouse& mouse) {
    if (button == Qt::LeftButton) Finish(mouse);
    // This drops the anchor too, so a straight piece in progress is given up, and letting go of
    // shift afterwards adds no point.
    if (button == Qt::RightButton) SetMode(MapCursor::kRouteErase);
}

void CRouteTool::OnDragRelease(Qt::MouseButton button, const MapMouse&) {
    if (button == Qt::LeftButton) {
        m_drawing = true;
        SetStatusMessage(IsStraight() ? kStraightHint : hint::kDrawingRoute);
    } else if (button == Qt::RightButton && !IsStraight()) {
        SetMode(MapCursor::kRouteDrawing);
    }
}

void CRouteTool::OnDragKey(int key, bool down, const MapMouse& mouse) {
    // Escape is how people end a line in most drawing programs: it ends the route as a click does.
    if (key == Qt::Key_Escape) {
        if (down) Finish(mouse);
        return;
    }
    // Skips repeated presses while already straight, and a release when no straight piece is under
    // way.
    if (key != Qt::Key_Shift || down == IsStraight()) return;
    SetMode(down ? MapCursor::kCrosshair : MapCursor::kRouteDrawing);
    if (down) return;
    // SetMode has already cleared the anchor; this adds the straight piece up to the mouse. The
    // OnDragMove after it scrolls if that piece ends at the edge of the view.
    Extend(mouse.geo);
    OnDragMove(mouse);
}

void CRouteTool::SetMode(MapCursor mode) {
    const bool straight = mode == MapCursor::kCrosshair;
    // The anchor's place is repainted on entering and on leaving straight mode, so IsStraight has
    // to be asked before the anchor changes.
    if (straight || IsStraight()) m_view.InvalidateMapRect(GetAnchorRect(GetEnd()));
    State().m_ptAnchor = straight ? std::optional(m_route->GetLastPoint()) : std::nullopt;
    m_view.SetCursor(mode);
    SetStatusMessage(straight ? kStraightHint : hint::kDrawingRoute);
}

void CRouteTool::Extend(CGeoPoint point) {
    // Read before the point is added, because ShowChange repaints just the stretch between the old
    // end and the new one.
    const PixelPoint oldEnd = GetEnd();
    const CViewGeometry& view = m_view.GetGeometry();
    m_route->AddPoint(point, view.GetUnitsPerPixelX(), view.GetUnitsPerPixelY());
    ShowChange(oldEnd);
}

/// Each time the mouse has moved by one spacing, the route gets shorter by as much.
void CRouteTool::Erase(const MapMouse& mouse) {
    // The last remaining point is never erased, since GetEnd needs one; TakeRoute removes a route
    // left that short.
    if (m_route->GetPointCount() < 2) return PutPointerOnEnd();
    const double zoom = std::min(m_view.GetMagnification(), 1.0);
    // Zoomed out, the reach shrinks with the map: a spacing of 6 gives 3 at magnification 0.5,
    // while 0.25 gives 1, which is raised to 2.
    const int reach = std::max(static_cast<int>(GetSpacing() * zoom), kSmallestErasure);
    const PixelPoint start = GetEnd();
    if (GetPointDistance(mouse.point, start) < reach) return;
    // Measured from where the end was at first, not from point to point. With ctrl held nothing is
    // removed and the pointer merely returns to the end.
    while (m_route->GetPointCount() > 1 && !mouse.ctrl &&
           GetPointDistance(GetEnd(), start) < reach) {
        const PixelPoint oldEnd = GetEnd();
        m_route->RemoveLastPoint();
        ShowChange(oldEnd);
    }
    PutPointerOnEnd();
}

void CRouteTool::ShowChange(PixelPoint oldEnd) {
    constexpr int kSlack = 6;
    m_route->UpdateDisplayBounds();
    m_route->RecalcScreenPath(m_view.GetGeometry());
    m_route->m_bOnScreen = true;
    m_view.GetDocument().SetModifiedFlag();
    // Leaves room for the line's thickness: a width of 3 at magnification 2 gives 6 + 6 = 12
    // pixels on every side.
    const int margin =
        CeilToInt(m_route->m_pStyle->m_nWidth * std::max(m_view.GetMagnification(), 1.0)) + kSlack;
    m_view.InvalidateMapRect(
        PixelRect::FromCorners(oldEnd, GetEnd()).Normalized().Inflated(margin, margin));
}

void CRouteTool::ScrollAlong(const MapMouse& mouse) {
    // The straight piece has its free end at the mouse, a freehand one at the last point; the
    // pointer is put back on that same map point after the scroll.
    CGeoPoint target = IsStraight() ? mouse.geo : m_route->GetLastPoint();
    m_view.GoTo(target);
    m_view.RedrawNow();
    m_view.MovePointerTo(m_view.GeoToClient(target));
}

void CRouteTool::Finish(const MapMouse& mouse) {
    m_view.ReleaseCapture();
    CKestRoute* route = TakeRoute();
    if (!route) return;
    // Joined before Measure, which so computes length and bounds of the route as the join leaves
    // it.
    m_view.JoinDrawnRoute(*route);
    Measure(*route);
    if (!Prefs().ShowRouteProperties) return;
    State().m_pHotObject = route;
    m_view.OnRButtonDown(mouse);
}

void CRouteTool::OnCaptureLost() {
    if (CKestRoute* route = TakeRoute()) Measure(*route);
}

/// Ends the drawing. Null when the route is gone, or was too short to keep.
CKestRoute* CRouteTool::TakeRoute() {
    CKestRoute* route = std::exchange(m_route, nullptr);
    State().m_pDrawRoute = nullptr;
    State().m_ptAnchor.reset();
    m_view.SetCursor(MapCursor::kRouteStart);
    m_view.Invalidate();
    CKestDoc& doc = m_view.GetDocument();
    // The route may have been deleted during the drawing, so it is looked up in the document
    // before anything is read from it.
    if (!doc.m_rootGroup.m_lstRoutes.Contains(route)) return nullptr;
    if (route->GetPointCount() >= 2) return route;
    doc.DeleteRoute(route);
    return nullptr;
}

void CRouteTool::Measure(CKestRoute& route) {
    route.CalcLength();
    route.UpdateDisplayBounds();
    route.m_bOnScreen = route.RecalcScreenPath(m_view.GetGeometry());
    m_view.GetDocument().SetModifiedFlag();
    m_view.Invalidate();
}

void CRouteTool::PutPointerOnEnd() {
    // Moving the pointer comes back as a mouse move.
    const std::optional<MapMouse> mouse = m_view.GetMouse();
    // Without the comparison, the move this causes would reach OnDragMove and move the pointer
    // again, without end.
    if (!mouse || mouse->point != GetEnd()) m_view.MovePointerTo(GetEnd());
}

bool CRouteTool::IsStraight() const { return State().m_ptAnchor.has_value(); }

PixelPoint CRouteTool::GetEnd() const { return m_view.GeoToClient(m_route->GetLastPoint()); }

/// How many pixels lie at least between two points.
int CRouteTool::GetSpacing() const {
    return std::min(2 * m_route->m_pStyle->m_nWidth, kWidestSpacing);
}

}  // namespace kest
