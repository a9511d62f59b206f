/*
 * Answers the right button on the map for editing. A hot object other than a note opens its
 * editor, and the action that comes back is carried out; failing that, a hot route is activated;
 * everything else, a note included, gets the context menu.
 */
#include "views/tools/edit_tool.h"

#include "document/kest_doc.h"
#include "geo/distance.h"
#include "views/editing_hosts.h"
#include "views/kest_view.h"
#include "views/tools/context_menu.h"
#include "views/tools/gps_route_maker.h"
#include "views/tools/map_hover.h"

namespace kest {
namespace {

/// A route is split only farther than this from both its ends.
constexpr int kSplitMargin = 32;

bool CanSplit(const CKestView& view, CKestRoute& route, PixelPoint click) {
    // Measured in pixels on the screen, so zooming in lets a route be split nearer to its ends.
    // Exactly 32 pixels is still too near.
    return GetPointDistance(view.GeoToClient(route.GetFirstPoint()), click) > kSplitMargin &&
           GetPointDistance(view.GeoToClient(route.GetLastPoint()), click) > kSplitMargin;
}

}  // namespace

bool CEditTool::OnRButtonDown(const MapMouse& mouse) {
    CKestObject* object = State().m_pHotObject;
    if (object && object->m_nType != KestObjectType::Note) {
        const ObjectAction action = RunEditor(*object, mouse.point);
        if (action != ObjectAction::Cancel) CarryOut(action, *object, mouse);
        // Comes after the action, which may have deleted the object: the tool state must not keep
        // pointing to it. The object is not to be used from here on.
        m_view.ClearHotObjects();
        m_view.Invalidate();
    } else if (State().m_pHotRoute) {
        m_view.ActivateHotRoute();
    } else {
        CContextMenu(m_view, mouse.point).Run();
    }
    return true;
}

ObjectAction CEditTool::RunEditor(CKestObject& object, PixelPoint click) const {
    // These two actions are offered only if there is something to carry them out, which is why
    // CarryOut calls Newest() without testing it.
    LineActions offered{.buildProfile = CProfileBuilder::Newest() != nullptr,
                        .flyOver = CFlyOverPilot::Newest() != nullptr};
    switch (object.m_nType) {
    case KestObjectType::Route:
        offered.split = CanSplit(m_view, static_cast<CKestRoute&>(object), click);
        return Edit(static_cast<CKestRoute&>(object), offered);
    case KestObjectType::Azimuth:
        return Edit(static_cast<CKestAzimuth&>(object), offered);
    case KestObjectType::Symbol:
        return Edit(static_cast<CKestSymbol&>(object));
    case KestObjectType::Text:
        return Edit(static_cast<CKestText&>(object));
    // A type without an editor here counts as cancelled, so the document stays unmodified.
    default:
        return ObjectAction::Cancel;
    }
}

void CEditTool::CarryOut(ObjectAction action, CKestObject& object, const MapMouse& mouse) {
    m_view.GetDocument().SetModifiedFlag();
    // A changed style may belong to many objects, and should show during what follows.
    m_view.RefreshObjects();
    const auto asRoute = [&]() -> CKestRoute& { return static_cast<CKestRoute&>(object); };
    switch (action) {
    case ObjectAction::Delete:
        m_view.GetDocument().DeleteObject(&object);
        break;
    case ObjectAction::BuildProfile:
        CProfileBuilder::Newest()->BuildProfile(object);
        break;
    case ObjectAction::AddLabel:
        m_view.AddTextLabel(mouse.point, DescribeLine(object));
        break;
    case ObjectAction::GpsRoute:
        CreateGpsRouteFromRoute(m_view, asRoute());
        break;
    case ObjectAction::Split:
        m_view.SplitRoute(asRoute(), mouse.geo);
        break;
    case ObjectAction::FlyOver:
        State().m_pFlyRoute = &asRoute();
        CFlyOverPilot::Newest()->FlyAlong(asRoute());
        break;
    // For Ok, the marking and refreshing before the switch are all that is needed. Cancel is
    // turned away by OnRButtonDown and does not get here from it.
    case ObjectAction::Ok:
    case ObjectAction::Cancel:
        break;
    }
}

}  // namespace kest
