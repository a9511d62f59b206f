// Composing the main map, for the screen and for outputs.

#include <malloc.h>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "document/kest_doc.h"
#include "platform/base/scope_guard.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"
#include "views/canvas/parallel_for.h"
#include "views/compile/map_compiler.h"
#include "views/grid/coordinate_grid.h"
#include "views/kest_view.h"
#include "views/map_decorations.h"
#include "views/overview_view.h"
#include "views/tools/map_hover.h"

namespace kest {
namespace {

/// Fewer are shaped and rendered one by one as they are drawn, for sharing the work out costs
/// more.
constexpr size_t kLabelsWorthSharing = 64;

/// The waypoints whose labels a draw of the document's objects would show.
std::vector<const CKestWaypoint*> WaypointsOnScreen(CKestGroup& root) {
    // Relies on the m_bOnScreen marks, so UpdateObjectScreenRects must have run for the canvas in
    // question; DrawObjectsFor does that just before it draws.
    std::vector<const CKestWaypoint*> waypoints;
    // An empty list is below both thresholds, so with waypoints hidden no work is shared out and
    // only the plain draw remains.
    if (!Prefs().ShowWaypoints) return waypoints;
    for (const CKestGroup* folder : root.GetFolders(true)) {
        for (const CKestWaypoint* waypoint : folder->m_lstWaypoints) {
            if (waypoint->m_bOnScreen) waypoints.push_back(waypoint);
        }
    }
    return waypoints;
}

/// Shapes on the worker threads the labels that a draw would otherwise shape one after another.
/// Returns whether it did.
bool ShapeLabels(const std::vector<const CKestWaypoint*>& onScreen) {
    std::vector<const CKestWaypoint*> waypoints;
    std::vector<CKestWaypoint::LabelRequest> requests;
    // The two lists grow together, so index i names the same label in both. A waypoint that
    // returns no request is left out of both.
    for (const CKestWaypoint* waypoint : onScreen) {
        if (std::optional<CKestWaypoint::LabelRequest> request = waypoint->GetUnshapedLabel()) {
            waypoints.push_back(waypoint);
            requests.push_back(std::move(*request));
        }
    }
    // Counts only the labels still unshaped: with 500 waypoints on screen of which 10 are
    // unshaped, those 10 are left to the draw itself.
    if (requests.size() < kLabelsWorthSharing) return false;
    std::vector<CWaypointLabel::Shaped> shaped(requests.size());
    // The result vector has its full size already and each call writes only element i, so the
    // workers need no lock.
    ParallelFor(requests.size(), [&](size_t i) {
        shaped[i] = CWaypointLabel::Shape(requests[i].text, requests[i].boxed);
    });
    // Hands the results over on the calling thread, so the waypoints themselves are not changed by
    // the workers here.
    for (size_t i = 0; i < waypoints.size(); ++i) waypoints[i]->TakeLabel(std::move(shaped[i]));
    return true;
}

// Shaping and preparing labels beforehand only saves time; root.Draw draws the objects whether or
// not either was done.
void DrawDocumentObjects(QPainter& painter, CKestGroup& root) {
    const std::vector<const CKestWaypoint*> onScreen = WaypointsOnScreen(root);
    const bool shaped = ShapeLabels(onScreen);
    // Unlike ShapeLabels, this counts every waypoint on screen: 200 labels that were all shaped
    // earlier are not shaped again, but still get their pictures prepared.
    const bool prepare =
        onScreen.size() >= kLabelsWorthSharing && CWaypointLabel::TakesPictures(painter);
    if (prepare) {
        // Read once here, so that the workers need not touch the painter.
        const double ratio = painter.device()->devicePixelRatio();
        ParallelFor(onScreen.size(), [&](size_t i) { onScreen[i]->PrepareLabel(ratio); });
    }
    root.Draw(painter);
    // Undoes PrepareLabel for the same list, once the draw no longer needs what was prepared.
    if (prepare) {
        for (const CKestWaypoint* waypoint : onScreen) waypoint->ReleaseLabel();
    }
    // Shaping and rendering thousands of labels leaves the workers' heaps with many megabytes
    // that are free but still resident, between the few bytes that each label keeps; they go
    // back now.
    if (shaped || prepare) malloc_trim(0);
}

}  // namespace

// Paints from the bottom up, so the order of the steps is the order of the layers. It serves both
// the screen, through OnDraw, and the small image of UpdateMagnifier.
void CKestView::DrawView(QPainter& painter) const {
    const CMapCanvas& canvas = GetCanvas();
    const PixelRect client = GetClientRect();
    // Without a ready region and a positioned canvas the whole view turns grey, and not even the
    // tools' overlays are drawn.
    if (!GetDocument().m_bRegionReady || !canvas.IsPositioned())
        return painter.fillRect(rect(), kOutsideRegionGrey);

    MaskOutsideRegion(painter, client, kOutsideRegionGrey);
    const PixelRect mapped = client.Intersected(canvas.GetRegionRect());
    // Fills only what the cached image leaves open: if it reaches 700 pixels into a client 800
    // wide, a strip of 100 turns white and nothing under the image is painted twice.
    for (const QRect& uncovered :
         QRegion(rect()) - canvas.GetImageRect().Intersected(client).ToQRect()) {
        painter.fillRect(uncovered, Qt::white);
    }
    canvas.DrawCachedImage(painter);
    // While a SamplingMoves lives the objects are not placed for the present map, so their screen
    // positions would be out of date.
    if (m_sampling.depth == 0) {
        DrawObjects(painter);
        DrawHover(painter);
    }
    // The anchor is kept as a point on the ground and converted at each draw, so it stays in its
    // place when the map moves.
    if (m_toolState.m_ptAnchor) DrawAnchor(painter, GeoToClient(*m_toolState.m_ptAnchor));
    if (IsGridShownOnLevel(GetLevel()))
        DrawCoordinateGrid(painter, mapped, canvas.ClientToGeo(mapped));
    if (const CSheetArea* sheet = GetShownSheet())
        DrawSheetArea(painter, canvas.GeoToClient(sheet->GetArea()), client);
    // Tools come last and in the order of m_tools, so their overlays lie over everything else, and
    // a later tool's over an earlier one's.
    for (const auto& tool : m_tools) tool->DrawOverlay(painter);
}

void CKestView::DrawObjects(QPainter& painter) const {
    const auto draw = [this](QPainter& target) {
        DrawDocumentObjects(target, GetDocument().m_rootGroup);
    };
    // The magnifier's picture is small and of another place.
    if (m_objectPicture.magnifying) return draw(painter);
    // A false from the layer means that outdated objects were shown. The debt stays in paintOwed
    // until OnDraw clears it and asks for another paint.
    m_objectPicture.paintOwed |= !m_objectPicture.layer.Draw(
        painter, GetObjectLayerKey(painter.device()->devicePixelRatio()),
        GetCanvas().GetImageRect().TopLeft(), draw, ComposingOnly::IsActive());
}

// Gathers what the kept picture depends on. A new preference that alters how objects look belongs
// here too, or the old picture could go on showing after it changes. Edits to the objects are not
// in the key; OnInvalidate and InvalidateMapRect make the layer forget its picture for those.
ObjectLayerKey CKestView::GetObjectLayerKey(double pixelRatio) const {
    const CMapCanvas& canvas = GetCanvas();
    const CKestPrefs& prefs = Prefs();
    return {.imageArea = canvas.GetImageArea(),
            .imageSize = canvas.GetImageRect().Size(),
            .unitsPerPixelX = canvas.GetUnitsPerPixelX(),
            .unitsPerPixelY = canvas.GetUnitsPerPixelY(),
            .magnification = canvas.GetMagnification(),
            .pixelRatio = pixelRatio,
            .preferences = {prefs.ShowWaypoints, prefs.ShowWaypointNames, prefs.ShowWaypointCoords,
                            prefs.ShowWaypointBackdrops, prefs.CoordDisplay, prefs.DatumDisplay,
                            prefs.AzimuthDisplay, prefs.DistanceFormat},
            .singledOut = {m_toolState.m_pHotWaypoint, m_toolState.m_pHotLeg,
                           m_toolState.m_pDrawRoute, GetFrameHost().GetActiveGpsRoute()},
            .anyObject = GetDocument().m_rootGroup.DrawsAnything()};
}

// Draws at most one label: the hot waypoint's, else that of the waypoint where the hot leg ends,
// else a line of text at m_ptHotLabel.
void CKestView::DrawHover(QPainter& painter) const {
    const MapToolState& hot = m_toolState;
    const CKestWaypoint* legEnd = hot.m_pHotLeg ? hot.m_pHotLeg->m_pTo : nullptr;
    if (const CKestWaypoint* waypoint = hot.m_pHotWaypoint ? hot.m_pHotWaypoint : legEnd) {
        const PixelPoint place = GeoToClient(waypoint->GetPosition());
        // The flag before the width is true only when the waypoint stands in as the end of a hot
        // leg.
        waypoint->Draw(painter, place.x(), place.y(), true, !hot.m_pHotWaypoint, width());
    } else if (hot.m_ptHotLabel) {
        // The description of the hot object comes first; if there is no object or its description
        // is empty, the hot text is shown, such as a street's name.
        const QString line = hot.m_pHotObject ? DescribeLine(*hot.m_pHotObject) : QString();
        DrawHoverLabel(painter, line.isEmpty() ? hot.m_strHotText : line, *hot.m_ptHotLabel,
                       width());
    }
}

// Works on a canvas of its own, so the view's position and cached image stay as they are.
bool CKestView::RenderMapImage(QPainter& painter, int level, const CGeoRect& area,
                               const PixelRect& target, std::optional<CGeoRect> labelRoom) {
    if (GetLevel() == 0 || !painter.isActive() ||
        (painter.hasClipping() && painter.clipBoundingRect().isEmpty()))
        return false;
    CMapCanvas canvas(GetEnvironment(), {.noMapShade = CMapCanvas::kPendingShade});
    if (!canvas.ShowArea(level, area, target.Size())) return false;
    canvas.DrawPending();

    painter.save();
    // From here on coordinates are the canvas's own: with a target at (100, 50), its pixel (0, 0)
    // lands there. The clip below is in those pixels and so must come after this.
    painter.translate(target.TopLeft());
    // Intersecting keeps any clip the caller has set; replacing it would let the map spill out of
    // it.
    painter.setClipRect(canvas.GetRegionRect().Intersected(canvas.GetOutputRect()).ToQRect(),
                        Qt::IntersectClip);
    canvas.DrawCachedImage(painter);
    {
        // Holds only for this one draw of the objects; the former value returns at the closing
        // brace.
        const ScopedValue room(m_outputLabelRoom, labelRoom);
        // Passes the view's level, not `level`: a map drawn from level 5 while the view is at 8
        // carries the objects of level 8.
        DrawObjectsFor(painter, canvas, GetLevel());
    }
    painter.restore();
    return true;
}

// Has a value only while objects are drawn for another canvas, and then in that canvas's pixels.
std::optional<PixelRect> CKestView::GetLabelRoom() const {
    if (!m_output || !m_outputLabelRoom) return std::nullopt;
    return m_output->GeoToClient(*m_outputLabelRoom);
}

std::optional<Bytes> CKestView::CompileViewerMap(const CGeoRect& area, int minTileX, int minTileY) {
    return CompileViewerQuad(*this, area, {minTileX, minTileY});
}

void CKestView::DrawObjectsFor(QPainter& painter, const CMapCanvas& canvas, int objectLevel) {
    {
        // While m_output is set, GetGeometry answers with the other canvas, and no waypoint or leg
        // counts as hot, so nothing is singled out in the output.
        const ScopedValue output(m_output, &canvas);
        const ScopedValue levelShown(m_outputObjectLevel, objectLevel);
        UpdateObjectScreenRects(true);
        DrawDocumentObjects(painter, GetDocument().m_rootGroup);
    }
    // The objects now hold measurements for the other canvas. With m_output back to its former
    // value they are measured again, or the view would draw and hit them in the wrong places.
    UpdateObjectScreenRects(true);
}

bool CKestView::OnPreparePrinting(QPrinter& printer) { return ChoosePrinter(printer); }

void CKestView::UpdateMagnifier(std::optional<PixelPoint> point) {
    if (!m_lowerOverview || m_sampling.depth > 0) return;
    const PixelSize size = m_lowerOverview->GetMagnifierSourceSize();
    const bool sheetOpen = m_pSheet && m_pSheet->GetPageLayout();
    if (!m_frame.IsOverviewShown() || !m_frame.IsMagnifierShown() || sheetOpen || size.isEmpty()) {
        return m_lowerOverview->SetMagnifierImage({});
    }
    // With the magnifier on and no point given, the image shown last stays.
    if (!point) return;

    // Centres the source on the point: a size of 41 by 31 at (200, 100) starts at (180, 85).
    const PixelRect source =
        PixelRect::FromSize(*point - PixelPoint(size.width() / 2, size.height() / 2), size);
    QImage pixels(size, QImage::Format_RGB32);
    // Shows where the source reaches beyond the view, since the clip below keeps the drawing
    // inside the client area.
    pixels.fill(kSilver);
    QPainter painter(&pixels);
    painter.translate(-source.TopLeft());
    painter.setClipRect(source.Intersected(GetClientRect()).ToQRect());
    const ScopedValue magnifying(m_objectPicture.magnifying, true);
    DrawView(painter);
    // Finishes the drawing before the image is handed on.
    painter.end();
    m_lowerOverview->SetMagnifierImage(pixels);
}

void CKestView::InvalidateSheetArea() {
    constexpr int kMargin = 20;
    if (!m_pSheet) return;
    // Covers the area where it lies now, plus 20 pixels on each side; where it lay before a change
    // is not included.
    InvalidateMapRect(GetCanvas()
                          .GeoToClient(m_pSheet->GetArea())
                          .Inflated(kMargin, kMargin)
                          .Intersected(GetClientRect()));
    for (COverviewView* overview : GetOverviews()) overview->Invalidate();
}

bool CKestView::HitSheetDiagonal(PixelPoint point) const {
    constexpr int64_t kReach = 10;
    const PixelRect area = m_pSheet ? GetCanvas().GeoToClient(m_pSheet->GetArea()) : PixelRect{};
    if (!area.Contains(point)) return false;
    // At least 1, as is `across`. Being 64 bits wide, both also keep the products below from
    // overflowing when the area is magnified far beyond the view.
    const int64_t down = std::max(point.y() - area.top, 1);
    const auto isNear = [&](int64_t across) {
        // Compares the slopes by cross-multiplying, without a division. In an area 200 by 100, at
        // 50 down, 110 across gives 1000, below the limit of 2000, and hits; 120 gives exactly
        // 2000 and misses.
        return std::abs(down * area.Width() - std::max<int64_t>(across, 1) * area.Height()) <
               kReach * std::max(area.Width(), area.Height());
    };
    // Measuring across from the left tests the diagonal from the top left corner, and from the
    // right the other one.
    return isNear(point.x() - area.left) || isNear(area.right - point.x());
}

}  // namespace kest
