/*
 * Paints a group's objects and can tell beforehand whether there are any to paint. Draw lays the
 * kinds down in a fixed order, so that later ones cover earlier ones: routes, direction lines,
 * texts, symbols, GPS objects, notes, then the sub-folders by recursion. Nothing is measured here:
 * m_bOnScreen and a label's pixel extent must be up to date before Draw runs. Lines follow the
 * exact magnification, while pictures and lettering take a step from WholeScale.
 */
#include <algorithm>

#include "document/document_hosts.h"
#include "document/objects/kest_group.h"
#include "document/objects/painter_state.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

/// Pictures stay crisp only at a whole multiple or a whole fraction of their size.
double WholeScale(double magnification) {
    // The 0.01 lets 1.995 count as 2. Otherwise 2.7 gives 2, and 0.3 gives 1/3, since 3.33 rounds
    // to 3. `magnification` must be above zero, as it is divided by.
    const int times = FloorToInt(magnification + 0.01);
    return times >= 1 ? times : 1.0 / RoundToInt(1 / magnification);
}

template <typename List>
void DrawLines(QPainter& painter, const CViewGeometry& view, const List& lines) {
    const PixelPoint origin = view.GetImageOrigin();
    for (const auto* line : lines) {
        if (line->m_bOnScreen) line->Draw(painter, origin.x(), origin.y(), view.GetMagnification());
    }
}

template <typename Object>
void DrawAt(QPainter& painter, PixelPoint place, const Object& object, double scale) {
    const PainterAt at(painter, place);
    // Scaling follows the move to `place`, so the object grows or shrinks about its own position.
    // Only shrinking is smoothed; whole multiples keep hard pixel edges.
    painter.scale(scale, scale);
    if (scale < 1) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    object.Draw(painter, 0, 0);
}

template <typename Object>
void DrawAtPosition(QPainter& painter, const CViewGeometry& view, const Object& object,
                    double scale) {
    if (object.m_bOnScreen) DrawAt(painter, view.GeoToClient(object.GetPosition()), object, scale);
}

/// The least move that brings `low` to `high` between `roomLow` and `roomHigh`; what does not fit
/// keeps its start.
int MoveBetween(int low, int high, int roomLow, int roomHigh) {
    // With room from 0 to 100, a box from -5 to 20 moves by 5 and one from 90 to 110 by -10. One
    // from 20 to 150 moves by -20 rather than -50, so it starts at 0 and runs over the far end.
    if (low < roomLow) return roomLow - low;
    return high > roomHigh ? std::max(roomHigh - high, roomLow - low) : 0;
}

/// A label is lettering beside a place rather than the place itself, so on paper it may move
/// in from the edge to be read whole.
void DrawLabel(QPainter& painter, const CMapViewHost& host, const CKestText& label, double scale) {
    if (!label.m_bOnScreen) return;
    PixelPoint place = host.GetGeometry().GeoToClient(label.GetPosition());
    const std::optional<PixelRect> room = host.GetLabelRoom();
    // A label whose place lies outside the room is not pulled in. The extent is relative to the
    // place and unscaled: with -20 to 20, a scale of 2 and a place at 30, the box is -10 to 70,
    // and a room from 0 moves it by 10.
    if (room && room->Contains(place)) {
        const PixelRect& extent = label.m_rcPixelExtent;
        const auto scaled = [scale](int pixels) { return RoundToInt(pixels * scale); };
        const PixelRect box{place.x() + scaled(extent.left), place.y() + scaled(extent.top),
                            place.x() + scaled(extent.right), place.y() + scaled(extent.bottom)};
        place += PixelPoint(MoveBetween(box.left, box.right, room->left, room->right),
                            MoveBetween(box.top, box.bottom, room->top, room->bottom));
    }
    DrawAt(painter, place, label, scale);
}

void DrawGpsObjects(QPainter& painter, const CMapViewHost& host, const CKestGroup& group) {
    const CViewGeometry& view = host.GetGeometry();
    // Capped at 1, so GPS objects shrink with the map but are not enlarged with it.
    const double zoom = std::min(view.GetMagnification(), 1.0);
    const CKestGpsRoute* active = GetFrameHost().GetActiveGpsRoute();
    // Two passes put the active route above the others. With no active route, the first pass draws
    // them all.
    for (const bool onTop : {false, true}) {
        for (const CKestGpsRoute* route : group.m_lstGpsRoutes) {
            if (route->m_bOnScreen && (route == active) == onTop) route->Draw(painter, zoom);
        }
    }

    const CKestWaypoint* hot = host.GetHotWaypoint();
    const CKestWaypoint* hotLegEnd = host.GetHotLeg() ? host.GetHotLeg()->m_pTo : nullptr;
    for (const CKestWaypoint* waypoint : group.m_lstWaypoints) {
        // Either pointer may be null, which matches no waypoint.
        if (waypoint == hot || waypoint == hotLegEnd) continue;
        DrawAtPosition(painter, view, *waypoint, WholeScale(zoom));
    }
}

template <typename List>
bool AnyOnScreen(const List& objects) {
    return std::ranges::any_of(objects, [](const auto* object) { return object->m_bOnScreen; });
}

}  // namespace

bool CKestGroup::DrawsAnything() const {
    if (!IsShown()) return false;
    // These tests follow the kinds and the conditions in Draw, so a kind added there needs one
    // here as well.
    if (AnyOnScreen(m_lstRoutes) || AnyOnScreen(m_lstAzimuths) || AnyOnScreen(m_lstTexts) ||
        AnyOnScreen(m_lstSymbols) || AnyOnScreen(m_lstNotes))
        return true;
    if (Prefs().ShowWaypoints && (AnyOnScreen(m_lstWaypoints) || AnyOnScreen(m_lstGpsRoutes)))
        return true;
    return std::ranges::any_of(m_lstFolders,
                               [](const CKestGroup* folder) { return folder->DrawsAnything(); });
}

bool CKestGroup::Draw(QPainter& painter, bool recurse, bool shownOnly) const {
    const CMapViewHost* host = GetMapViewHost();
    if (!host || (shownOnly && !IsShown())) return false;
    const CViewGeometry& view = host->GetGeometry();
    const double scale = WholeScale(view.GetMagnification());

    DrawLines(painter, view, m_lstRoutes);
    DrawLines(painter, view, m_lstAzimuths);
    for (const CKestText* text : m_lstTexts) DrawLabel(painter, *host, *text, scale);
    for (const CKestSymbol* symbol : m_lstSymbols) DrawAtPosition(painter, view, *symbol, scale);
    if (Prefs().ShowWaypoints) DrawGpsObjects(painter, *host, *this);
    for (const CKestNote* note : m_lstNotes) DrawAtPosition(painter, view, *note, scale);
    if (recurse) {
        // The result is ignored: a hidden sub-folder draws nothing but does not make this call
        // fail. With `shownOnly` false, hidden ones are drawn too.
        for (const CKestGroup* folder : m_lstFolders) folder->Draw(painter, true, shownOnly);
    }
    return true;
}

}  // namespace kest
