// What the main map view does to the document's objects for tools, menus and other panes.

#include "document/kest_doc.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>
#include "document/position_text.h"
#include "document/styles/kest_style_table.h"
#include "geo/distance.h"
#include "platform/base/clock.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"
#include "views/kest_view.h"

namespace kest {
namespace {

// The casts rest on m_nType naming the object's real class, so a new kind with its own extent
// needs a branch here. All three calls take the vertical units per pixel before the horizontal
// ones.
void Measure(CKestObject& object, const CViewGeometry& view) {
    const int unitsX = view.GetUnitsPerPixelX();
    const int unitsY = view.GetUnitsPerPixelY();
    if (object.m_nType == KestObjectType::Note) {
        static_cast<CKestNote&>(object).CalcMarkerExtent(unitsY, unitsX, view.GetMagnification());
    } else if (object.m_nType == KestObjectType::Text) {
        static_cast<CKestText&>(object).CalcTextExtent(unitsY, unitsX, view.GetMagnification());
    } else {
        object.CalcDisplayBounds(unitsY, unitsX, view.GetMagnification());
    }
}

/// Lays out an object that lies in the view's image. False if nothing of it shows after all.
bool LayOut(CKestObject& object, const CViewGeometry& view) {
    switch (object.m_nType) {
    case KestObjectType::Route:
        return static_cast<CKestRoute&>(object).RecalcScreenPath(view);
    case KestObjectType::Azimuth:
        return static_cast<CKestAzimuth&>(object).RecalcScreenPath(view);
    case KestObjectType::Note:
        // A shortcut-only note counts as not showing, so Place leaves its m_bOnScreen false even
        // when its rectangle is in view.
        return !static_cast<CKestNote&>(object).m_bShortcutOnly;
    case KestObjectType::GpsRoute:
        static_cast<CKestGpsRoute&>(object).RecalcScreenPath(false, false);
        return true;
    default:
        return true;
    }
}

/// `level` is the one whose objects show, when that is not the view's own.
void Place(CKestObject& object, const CViewGeometry& view, bool recompute, int level = 0) {
    // Cleared first, so that an object of another level does not keep the flag from an earlier
    // call.
    object.m_bOnScreen = false;
    if (!object.IsShownOnLevel(level > 0 ? level : view.GetLevel())) return;
    // Without recompute the display rectangle of an earlier call is used again, which holds only
    // while the scale and the object stay the same. A new or changed object needs true.
    if (recompute) Measure(object, view);
    // The order matters: the rectangle must be measured by now, and the screen path is worked out
    // only for objects that touch the image.
    object.m_bOnScreen = object.m_rcDisplay.Intersects(view.GetImageArea()) && LayOut(object, view);
}

/// A route that ends near the end of another.
struct Neighbour {
    CKestRoute* route;
    double distance;
    // True when the other route's last point is the nearer one, so that it has to be reversed
    // before its points can be appended.
    bool meetsWithItsEnd;
};

/// Nearest first.
std::vector<Neighbour> FindNeighbours(CKestGroup& objects, CKestRoute& route,
                                      const CViewGeometry& view) {
    constexpr int64_t kReachPixels = 16;
    const CGeoPoint end = route.GetLastPoint();
    CGeoRect reach(end, end);
    // The reach is fixed on the screen and so grows on the ground as the map zooms out: at 20
    // units per pixel the box extends 320 units each way from the end point. The 64-bit constant
    // keeps the product from being computed in int.
    reach.InflateRect(kReachPixels * view.GetUnitsPerPixelX(),
                      kReachPixels * view.GetUnitsPerPixelY());

    std::vector<Neighbour> neighbours;
    for (CKestRoute* other : objects.m_lstRoutes) {
        // Relies on the flags that Place has set; a route the user cannot see is not offered.
        if (other == &route || !other->m_bOnScreen) continue;
        const CGeoPoint first = other->GetFirstPoint();
        const CGeoPoint last = other->GetLastPoint();
        if (!reach.ContainsPoint(first) && !reach.ContainsPoint(last)) continue;
        const double toFirst = GetPointDistance(end, first);
        const double toLast = GetPointDistance(end, last);
        // On a tie the first point wins, which spares a reversal.
        neighbours.push_back({other, std::min(toFirst, toLast), toLast < toFirst});
    }
    // Routes at equal distance keep their order in the document.
    std::ranges::stable_sort(neighbours, {}, &Neighbour::distance);
    return neighbours;
}

bool AskToJoin(const CKestRoute& other) {
    // Brings its own leading space and closing comma, so the sentence also reads well for a route
    // without a name.
    const QString name =
        other.m_strName.isEmpty() ? QString() : " named '" + other.m_strName + "',";
    return AskYesNo("Would you like to join this route to the route" + name + " with distance " +
                        FormatUserDistance(other.m_nLength, UnitSuffix::kLong) + "?",
                    "Join To Other Route?");
}

/// Adds the point under the cursor of `source` to `route`, as finely as `source` held it.
void AppendPoint(CKestRoute& route, CGeoPoint point, const CKestRoute& source) {
    // The step sizes come from wherever the cursor of the source stands, so the caller must have
    // just moved it to this point. Passing the result of GetPrevPoint or GetNextPoint as the
    // argument does so before this body runs.
    const CKestRouteSegment& segment = source.GetCursorSegment();
    route.AddPoint(point, segment.GetStepX(), segment.GetStepY());
}

}  // namespace

// Passes over every object of the listed kinds and settles which of them show. Call it after a
// change of place or scale; a single new object needs only Place.
void CKestView::UpdateObjectScreenRects(bool recompute) {
    using enum KestObjectType;
    m_objectPicture.layer.Forget();
    // During sampling moves the work is only noted as owed, and the destructor of the last
    // SamplingMoves does it once, with recompute on. Output cannot wait for that and goes ahead.
    if (m_sampling.depth > 0 && !m_output) {
        m_sampling.objectsOwed = true;
        return;
    }
    const CViewGeometry& view = GetGeometry();
    for (const KestObjectType kind : {Note, Route, Azimuth, Text, Symbol, Waypoint, GpsRoute}) {
        for (CKestObject* object : GetDocument().m_rootGroup.GetObjects(kind))
            Place(*object, view, recompute, m_output ? m_outputObjectLevel : 0);
    }
    // The route being drawn stays visible even if the loop has just found it outside the image or
    // on another level.
    if (m_toolState.m_pDrawRoute) m_toolState.m_pDrawRoute->m_bOnScreen = true;
}

void CKestView::RefreshObjects() {
    UpdateObjectScreenRects(true);
    Invalidate();
}

void CKestView::ActivateHotRoute() {
    // Taking the pointer out also clears the hot route, so no later step treats the now active
    // route as hot.
    GetFrameHost().SetActiveGpsRoute(std::exchange(m_toolState.m_pHotRoute, nullptr));
    Invalidate();
    RefreshHover();
}

void CKestView::AddTextLabel(PixelPoint point, const QString& text) {
    const CKestTextStyle& model = *GetStyleTable().GetDefaultTextStyle();
    // The label gets a style with the default's looks but only the bit of the present level, so it
    // shows on this level alone until that style is changed.
    CKestTextStyle* style = GetStyleTable().AddTextStyle(
        LevelBit(GetLevel()), model.m_crColor, model.m_nFlags, model.m_nHeight, model.m_strFace);
    Place(*GetDocument().m_rootGroup.m_lstTexts.Emplace(ClientToGeo(point), text, style),
          GetGeometry(), true);
    GetDocument().SetModifiedFlag();
    Invalidate();
}

CKestWaypoint* CKestView::AddWaypoint(const NewWaypoint& request) {
    CKestDoc& doc = GetDocument();
    // Without a position the waypoint starts at the middle of the window, which is a mere guess,
    // so the user gets the editor whatever the preference says.
    const bool edit = Prefs().ShowWaypointEditor || !request.position || !request.comment.isEmpty();
    const CGeoPoint position =
        request.position.value_or(ClientToGeo(GetClientRect().CenterPoint()));
    const size_t countBefore = doc.m_rootGroup.m_lstWaypoints.size();
    CKestWaypoint* waypoint = doc.AddWaypoint(
        request.name.isEmpty() ? doc.MakeUniqueWaypointName() : request.name, position,
        request.elevationFeet == kNoElevation ? GetElevation(position) : request.elevationFeet,
        request.time.value_or(UnixTimeNow()), request.time ? request.comment : QString());
    if (!waypoint) return nullptr;
    // The document may have handed back a waypoint that it already had under this name.
    const bool isNew = doc.m_rootGroup.m_lstWaypoints.size() > countBefore;
    // Cancelling removes the waypoint only if this call made it; one that the document already had
    // must survive.
    if (edit && !waypoint->Edit(false)) {
        if (isNew) doc.DeleteWaypoint(waypoint);
        return nullptr;
    }

    CKestGpsRoute* route = GetFrameHost().GetActiveGpsRoute();
    if (route && request.comment.isEmpty()) {
        // A position of 1 or more is passed on as it is, without a leg. Anything lower becomes 0
        // together with the hot leg, which may be null.
        route->AddWaypoint(waypoint, request.routePosition < 1 ? m_toolState.m_pHotLeg : nullptr,
                           std::max(request.routePosition, 0));
        Place(*route, GetGeometry(), true);
    }
    if (waypoint->IsInCurrentRegion() &&
        !GetCanvas().GetVisibleArea().ContainsPoint(waypoint->GetPosition())) {
        GoTo(waypoint->GetPosition());
        RedrawNow();
    }
    // Asked again after the possible move of the map, and used only if the waypoint still has no
    // elevation. The kNoElevation marker must be ruled out before the conversion, or it would be
    // stored as a height.
    if (const int feet = GetElevation(waypoint->GetPosition());
        !waypoint->HasElevation() && feet != kNoElevation) {
        waypoint->m_nElevation = CKestWaypoint::FeetToCentimetres(feet);
    }
    waypoint->RecalcBounds();
    Place(*waypoint, GetGeometry(), true);
    Invalidate();
    doc.OnObjectsChanged(waypoint, false);
    return waypoint;
}

// Cuts at the route's own point nearest to the given one; no new point is made. The tail becomes a
// new route with the same style, stored from the old end back to the cut, and both halves keep the
// cut point.
void CKestView::SplitRoute(CKestRoute& route, CGeoPoint point) {
    const WaitCursor waiting;
    const std::vector<CGeoPoint> points = route.GetPoints();
    const auto nearest = std::ranges::min_element(
        points, {}, [point](CGeoPoint own) { return GetDistanceFeet(own, point); });
    const int count = route.GetPointCount();
    const auto cut = static_cast<int>(nearest - points.begin());
    // Each half must keep at least three points, so a route of fewer than five is never split.
    // This also catches an empty route, where the cut is 0.
    if (cut <= 1 || cut >= count - 2) return;

    // Also puts the cursor on the last point, from where the GetPrevPoint calls below walk back.
    const CGeoPoint end = route.GetLastPoint();
    const CKestRouteSegment& segment = route.GetCursorSegment();
    CKestRoute& tail = *GetDocument().m_rootGroup.m_lstRoutes.Emplace(
        end, route.m_pStyle, segment.GetStepX(), segment.GetStepY());
    // With 10 points and the cut at 4, the tail starts with point 9 and takes 8 down to 4, six
    // points in all. The next loop then removes five, leaving 0 to 4. Copying must come first, as
    // removal destroys the source.
    for (int i = count - 2; i >= cut; --i) AppendPoint(tail, route.GetPrevPoint(), route);
    for (int i = count - 2; i >= cut; --i) route.RemoveLastPoint();
    for (CKestRoute* half : {&route, &tail}) {
        half->CalcLength();
        Place(*half, GetGeometry(), true);
    }
    GetDocument().SetModifiedFlag();
    Invalidate();
}

// Offers the routes near the end of the drawn one, nearest first, until the user accepts one. At
// most one is joined.
void CKestView::JoinDrawnRoute(CKestRoute& route) {
    for (const Neighbour& neighbour :
         FindNeighbours(GetDocument().m_rootGroup, route, GetGeometry())) {
        CKestRoute& other = *neighbour.route;
        if (!AskToJoin(other)) continue;
        // Its near end must come first, or the joined line would jump to the far end and run back.
        if (neighbour.meetsWithItsEnd) other.Reverse();
        for (int i = 0; i < other.GetPointCount(); ++i)
            AppendPoint(route, i == 0 ? other.GetFirstPoint() : other.GetNextPoint(), other);
        // Its points are copied by now. The list of neighbours still holds the deleted pointer, so
        // the loop must end here.
        GetDocument().DeleteRoute(&other);
        return;
    }
}

QString CKestView::FormatCoordinates(CGeoPoint point, bool withDatum) {
    return FormatPosition(point, withDatum);
}

void CKestView::ShowMapInfo(PixelPoint point) {
    if (GetLevel() > MapScale::kOverviewLevels) return;
    CQuadList& quads = GetCanvas().GetQuads();
    CViewQuad* quad = quads.HitTest(point.x(), point.y(), GetLevel());
    if (!quad && GetEnvironment().IsAlaska())
        quad = quads.HitTest(point.x(), point.y(), GetLevel() == 4 ? 5 : 4);
    if (!quad || quad->Open() != QuadOpenResult::kOpened) return;
    // A copy, because the quad is closed before the window that shows the header opens.
    const QuadHeader header = quad->GetReader()->GetHeader();
    quad->Close();
    m_frame.ShowAboutMap(header);
}

}  // namespace kest
