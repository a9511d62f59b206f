/*
 * Carries out the left-button drag of a waypoint, symbol, note or text label, and the clicks that
 * share its cursors. OnLButtonDown chooses by cursor; LabelStreet and PickUp both end in Begin,
 * which captures the mouse, and the drag handlers continue from there. The tool holds no pointer
 * to the dragged object: GetDragged reads it from the shared state each time, where it may have
 * become null. m_start is set while the press may still be a click, and empty once the object
 * follows the mouse.
 */
#include "views/tools/move_tool.h"

#include <algorithm>

#include "core/text_constants.h"
#include "document/kest_doc.h"
#include "document/styles/kest_style_table.h"
#include "geo/distance.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"
#include "views/editing_hosts.h"
#include "views/kest_view.h"

namespace kest {
namespace {

/// A shorter drag counts as a click.
constexpr int kDragThreshold = 8;

/// What the status bar calls it; empty for an object that cannot be dragged.
QString NameForMoving(const CKestObject& object) {
    switch (object.m_nType) {
    case KestObjectType::Waypoint:
        return "waypoint \"" + static_cast<const CKestWaypoint&>(object).GetName() + '"';
    case KestObjectType::Symbol:
        return "symbol";
    case KestObjectType::Note:
        return "note";
    case KestObjectType::Text:
        return "text label";
    default:
        return {};
    }
}

void ShowInNotesPane(CKestNote& note, bool moved) {
    CSidePanes* panes = CSidePanes::Newest();
    if (!panes) return;
    if (moved) return panes->OnNoteMoved(note);
    GetFrameHost().ShowNotesView();
    panes->SelectNote(note, false);
}

}  // namespace

bool CMoveTool::OnLButtonDown(const MapMouse& mouse) {
    if (m_view.GetCursor() == MapCursor::kStreetLabel) return LabelStreet(mouse);
    if (m_view.GetCursor() != MapCursor::kEdit) return false;
    if (!State().m_pHotRoute) return PickUp(mouse);
    m_view.ActivateHotRoute();
    return true;
}

bool CMoveTool::LabelStreet(const MapMouse& mouse) {
    // Returning true still takes the press, so that no tool asked later acts on it.
    if (!Prefs().ClickStreetLabels || State().m_strHotText.isEmpty()) return true;
    const CKestTextStyle& model = *GetStyleTable().GetStreetLabelStyle();
    const int level = m_view.GetLevel();
    // The new style copies the looks of the model, but its level mask comes from the current level
    // alone.
    CKestTextStyle* style = GetStyleTable().AddTextStyle(
        LevelBit(level), model.m_crColor, model.m_nFlags, model.m_nHeight, model.m_strFace,
        QString("Street Labels on Level  %1").arg(level));
    CKestDoc& doc = m_view.GetDocument();
    CKestText* label = doc.m_rootGroup.m_lstTexts.Emplace(mouse.geo, State().m_strHotText, style);
    doc.SetModifiedFlag();
    m_view.RefreshObjects();
    // Clearing has to wait until m_strHotText has been read, and has to come before the label is
    // made hot, or it would forget the label again.
    m_view.ClearHotObjects();
    State().m_pHotObject = label;
    // Without a start there is no threshold to pass: the label follows the first move.
    Begin(NameForMoving(*label), std::nullopt);
    return true;
}

bool CMoveTool::PickUp(const MapMouse& mouse) {
    const CKestObject* object = GetDragged();
    const QString name = object ? NameForMoving(*object) : QString();
    // Refusing leaves the press to the other tools. A leg of the active route, for instance, goes
    // on to CPlacementTool, which inserts a waypoint.
    if (name.isEmpty()) return false;
    const PixelPoint place = m_view.GeoToClient(object->GetPosition());
    Begin(name, Start{mouse.point, place});
    m_view.MovePointerTo(place);
    return true;
}

void CMoveTool::Begin(const QString& what, std::optional<Start> start) {
    m_start = start;
    m_view.SetCursor(MapCursor::kMove);
    m_view.SetCapture(*this);
    SetStatusMessage(QString(hint::kMovingObject).arg(what));
}

void CMoveTool::OnDragMove(const MapMouse& mouse) {
    CKestObject* object = GetDragged();
    if (!object) return m_view.ReleaseCapture();
    // This event only scrolls the map, and the pointer is put back on the same place of the
    // ground. The object itself is not moved until a later event.
    if (m_view.IsAtDragEdge(mouse)) {
        CGeoPoint center = mouse.geo;
        m_view.GoTo(center);
        m_view.RedrawNow();
        return m_view.MovePointerTo(m_view.GeoToClient(center));
    }
    // The pointer was sent to the object's centre, but not every window system obeys.
    if (m_start && std::min(GetPointDistance(mouse.point, m_start->object),
                            GetPointDistance(mouse.point, m_start->press)) < kDragThreshold)
        return;
    m_start.reset();
    MoveTo(*object, mouse.geo);
}

void CMoveTool::MoveTo(CKestObject& object, CGeoPoint point) {
    // Saved before the move, because the old area must be redrawn as well as the new one, or the
    // object's old image would stay behind.
    const CGeoRect before = object.m_rcDisplay;
    object.SetPosition(point);
    object.UpdateDisplayBounds();
    object.m_bOnScreen = true;
    m_view.GetDocument().SetModifiedFlag();

    if (CKestWaypoint* waypoint = State().m_pHotWaypoint) {
        const int feet = m_view.GetElevation(point);
        waypoint->m_nElevation = feet == kNoElevation ? CKestWaypoint::kNoElevationCm
                                                      : CKestWaypoint::FeetToCentimetres(feet);
        // Its legs and its long label reach anywhere.
        return m_view.Invalidate();
    }
    constexpr int kSlack = 2;
    for (const CGeoRect& area : {before, object.m_rcDisplay})
        m_view.InvalidateMapRect(m_view.GetCanvas().GeoToClient(area).Inflated(kSlack, kSlack));
}

void CMoveTool::OnDragRelease(Qt::MouseButton button, const MapMouse&) {
    if (button != Qt::LeftButton) return;
    m_view.ReleaseCapture();
    CKestDoc& doc = m_view.GetDocument();
    CKestObject* object = GetDragged();
    if (CKestWaypoint* waypoint = State().m_pHotWaypoint) {
        doc.OnObjectsChanged(doc.RecreateWaypoint(waypoint), false);
    } else if (object && object->m_nType == KestObjectType::Note) {
        // An empty m_start means that the note was really dragged and not just clicked.
        ShowInNotesPane(static_cast<CKestNote&>(*object), !m_start);
    }
    m_view.RefreshObjects();
}

void CMoveTool::OnCaptureLost() {
    // MoveTo has already changed the waypoint, so the document still has to be told. A press that
    // never became a drag changed nothing.
    if (!m_start && State().m_pHotWaypoint)
        m_view.GetDocument().OnObjectsChanged(State().m_pHotWaypoint, false);
}

CKestObject* CMoveTool::GetDragged() const {
    return State().m_pHotWaypoint ? State().m_pHotWaypoint : State().m_pHotObject;
}

}  // namespace kest
