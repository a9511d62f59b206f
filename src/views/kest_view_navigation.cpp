// Moving and zooming the main map.

#include "document/kest_doc.h"

#include <algorithm>
#include <optional>
#include <utility>
#include "mapdata/catalog_manager.h"
#include "platform/base/scope_guard.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"
#include "views/kest_view.h"
#include "views/overview_view.h"

namespace kest {

void CKestView::GoTo(CGeoPoint& center, int level, bool mark, double magnification) {
    CMapCanvas& canvas = GetCanvas();
    const bool in3d = GetEnvironment().Has3DArea();
    center = GetEnvironment().ClampToRegion(center);
    level = level > 0 ? std::min(level, GetDocument().m_nLevels) : std::max(GetLevel(), 1);
    if (!GetDocument().m_bRegionReady) return;

    const Reset forced = std::exchange(m_reload.reset, Reset::kNone);
    const bool levelChanged =
        level != GetLevel() || magnification > 0 || forced == Reset::kAsNewLevel;
    const bool fullReset =
        forced != Reset::kNone || levelChanged || (!in3d && canvas.IsFarFrom(center));
    if (fullReset) {
        if (m_reload.catalogsChanged && !in3d) {
            GetEnvironment().GetCatalogManager().ReloadCatalogs();
            // The reload has shown the present place anew, if there was one.
            if (canvas.IsPositioned()) return;
        }
        ResetScale(center, level, magnification, levelChanged);
    } else if (ReloadsForNewMaps()) {
        return;
    }

    m_start.recenterPending = false;
    canvas.CenterOn(center, size());
    if (!in3d && m_sampling.depth > 0) {
        m_sampling.overviewsOwed = true;
    } else if (!in3d) {
        for (COverviewView* overview : GetOverviews()) overview->CenterOn(center);
    }
    if (!in3d && m_sampling.depth > 0) {
        // The image is moved and drawn once, after the last of the moves; only the elevations
        // at the centre, where a line is sampled, follow each one.
        canvas.LoadElevationsAround(center);
        m_sampling.objectsOwed = true;
    } else if (canvas.UpdateViewArea() || fullReset) {
        UpdateObjectScreenRects(fullReset);
    }
    if (fullReset) {
        GetDocument().UpdateTitle();
        if (m_pSheet) m_pSheet->OnMapScaleChanged();
    }
    FinishGoTo(center, mark);
}

void CKestView::ResetScale(CGeoPoint center, int level, double magnification, bool levelChanged) {
    const bool in3d = GetEnvironment().Has3DArea();
    const double factor = magnification > 0 ? magnification : levelChanged ? 1 : GetMagnification();
    if (levelChanged) m_noMapPrompt.askedAtLevel = 0;
    if (!in3d) GetCanvas().ClearMapCache();
    GetCanvas().SetScale(MapScale::ForLevel(GetDocument(), level, center, factor));
    DropDrawnRoute();
    ClearHotObjects();
    if (in3d) return;

    if (m_sampling.depth == 0) ShowOverviewCodes(level, center);
    if (levelChanged && magnification == 0) {
        GetEnvironment().GetCatalogManager().ClearDiscRequests();
        if (m_pSheet) m_pSheet->SnapAreaToGrid();
    }
}

void CKestView::ShowOverviewCodes(int level, CGeoPoint center) {
    const MapLevel& record = GetDocument().m_aLevels.at(level);
    if (m_upperOverview) m_upperOverview->ShowCode(record.firstOverviewCode, center);
    if (m_lowerOverview) m_lowerOverview->ShowCode(record.secondOverviewCode, center);
}

CKestView::SamplingMoves::~SamplingMoves() {
    CKestView& view = m_view;
    if (--view.m_sampling.depth > 0) return;
    // The image catches up with where the moves left the map.
    if (!view.GetEnvironment().Has3DArea()) view.GetCanvas().UpdateViewArea();
    if (std::exchange(view.m_sampling.objectsOwed, false)) view.UpdateObjectScreenRects(true);
    // The overviews may have missed a fresh start of the map, which they take part in.
    if (std::exchange(view.m_sampling.overviewsOwed, false) && view.GetCanvas().IsPositioned() &&
        !view.GetEnvironment().Has3DArea()) {
        view.ShowOverviewCodes(view.GetLevel(), view.GetCanvas().GetVisibleCenter());
    }
    view.Invalidate();
}

bool CKestView::ReloadsForNewMaps() {
    if (!std::exchange(m_reload.atLevelOfDownloads, false)) return false;
    const bool reload = AskYesNo(
        "KEST! needs to reload the map window in order to use the maps you've\n"
        "just downloaded. Do you want to do this now? If not, the maps will\n"
        "not be available for viewing until you change levels.",
        "Load new maps?");
    if (reload) GetEnvironment().GetCatalogManager().ReloadCatalogs();
    return reload;
}

void CKestView::FinishGoTo(CGeoPoint center, bool mark) {
    Prefs().LastPointLon = center.GetLongitude();
    Prefs().LastPointLat = center.GetLatitude();
    // The map shows nothing new until sampling moves end, and a paint of it now would cost as
    // much as the move: the coordinates that follow the moves would paint it with them.
    if (m_sampling.depth == 0) {
        const ScopedValue moving(m_objectPicture.movingOnly, true);
        Invalidate();
    }
    if (mark) {
        // A sampling move would show its mark on an image that stays where it was; the image and
        // the mark of the last move are drawn once the moves end.
        if (m_sampling.depth == 0) ShowMark(center);
        UpdateMagnifier(GeoToClient(center));
        m_frame.SetCursorPosition(center, true);
    }
}

void CKestView::PositionAfresh() {
    const CGeoRect region = GetEnvironment().GetRegionBounds();
    const int level = std::exchange(m_start.level, 0);
    CKestGroup& objects = GetDocument().m_rootGroup;
    if (level > 0 && !region.ContainsPoint(m_start.center))
        m_start.center = objects.GetBoundsForLevels(kAllLevels).CenterPoint();
    if (level > 0 && region.ContainsPoint(m_start.center)) {
        GoTo(m_start.center, level);
    } else {
        GoTo(region.CenterPoint(), 1);
    }

    // A second look keeps the new image, so a document opened where there are no maps does not
    // greet the user with a prompt.
    GetCanvas().UpdateViewArea();
    if (CSheetArea* sheet = GetShownSheet()) sheet->Hide();
    if (objects.CountObjects(KestObjectType::Note) > 0) GetFrameHost().ShowNotesView();
}

void CKestView::ReloadMap() {
    if (!GetCanvas().IsPositioned()) return;
    m_reload.reset = Reset::kAsNewLevel;
    GoTo(GetCanvas().GetVisibleCenter());
}

double CKestView::SetMagnification(double factor, bool aboutClickPoint) {
    const double previous = GetMagnification();
    if (factor == previous || !GetCanvas().IsPositioned()) return previous;
    const std::optional<PixelPoint> click =
        aboutClickPoint ? std::exchange(m_toolState.m_ptClickPoint, std::nullopt) : std::nullopt;
    CGeoPoint center = click ? ClientToGeo(*click) : GetCanvas().GetVisibleCenter();
    GoTo(center, 0, false, factor);
    if (click) MovePointerTo(GeoToClient(center));
    return previous;
}

bool CKestView::IsNoMapPromptDue() const {
    return GetLevel() >= 2 && GetCanvas().IsCacheEmpty() &&
           GetLevel() != m_noMapPrompt.askedAtLevel && !m_noMapPrompt.off;
}

void CKestView::PromptNoMapAvailable() {
    if (m_noMapPrompt.off || std::exchange(m_noMapPrompt.askedAtLevel, GetLevel()) == GetLevel())
        return;
    const bool editionLacksLevel =
        GetLevel() >= 4 && GetEnvironment().GetCatalogManager().IsSoleProduct("QG");
    const NoMapAnswer answer = m_frame.AskNoMapAvailable(editionLacksLevel);
    if (answer == NoMapAnswer::kGoOnline) GetFrameHost().OpenURL({});
    if (answer == NoMapAnswer::kDontAskAgain) m_noMapPrompt.off = true;
}

}  // namespace kest
