/*
 * Finds which part of the shown sheet area is under the mouse, then moves or resizes the area
 * while the left button is held. FindGrip serves both the hint and the click, so the cursor and
 * the drag follow the same rules. OnLButtonDown keeps the grip for the whole drag; OnDragMove
 * applies it through Dragged, or scrolls at the edge of the view, and the capture ends with the
 * button's release or when the sheet is no longer shown.
 */
#include "views/tools/sheet_drag_tool.h"

#include <cstdint>
#include <utility>

#include "core/text_constants.h"
#include "document/kest_doc.h"
#include "views/kest_view.h"

namespace kest {
namespace {

constexpr int kCornerReach = 8;
constexpr int kEdgeReach = 6;

}  // namespace

std::optional<CSheetDragTool::Grip> CSheetDragTool::FindGrip(const CKestView& view,
                                                             PixelPoint point) {
    const CSheetArea* sheet = view.GetShownSheet();
    if (!sheet) return std::nullopt;
    const PixelRect area = view.GetCanvas().GeoToClient(sheet->GetArea());
    const auto edgeAt = [](int place, int low, int high, int reach) {
        // The low edge wins when both are in reach: with edges at 100 and 110 and a reach of 8, a
        // mouse at 104 takes the one at 100.
        if (std::abs(place - low) < reach) return Edge::kLow;
        return std::abs(place - high) < reach ? Edge::kHigh : Edge::kNone;
    };
    const bool locked = sheet->IsSizeLocked();

    Edge across = edgeAt(point.x(), area.left, area.right, kCornerReach);
    Edge down = edgeAt(point.y(), area.top, area.bottom, kCornerReach);
    // Corners come first and reach further than edges, or the edges would claim their pixels. Two
    // low or two high edges meet at the north-west or south-east corner, hence the comparison that
    // picks the cursor.
    if (across != Edge::kNone && down != Edge::kNone) {
        return locked ? Grip{}
                      : Grip{across == down ? MapCursor::kSizeNwSe : MapCursor::kSizeNeSw, across,
                             down};
    }
    across = edgeAt(point.x(), area.left, area.right, kEdgeReach);
    if (across != Edge::kNone && area.top < point.y() && point.y() < area.bottom) {
        // With a locked size the cursor stays but no edge is held, so the grip moves the area, and
        // Dragged keeps that move to the cursor's axis.
        return Grip{.cursor = MapCursor::kSizeWe, .across = locked ? Edge::kNone : across};
    }
    down = edgeAt(point.y(), area.top, area.bottom, kEdgeReach);
    if (down != Edge::kNone && area.left < point.x() && point.x() < area.right) {
        return Grip{.cursor = MapCursor::kSizeNs, .down = locked ? Edge::kNone : down};
    }
    return view.HitSheetDiagonal(point) ? std::optional(Grip{}) : std::nullopt;
}

std::optional<MapHint> CSheetDragTool::GetHint(const CKestView& view, const MapMouse& mouse) {
    const std::optional<Grip> grip = FindGrip(view, mouse.point);
    if (!grip) return std::nullopt;
    return MapHint{grip->cursor, hint::kAdjustSelectionArea};
}

bool CSheetDragTool::OnLButtonDown(const MapMouse& mouse) {
    const std::optional<Grip> grip = FindGrip(m_view, mouse.point);
    if (!grip) return false;
    m_grip = *grip;
    // In pixels: a corner at (100, 80) grabbed from (130, 90) gives (-30, -10). FindGrip has just
    // found a sheet, so there is one to ask.
    m_grabOffset = m_view.GeoToClient(m_view.GetSheet()->GetArea().TopLeft()) - mouse.point;
    m_view.SetCapture(*this);
    return true;
}

void CSheetDragTool::OnDragMove(const MapMouse& mouse) {
    CSheetArea* sheet = m_view.GetShownSheet();
    if (!sheet) return m_view.ReleaseCapture();
    if (m_view.IsAtDragEdge(mouse)) return ScrollAlong(sheet->GetArea(), mouse);

    // Called before and after the change, to repaint both the old place and the new one.
    m_view.InvalidateSheetArea();
    sheet->SetArea(Dragged(sheet->GetArea(), mouse));
    sheet->SnapAreaToGrid();
    // Fitting follows snapping, so the page has the last word, and notes are numbered by the final
    // area.
    sheet->FitAreaToPage();
    if (sheet->AreNotesAttached())
        m_view.GetDocument().m_rootGroup.NumberNotesInRect(sheet->GetArea(), m_view.GetLevel());
    m_view.InvalidateSheetArea();
}

void CSheetDragTool::OnDragRelease(Qt::MouseButton button, const MapMouse&) {
    if (button == Qt::LeftButton) m_view.ReleaseCapture();
}

/// An edge dragged past the opposite one becomes that one.
void CSheetDragTool::DragEdge(Edge& edge, int32_t& low, int32_t& high, int32_t to) {
    if (edge == Edge::kNone) return;
    (edge == Edge::kLow ? low : high) = to;
    if (low <= high) return;
    // Low 10 dragged past high 50 to 70 becomes 50 and 70 with the high edge held. The edge is a
    // reference into m_grip, so the next move goes on from there.
    std::swap(low, high);
    edge = edge == Edge::kLow ? Edge::kHigh : Edge::kLow;
}

CGeoRect CSheetDragTool::Dragged(CGeoRect area, const MapMouse& mouse) {
    if (m_grip.Moves()) {
        // Worked out from the mouse's position, not its last movement, so shifts made by snapping
        // do not add up during the drag.
        const CGeoPoint corner = m_view.ClientToGeo(mouse.point + m_grabOffset);
        area.OffsetRect(m_grip.cursor == MapCursor::kSizeNs ? 0 : corner.DeltaX(area.TopLeft()),
                        m_grip.cursor == MapCursor::kSizeWe ? 0 : corner.DeltaY(area.TopLeft()));
    } else {
        DragEdge(m_grip.across, area.left, area.right, mouse.geo.x);
        DragEdge(m_grip.down, area.top, area.bottom, mouse.geo.y);
    }
    return area;
}

/// Brings what is being dragged, and the mouse with it, to the middle of the view.
void CSheetDragTool::ScrollAlong(const CGeoRect& area, const MapMouse& mouse) {
    // An axis without a dragged edge keeps the view's present centre, so the map scrolls only
    // along the axis being resized.
    CGeoPoint target = m_grip.Moves() ? mouse.geo : m_view.GetCanvas().GetVisibleCenter();
    if (m_grip.across != Edge::kNone)
        target.x = m_grip.across == Edge::kLow ? area.left : area.right;
    if (m_grip.down != Edge::kNone) target.y = m_grip.down == Edge::kLow ? area.top : area.bottom;
    m_view.GoTo(target);
    m_view.RedrawNow();
    m_view.MovePointerTo(m_view.GeoToClient(target));
}

}  // namespace kest
