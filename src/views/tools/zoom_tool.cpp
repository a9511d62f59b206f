/*
 * Chooses a zoom cursor from the level, the shift key or right button and the maps at hand, and
 * lets a click act on that cursor. GetHint makes the choice; OnLButtonDown reads the cursor back
 * instead of deciding again, so a click does what the cursor promised. Levels rise from 1, the
 * coarsest, to the document's m_nLevels.
 */
#include "views/tools/zoom_tool.h"

#include "core/text_constants.h"
#include "document/kest_doc.h"
#include "mapdata/catalog_manager.h"
#include "views/kest_view.h"

namespace kest {
namespace {

bool ZoomsOut(const MapMouse& mouse) { return mouse.shift || mouse.rightButton; }

bool IsAtFinestLevel(const CKestView& view) {
    return view.GetLevel() >= view.GetDocument().m_nLevels;
}

// True only if a positive level is reported and the catalog tree has no leaf of that level at the
// point; a level of 0 never limits the zoom.
bool LacksCloserMaps(CMapEnvironment& environment, CGeoPoint point) {
    const int level = environment.GetDimUnavailableLevel();
    return level > 0 && !environment.GetCatalogManager().CatalogTree.FindLeafInRect(
                            CGeoRect::FromPoint(point), LevelFlag(level));
}

}  // namespace

MapHint CZoomTool::GetHint(const CKestView& view, const MapMouse& mouse) {
    const bool coarsest = view.GetLevel() <= 1;
    if (ZoomsOut(mouse)) {
        if (coarsest) return {MapCursor::kZoomLimit, "Minimum zoom (release shift key to zoom in)"};
        return {MapCursor::kZoomOut, hint::kZoomOut};
    }
    if (IsAtFinestLevel(view))
        return {MapCursor::kZoomLimit, "Maximum zoom (hold shift key to zoom out)"};
    if (LacksCloserMaps(view.GetEnvironment(), mouse.geo)) {
        return {MapCursor::kZoomLimit,
                coarsest ? "Maximum zoom at this location"
                         : "Maximum zoom at this location (hold shift key to zoom out)"};
    }
    return {MapCursor::kZoomIn, hint::kZoomIn};
}

bool CZoomTool::OnLButtonDown(const MapMouse& mouse) {
    switch (m_view.GetCursor()) {
    case MapCursor::kZoomIn:
        CenterAt(mouse.geo, m_view.GetLevel() + 1);
        return true;
    case MapCursor::kZoomOut:
        CenterAt(mouse.geo, m_view.GetLevel() - 1);
        return true;
    case MapCursor::kCentering:
        CenterAt(mouse.geo, m_view.GetLevel());
        return true;
    case MapCursor::kZoomLimit:
        // At the coarsest level a click to zoom out is used up without effect.
        if (!ZoomsOut(mouse)) OfferMoreMaps();
        return true;
    default:
        return false;
    }
}

void CZoomTool::CenterAt(CGeoPoint point, int level) {
    m_view.GoTo(point, level);
    // The pointer follows the clicked place to where it now lies, so further clicks zoom on the
    // same spot.
    m_view.MovePointerTo(m_view.GeoToClient(point));
}

void CZoomTool::OfferMoreMaps() {
    // The limit has two causes: below the finest level maps are missing just here, which gets a
    // prompt; at the finest level state maps may be offered, and the question comes up only if
    // both catalog checks pass.
    if (!IsAtFinestLevel(m_view)) return m_view.PromptNoMapAvailable();
    const CCatalogManager& catalogs = m_view.GetEnvironment().GetCatalogManager();
    if (catalogs.HasProduct("BW1") && !catalogs.HasStateProduct() &&
        m_view.GetFrame().OfferStateMaps())
        GetFrameHost().OpenURL({});
}

}  // namespace kest
