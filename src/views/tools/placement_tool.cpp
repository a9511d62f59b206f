/*
 * Creates symbols, text labels, notes, waypoints and direction lines where the user presses.
 * OnLButtonDown picks the kind by the cursor that the hover has set, and by the current tool where
 * two kinds share a cursor. DecidePlacement settles whether a symbol, label or line is made at
 * once, goes through its editor or is dropped. The compass works in two presses through the shared
 * anchor: the first sets it, and a later one draws a line from it or picks it up.
 */
#include "views/tools/placement_tool.h"

#include <memory>
#include <utility>

#include "document/kest_doc.h"
#include "document/position_text.h"
#include "document/styles/kest_style_table.h"
#include "document/ui/object_editing.h"
#include "geo/distance.h"
#include "platform/services/prompts.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"
#include "views/editing_hosts.h"
#include "views/kest_view.h"

namespace kest {
namespace {

/// A press nearer than this to the anchor picks it up.
constexpr int kAnchorReach = 25;
constexpr int kLowestLabelledElevation = -998;

enum class Placement { Cancel, AsItIs, WithEditor };

/// Sees to it that a new object does not vanish unnoticed because its style hides it here.
Placement DecidePlacement(const CKestView& view, CKestStyle& style, int showEditor,
                          const QString& kind) {
    // An editor that is due anyway takes precedence, and the style's levels are then not looked
    // at.
    if (showEditor) return Placement::WithEditor;
    if (style.IsShownOnLevel(view.GetLevel())) return Placement::AsItIs;
    switch (Ask("Do you want to make the default " + kind + " visible on this map level?",
                "Display on this map level?", Buttons::YesNoCancel, Icon::Warning)) {
    case Answer::Yes:
        // This changes the style itself and not just the new object, so other objects of that
        // style show on this level too.
        style.m_wLevelMask |= LevelBit(view.GetLevel());
        return Placement::AsItIs;
    case Answer::No:
        return Placement::WithEditor;
    default:
        return Placement::Cancel;
    }
}

/// Adds a symbol or a text label, which stays only if its editor, when one is due, ends with OK.
template <typename Object>
void Place(CKestView& view, CObjectList<Object>& list, std::unique_ptr<Object> made, int showEditor,
           const QString& kind) {
    // Settled before the list takes the object over: on Cancel, `made` still owns it and destroys
    // it.
    const Placement placement = DecidePlacement(view, *made->m_pStyle, showEditor, kind);
    if (placement == Placement::Cancel) return;
    Object* object = list.Add(std::move(made));
    // The object is already in the list while its editor runs, so any result but Ok has to take it
    // out again. Without an editor it simply stays.
    if (placement == Placement::WithEditor && Edit(*object) != ObjectAction::Ok) {
        list.Delete(object);
    } else {
        view.GetDocument().SetModifiedFlag();
    }
    view.RefreshObjects();
}

QString ElevationText(int feet) {
    // An elevation of -998 still gets a text, while -999 leaves the label empty.
    if (!Prefs().TextLabelDefaultToElevation || feet < kLowestLabelledElevation) return {};
    return FormatUserElevation(feet);
}

}  // namespace

// The editing cursor is claimed only over a leg of the active GPS route, where the press inserts a
// waypoint. Other presses with that cursor are refused and left to the other tools.
bool CPlacementTool::OnLButtonDown(const MapMouse& mouse) {
    const MapCursor cursor = m_view.GetCursor();
    if (cursor == MapCursor::kSymbol) {
        PlaceSymbol(mouse.geo);
    } else if (cursor == MapCursor::kText) {
        PlaceText(mouse.geo);
    } else if (cursor == MapCursor::kWaypoint ||
               (cursor == MapCursor::kEdit && State().m_pHotLeg)) {
        PlaceWaypoint(m_view, mouse.geo);
    } else if (cursor != MapCursor::kCrosshair && cursor != MapCursor::kAnchor) {
        // Past this test the cursor is a crosshair or an anchor. Notes and the compass both use
        // the crosshair, so the current tool decides between them.
        return false;
    } else if (m_view.GetFrame().GetCurrentTool() == KestMapTool::kNotes) {
        PlaceNote(mouse.geo);
    } else {
        // Returns without the common RefreshHover, which would replace the status message set for
        // a new anchor. DrawDirectionLine refreshes the hover itself.
        UseCompass(mouse);
        return true;
    }
    m_view.RefreshHover();
    return true;
}

void CPlacementTool::PlaceSymbol(CGeoPoint point) {
    Place(m_view, m_view.GetDocument().m_rootGroup.m_lstSymbols,
          std::make_unique<CKestSymbol>(point, GetStyleTable().GetDefaultSymbolStyle()),
          Prefs().ShowSymbolProperties, "symbol");
}

void CPlacementTool::PlaceText(CGeoPoint point) {
    Place(m_view, m_view.GetDocument().m_rootGroup.m_lstTexts,
          std::make_unique<CKestText>(point, ElevationText(m_view.GetElevation(point)),
                                      GetStyleTable().GetDefaultTextStyle()),
          Prefs().ShowTextProperties, "text label");
}

void CPlacementTool::PlaceNote(CGeoPoint point) {
    CSidePanes* panes = CSidePanes::Newest();
    if (!panes) return;
    GetFrameHost().ShowNotesView();
    panes->AddNoteAt(point, m_view.GetLevel());
    m_view.GetDocument().SetModifiedFlag();
    m_view.RefreshObjects();
}

void CPlacementTool::UseCompass(const MapMouse& mouse) {
    // The distance is taken in pixels on the screen: a press 24 pixels from the anchor picks it
    // up, and one at 25 draws a line.
    if (!State().m_ptAnchor) {
        SetAnchor(mouse.geo);
        SetStatusMessage("Click on anchor to pick it up; elsewhere to draw bearing line");
    } else if (GetPointDistance(m_view.GeoToClient(*State().m_ptAnchor), mouse.point) <
               kAnchorReach) {
        SetAnchor(std::nullopt);
    } else {
        DrawDirectionLine(mouse);
    }
}

void CPlacementTool::DrawDirectionLine(const MapMouse& mouse) {
    const CGeoPoint anchor = *State().m_ptAnchor;
    CKestAzimuthStyle* style = GetStyleTable().GetDefaultAzimuthStyle();
    const Placement placement =
        DecidePlacement(m_view, *style, Prefs().ShowAzimuthProperties, "azimuth");
    if (placement == Placement::Cancel) return;

    CKestDoc& doc = m_view.GetDocument();
    CKestAzimuth* line = doc.m_rootGroup.m_lstAzimuths.Emplace(anchor, mouse.geo, style);
    doc.SetModifiedFlag();
    m_view.RefreshObjects();
    if (placement == Placement::WithEditor) {
        // The right-button handling works on the hot object, so the line has to be made hot before
        // the editor is opened that way.
        State().m_pHotObject = line;
        m_view.OnRButtonDown(mouse);
    }
    // In radial mode the anchor stays, and further lines fan out from it. Otherwise it moves to
    // the end of this line, so that the next one continues from there.
    if (!Prefs().AzimuthRadialMode) SetAnchor(mouse.geo);
    m_view.RefreshHover();
}

/// The GPS list measures its distances from the anchor.
void CPlacementTool::SetAnchor(std::optional<CGeoPoint> anchor) {
    State().m_ptAnchor = anchor;
    // Set here because the next press is judged by the cursor, even if the mouse has not moved in
    // between.
    m_view.SetCursor(anchor ? MapCursor::kCrosshair : MapCursor::kAnchor);
    m_view.Invalidate();
    m_view.GetDocument().RefreshGpsList();
}

void PlaceWaypoint(CKestView& view, CGeoPoint point) {
    // A route without a name is listed by its ends.
    if (view.AddWaypoint({.position = point})) AnnounceGpsRoutesChanged();
    view.RefreshObjects();
}

}  // namespace kest
