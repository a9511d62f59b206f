// The main map view's set-up, its load step, and the notices that it listens to.

#include "views/kest_view.h"

#include "document/kest_doc.h"
#include "mapdata/catalog_manager.h"
#include "views/overview_view.h"
#include "views/tools/camera_tool.h"
#include "views/tools/edit_tool.h"
#include "views/tools/move_tool.h"
#include "views/tools/placement_tool.h"
#include "views/tools/route_tool.h"
#include "views/tools/sheet_drag_tool.h"
#include "views/tools/travel_tool.h"
#include "views/tools/zoom_tool.h"

namespace kest {
namespace {

/// Returns whether `pointer` pointed to `deleted`.
template <typename T, typename Deleted>
bool Forget(T*& pointer, const Deleted& deleted) {
    // Where the two types differ, the pointer is converted to the base class, so a waypoint can be
    // matched against the CKestObject being deleted.
    if (pointer != &deleted) return false;
    pointer = nullptr;
    return true;
}

}  // namespace

CKestView::CKestView(CMapEnvironment& environment, CMapFrameHost& frame, CKestDoc& doc,
                     QWidget* parent)
    : CMapView(environment, doc, {}, parent), m_frame(frame) {
    setAccessibleName("Map");
    setFocusPolicy(Qt::StrongFocus);
    AddTool<CTravelTool>();
    AddTool<CZoomTool>();
    AddTool<CSheetDragTool>();
    AddTool<CCameraTool>();
    AddTool<CRouteTool>();
    AddTool<CPlacementTool>();
    AddTool<CMoveTool>();
    AddTool<CEditTool>();
    // The view registers itself last, once its tools exist. Both registrations must be undone in
    // the destructor.
    doc.AddView(this);
    environment.GetCatalogManager().AddListener(*this);
}

CKestView::~CKestView() {
    // Notices stop first, so that none arrives while the tools and the sheet are being taken down.
    GetEnvironment().GetCatalogManager().RemoveListener(*this);
    GetDocument().RemoveView(this);
    // These may still call the view as they go.
    ReleaseCapture();
    m_tools.clear();
    m_pSheet.reset();
}

void CKestView::SetOverviews(COverviewView& upper, COverviewView& lower) {
    m_upperOverview = &upper;
    m_lowerOverview = &lower;
    // The lower overview is attached with the upper one as its argument, the upper one with none.
    upper.Attach(*this, nullptr);
    lower.Attach(*this, &upper);
}

std::vector<COverviewView*> CKestView::GetOverviews() const {
    // Gives both overviews or none, so callers need no null checks.
    if (!m_upperOverview || !m_lowerOverview) return {};
    return {m_upperOverview, m_lowerOverview};
}

void CKestView::SetSheet(std::unique_ptr<CSheetArea> sheet) { m_pSheet = std::move(sheet); }

void CKestView::OnInitialUpdate() {
    m_frame.ResetToolAndPanes();
    CancelCapture();
    // Drops every pointer to hot, drawn or flown objects at once.
    m_toolState = {};
    m_reload.ForgetNewMaps();
    SetCursor(MapCursor::kArrow);
    ResetPosition();
}

void CKestView::SetStartPosition(int level, CGeoPoint center) {
    m_start.level = level;
    m_start.center = center;
}

void CKestView::ResetPosition() {
    m_toolState.m_ptAnchor.reset();
    GetCanvas().ResetPosition();
    Invalidate();
}

// Answers false while the start-up tasks run, so a caller that asks first does not enter Load
// again from within them.
bool CKestView::NeedsLoad() const {
    // Sampling moves show the map where it is drawn so far; it is drawn once they end.
    if (!GetDocument().m_bRegionReady || m_start.phase == Startup::kRunning || size().isEmpty() ||
        (m_sampling.depth > 0 && !GetEnvironment().Has3DArea()))
        return false;
    // Any one of these is reason enough: start-up still due, no position yet, a resize, parts
    // still to be drawn, or a prompt to show.
    return m_start.phase == Startup::kDue || !GetCanvas().IsPositioned() ||
           m_start.recenterPending || GetCanvas().HasPending() || IsNoMapPromptDue();
}

void CKestView::Load() {
    if (m_start.phase == Startup::kDue) {
        // Set before the tasks run, because NeedsLoad relies on it. If they return false the phase
        // stays here, and NeedsLoad keeps answering false.
        m_start.phase = Startup::kRunning;
        if (!m_frame.RunStartupTasks()) return;
        m_start.phase = Startup::kDone;
        // Start-up itself no longer counts as a reason, so the load goes on only if another one
        // remains.
        if (!NeedsLoad()) return;
    }

    if (!GetCanvas().IsPositioned()) {
        PositionAfresh();
    } else if (m_start.recenterPending) {
        // The map stays where it is on the screen; only the part that shows changes.
        GoTo(ClientToGeo(PixelPoint((width() + 1) / 2, (height() + 1) / 2)));
        GetDocument().UpdateTitle();
    }

    // Passed to DrawPending to bring the objects' screen rectangles up to date and schedule a
    // repaint while the drawing is under way.
    const auto showProgress = [this] {
        UpdateObjectScreenRects(false);
        update();
    };
    if (GetCanvas().DrawPending(showProgress)) UpdateObjectScreenRects(false);
    // Asked only after the drawing above, as the last step that may need the user.
    if (IsNoMapPromptDue()) {
        update();
        PromptNoMapAvailable();
    }
    // The map under a resting mouse may have changed, so the magnifier is refreshed without
    // waiting for a move.
    if (m_mouse) UpdateMagnifier(m_mouse->point);
}

// Only sets a flag that NeedsLoad reports, so several resizes in a row can be settled by one Load.
void CKestView::resizeEvent(QResizeEvent*) { m_start.recenterPending = true; }

std::optional<ExportArea> CKestView::GetExportArea() const {
    const CSheetArea* sheet = GetShownSheet();
    if (!sheet) return std::nullopt;
    return ExportArea{sheet->GetArea(), sheet->AreNotesAttached()};
}

void CKestView::DetachNotesFromExportArea() {
    if (m_pSheet) m_pSheet->SetAttachNotes(false);
}

void CKestView::ClearHotObjects() { m_toolState.ClearHot(); }

// Returns the view's own state by reference, so all its tools share one set of hot objects and
// routes.
MapToolState& CMapTool::State() const { return m_view.m_toolState; }

void CKestView::DropDrawnRoute() {
    // The pointer is cleared before the capture is cancelled, so whatever runs during the
    // cancelling no longer finds the route. Without a drawn route, the capture is left alone.
    if (std::exchange(m_toolState.m_pDrawRoute, nullptr)) CancelCapture();
}

void CKestView::OnObjectDeleted(const CKestObject& object) {
    // Every pointer is checked, since one route may be hot, drawn and flown at the same time. A
    // pointer missed here would dangle.
    Forget(m_toolState.m_pHotObject, object);
    Forget(m_toolState.m_pHotWaypoint, object);
    Forget(m_toolState.m_pHotRoute, object);
    Forget(m_toolState.m_pFlyRoute, object);
    if (Forget(m_toolState.m_pDrawRoute, object)) CancelCapture();
}

void CKestView::OnLegDeleted(const CKestGpsLeg& leg) { Forget(m_toolState.m_pHotLeg, leg); }

void CKestView::OnWaypointReplaced(const CKestWaypoint& old, CKestWaypoint& replacement) {
    // A hot waypoint stays hot through the exchange; without this the pointer would still refer to
    // the old object.
    if (m_toolState.m_pHotWaypoint == &old) m_toolState.m_pHotWaypoint = &replacement;
}

void CKestView::OnCatalogsReloaded() {
    // Done even without a position, since the reload has already taken in the new maps.
    m_reload.ForgetNewMaps();
    if (!GetCanvas().IsPositioned()) return;
    // Must be set before GoTo, which moves to the same centre and so brings no change of place by
    // itself.
    m_reload.reset = Reset::kKeepMagnification;
    GoTo(GetCanvas().GetVisibleCenter());
}

void CKestView::OnMyMapsChanged() {
    constexpr int kLevelOfDownloads = 5;
    // Only takes note of the change. The second flag records that the view was at that level when
    // a notice came, and leaving the level does not clear it here.
    m_reload.catalogsChanged = true;
    if (GetLevel() == kLevelOfDownloads) m_reload.atLevelOfDownloads = true;
}

}  // namespace kest
