/*
 * Works out what the pointer is over and turns it into a cursor, a status message and the view's
 * hot state. FindHover tries the candidates in a fixed order and the first match wins: a sheet
 * grip, the bare tool while Ctrl is held, the scrolling margin, an object, a street, and last the
 * current tool's own hint. UpdateHover compares the result with the hot state of the previous call
 * before storing it. The cursor matters beyond its looks, since the tools claim a press by it.
 */
#include "views/tools/map_hover.h"

#include <algorithm>
#include <optional>

#include "core/text_constants.h"
#include "document/kest_doc.h"
#include "document/position_text.h"
#include "geo/distance.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"
#include "views/kest_view.h"
#include "views/tools/sheet_drag_tool.h"
#include "views/tools/travel_tool.h"
#include "views/tools/zoom_tool.h"

namespace kest {
namespace {

/// With any tool, the map scrolls from this near to an edge.
constexpr int kTravelMargin = 16;
/// From this near to one of its ends, the route tool continues a route.
constexpr int kRouteEndReach = 16;

// At most one of object, waypoint, leg, route and street is set, and none when the hint comes from
// a grip, the margin or the idle tool. UpdateHover copies them all, so a field left at its default
// clears the one stored before.
struct Hover {
    MapHint hint;
    CKestObject* object = nullptr;
    CKestWaypoint* waypoint = nullptr;
    const CKestGpsLeg* leg = nullptr;
    CKestGpsRoute* route = nullptr;
    QString street;
};

QString FormatUserBearing(double bearing, CGeoPoint point) {
    return FormatBearing(bearing, static_cast<uint16_t>(Prefs().AzimuthDisplay), point);
}

QString WithName(const QString& name, const QString& measures) {
    return name.isEmpty() ? measures : name + ", " + measures;
}

bool IsLine(const CKestObject* object) {
    return object &&
           (object->m_nType == KestObjectType::Route || object->m_nType == KestObjectType::Azimuth);
}

std::optional<Hover> OverWaypoint(CKestWaypoint& waypoint) {
    return Hover{.hint = {MapCursor::kEdit,
                          "Waypoint:  \"" + waypoint.GetName() + "\". " + hint::kOverWaypoint},
                 .waypoint = &waypoint};
}

std::optional<Hover> OverGpsRoute(CKestGpsRoute& route, CGeoPoint point) {
    int number = 0;
    const CKestGpsLeg* leg = route.LegFromPoint(point, &number);
    if (!leg) return std::nullopt;
    QString text = QString("Leg %1 of Route \"%2\": %3")
                       .arg(QString::number(number), route.GetDisplayName(),
                            leg->GetDistanceBearingText(false));
    // The leg's text may or may not end in a full stop, and another sentence is appended below.
    if (!text.endsWith(u'.')) text += u'.';
    // On the active route the leg is reported, which lets CPlacementTool insert a waypoint there.
    // On another route the route itself is reported, which CMoveTool activates.
    if (&route == GetFrameHost().GetActiveGpsRoute()) {
        return Hover{.hint = {MapCursor::kEdit, text + " Left click to insert a new waypoint"},
                     .leg = leg};
    }
    return Hover{.hint = {MapCursor::kEdit, text + " Left click to activate this route"},
                 .route = &route};
}

std::optional<Hover> OverGpsObject(const CKestView& view, CGeoPoint point) {
    CKestObject* object =
        Prefs().ShowWaypoints ? view.GetDocument().ObjectFromPoint(point, true) : nullptr;
    if (!object) return std::nullopt;
    if (object->m_nType == KestObjectType::Waypoint)
        return OverWaypoint(static_cast<CKestWaypoint&>(*object));
    // Whatever is not a waypoint is cast to a GPS route unchecked, so the lookup with `true` must
    // return nothing but these two types.
    return OverGpsRoute(static_cast<CKestGpsRoute&>(*object), point);
}

bool ContinuesRoute(const CKestView& view, CKestObject& object, PixelPoint point) {
    if (object.m_nType != KestObjectType::Route ||
        view.GetFrame().GetCurrentTool() != KestMapTool::kRoute)
        return false;
    auto& route = static_cast<CKestRoute&>(object);
    const auto isNear = [&](CGeoPoint end) {
        // Measured in pixels on the screen, so the reach does not depend on the zoom; a distance
        // of exactly 16 still counts.
        return GetPointDistance(view.GeoToClient(end), point) <= kRouteEndReach;
    };
    return isNear(route.GetFirstPoint()) || isNear(route.GetLastPoint());
}

MapHint HintForObject(const CKestView& view, CKestObject& object, PixelPoint point) {
    // Asked before IsLine, which is also true for a route and would give the ordinary editing
    // cursor.
    if (ContinuesRoute(view, object, point)) {
        return {MapCursor::kRouteContinue, DescribeLine(object) + ".  " + hint::kOverRouteEnd};
    }
    if (IsLine(&object))
        return {MapCursor::kEdit, DescribeLine(object) + ".  " + hint::kOverEditableObject};
    const QString kind = object.m_nType == KestObjectType::Note     ? "Note"
                         : object.m_nType == KestObjectType::Symbol ? "Symbol"
                                                                    : "Text label";
    return {MapCursor::kEdit, kind + ".  " + hint::kOverMovableObject};
}

std::optional<Hover> OverMapObject(const CKestView& view, const MapMouse& mouse) {
    CKestObject* object = view.GetDocument().ObjectFromPoint(mouse.geo, false);
    if (!object) return std::nullopt;
    return Hover{.hint = HintForObject(view, *object, mouse.point), .object = object};
}

MapHint CompassHint(const CKestView& view, CGeoPoint point) {
    if (!view.GetToolState().m_ptAnchor) return {MapCursor::kAnchor, hint::kPlaceAnchor};
    return {MapCursor::kCrosshair,
            DescribeDirection(*view.GetToolState().m_ptAnchor, point) +
                ".  Click on anchor to pick it up; elsewhere to draw direction line"};
}

// Also supplies the cursor over a street that takes no click, and the whole hint while Ctrl is
// held over an object. A tool without a case here yields an arrow and an empty status.
MapHint IdleHint(const CKestView& view, const MapMouse& mouse) {
    switch (view.GetFrame().GetCurrentTool()) {
    case KestMapTool::kZoom:
        return CZoomTool::GetHint(view, mouse);
    case KestMapTool::kCentering:
        return {MapCursor::kCentering, hint::kCenter};
    case KestMapTool::kTraveling:
        return CTravelTool::GetHint(view, mouse);
    case KestMapTool::kNotes:
        return {MapCursor::kCrosshair, hint::kPlaceNote};
    case KestMapTool::kSymbol:
        return {MapCursor::kSymbol, hint::kPlaceSymbol};
    case KestMapTool::kText:
        return {MapCursor::kText, hint::kPlaceText};
    case KestMapTool::kRoute:
        return {MapCursor::kRouteStart, hint::kStartRoute};
    case KestMapTool::kCompass:
        return CompassHint(view, mouse.geo);
    case KestMapTool::kWaypoint:
        return {MapCursor::kWaypoint, hint::kPlaceWaypoint};
    }
    return {};
}

/// The street's name pops up under the mouse. Only when a click turns it into a label does the
/// street take the click; otherwise the tool keeps its cursor, so that waypoints, routes and
/// zooms work on a trail as they do beside it.
std::optional<Hover> OverStreet(const CKestView& view, const MapMouse& mouse) {
    CStreetLayer* streets = view.GetCanvas().GetStreets();
    if (!streets || !Prefs().ShowStreets || !Prefs().ShowStreetPopups) return std::nullopt;
    const QString name = streets->GetStreetNameAt(mouse.geo);
    if (name.isEmpty()) return std::nullopt;
    if (Prefs().ClickStreetLabels) {
        return Hover{.hint = {MapCursor::kStreetLabel,
                              name + ".  Click mouse to add this text label to map."},
                     .street = name};
    }
    return Hover{.hint = {IdleHint(view, mouse).cursor, name}, .street = name};
}

Hover FindHover(const CKestView& view, const MapMouse& mouse) {
    if (const std::optional<MapHint> grip = CSheetDragTool::GetHint(view, mouse)) return {*grip};
    // Ctrl lets the tool work right up to the edge, and on top of objects.
    if (mouse.ctrl && !mouse.shift && !mouse.rightButton) return {IdleHint(view, mouse)};
    // Objects inside the margin are not looked for, because a press there scrolls the map.
    if (IsNearEdge(mouse.point, view.size(), kTravelMargin))
        return {CTravelTool::GetHint(view, mouse)};

    // With the waypoint tool only waypoints and GPS routes respond, and with the other tools only
    // the objects of the map. Either search may come back empty, and then a street gets its turn.
    const bool forGps = view.GetFrame().GetCurrentTool() == KestMapTool::kWaypoint;
    std::optional<Hover> hover =
        forGps ? OverGpsObject(view, mouse.geo) : OverMapObject(view, mouse);
    if (!hover) hover = OverStreet(view, mouse);
    return hover ? *hover : Hover{IdleHint(view, mouse)};
}

}  // namespace

void UpdateHover(CKestView& view, const MapMouse& mouse) {
    const Hover hover = FindHover(view, mouse);
    MapToolState& hot = view.m_toolState;
    const bool hasLabel = IsLine(hover.object) || !hover.street.isEmpty();
    // A label stays where it first appeared.
    const bool labelChanged =
        hasLabel != hot.m_ptHotLabel.has_value() ||
        (hasLabel && (hover.object != hot.m_pHotObject || hover.street != hot.m_strHotText));
    // The hot fields hold the previous result until they are assigned below, so the comparisons
    // have to come first. Moving along one street keeps the label's place, crossing to a street of
    // another name moves it to the mouse, and leaving for empty map resets it.
    if (labelChanged) hot.m_ptHotLabel = hasLabel ? std::optional(mouse.point) : std::nullopt;
    // A change of hover.route alone, or between objects that have no label, asks for no repaint.
    if (labelChanged || hover.waypoint != hot.m_pHotWaypoint || hover.leg != hot.m_pHotLeg)
        view.Invalidate();

    hot.m_pHotObject = hover.object;
    hot.m_pHotWaypoint = hover.waypoint;
    hot.m_pHotLeg = hover.leg;
    hot.m_pHotRoute = hover.route;
    hot.m_strHotText = hover.street;
    view.SetCursor(hover.hint.cursor);
    SetStatusMessage(hover.hint.status);
}

QString DescribeLine(const CKestObject& object) {
    if (object.m_nType == KestObjectType::Route) {
        const auto& route = static_cast<const CKestRoute&>(object);
        return WithName(route.m_strName, FormatUserDistance(route.m_nLength, UnitSuffix::kLong));
    }
    if (object.m_nType != KestObjectType::Azimuth) return {};
    const auto& line = static_cast<const CKestAzimuth&>(object);
    // The bearing is formatted for the place where the line starts; a line without stored points
    // uses its position instead.
    const CGeoPoint start = line.m_arPoints.empty() ? line.GetPosition() : line.m_arPoints.front();
    return WithName(line.m_strName, FormatUserBearing(line.GetSegmentAzimuth(0), start) + ", " +
                                        FormatUserDistance(line.m_nDistance, UnitSuffix::kLong));
}

QString DescribeDirection(CGeoPoint from, CGeoPoint to) {
    double bearing = 0;
    // Fills in `bearing` along with the distance it returns.
    const uint32_t feet = GetDistanceFeet(from, to, &bearing);
    return "Dir: " + FormatUserBearing(bearing, from) + ", " +
           FormatUserDistance(feet, UnitSuffix::kLong);
}

bool IsNearEdge(PixelPoint point, PixelSize size, int margin) {
    // The smallest of the four distances decides, and it is negative beyond an edge. In a view 800
    // pixels wide with a margin of 16, x = 784 is near the right edge (800 - 784 = 16), while x =
    // 783 is not.
    return std::min({point.x(), point.y(), size.width() - point.x(), size.height() - point.y()}) <=
           margin;
}

}  // namespace kest
