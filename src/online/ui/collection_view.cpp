#include "online/ui/collection_view.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "document/kest_doc.h"
#include "geo/distance.h"
#include "mapdata/catalog_manager.h"
#include "nui/icons.h"
#include "online/ui/collection_frame.h"
#include "online/ui/collection_results_view.h"
#include "views/map_decorations.h"
#include "views/tools/cursor_table.h"

namespace kest {
namespace {

constexpr int kCoarseLevel = 1;
constexpr int kFineLevel = 2;
constexpr int kMarkerRadius = 4;
constexpr int kPickedMarkerRadius = 8;
constexpr int kFrameWidth = 2;

}  // namespace

void DrawResultDot(QPainter& painter, QPoint center, int radius, QColor color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(center) + QPointF(0.5, 0.5), radius, radius);
    painter.restore();
}

void DrawDownloadFlag(QPainter& painter, QPoint center) {
    constexpr QRect kPlace{-1, -18, 18, 18};
    LoadIcon("downloadFlag").paint(&painter, kPlace.translated(center));
}

CMapCollectionView::CMapCollectionView(CMapCollectionFrame& frame, const CMapView& mainView)
    : CMapView(mainView.GetEnvironment(), mainView.GetDocument(), {}, nullptr),
      m_frame(frame),
      m_initialCenter(mainView.GetCanvas().GetVisibleCenter()) {
    m_frame.GetCollection().AddView(this);
}

CMapCollectionView::~CMapCollectionView() { m_frame.GetCollection().RemoveView(this); }

void CMapCollectionView::OnInitialUpdate() {
    if (m_searchArea.IsEmpty()) {
        m_frame.GetOptionSets().GetCurrent().Center = m_initialCenter;
        m_searchArea = MakeSearchArea(m_initialCenter);
        SetResultsMode(false);
    }
    OnUpdate();
}

void CMapCollectionView::OnUpdate() {
    SetPicked(nullptr);
    m_markers.Fill(m_searchArea,
                   m_frame.GetCollection().GetEntries(m_frame.GetResultsView().GetCurrentTab()));
}

void CMapCollectionView::GoTo(CGeoPoint& center, int level, bool mark, double magnification) {
    if (!GetDocument().m_bRegionReady) return;
    CMapCanvas& canvas = GetCanvas();
    center = GetEnvironment().ClampToRegion(center);
    level = std::clamp(level > 0 ? level : GetLevel(), kCoarseLevel, kFineLevel);

    if (level != GetLevel() || magnification > 0) {
        canvas.SetScale(MapScale::ForLevel(GetDocument(), level, center,
                                           magnification > 0 ? magnification : 1));
    } else if (canvas.IsFarFrom(center)) {
        canvas.SetScale(
            MapScale::ForLevel(GetDocument(), level, center, canvas.GetMagnification()));
    }
    canvas.CenterOn(center, size());
    canvas.UpdateViewArea();
    Invalidate();
    if (mark) ShowMark(center);
}

CGeoRect CMapCollectionView::MakeSearchArea(CGeoPoint center) const {
    const double half = m_frame.GetOptionSets().GetCurrent().SelectionSize / 2.0;
    CGeoRect area(center, center);
    area.InflateRect(DegreesToFixed(DegreesLongitudePerMile(center) * half),
                     DegreesToFixed(DegreesLatitudePerMile(center) * half));
    return area;
}

void CMapCollectionView::CenterSearchArea(CGeoPoint center) {
    m_searchArea = MakeSearchArea(center);
    GoTo(center);
}

void CMapCollectionView::RebuildSearchArea() {
    m_searchArea = MakeSearchArea(m_searchArea.CenterPoint());
    Invalidate();
}

void CMapCollectionView::SetResultsMode(bool results) {
    m_resultsMode = results;
    m_previewArea = {};
    m_frame.m_idleMessage =
        results ? "Ready" : "Click on the map to center the search area at a particular location.";
    m_frame.ResetStatusMessage();
    SetPicked(nullptr);
    FitMap(m_searchArea.CenterPoint());
}

void CMapCollectionView::FitMap(CGeoPoint center) {
    const Framing framing = m_resultsMode ? ChooseLevelForSearchArea() : Framing{kCoarseLevel, 1};
    GoTo(center, framing.level, false, framing.magnification);
}

CMapCollectionView::Framing CMapCollectionView::ChooseLevelForSearchArea() const {
    constexpr double kLeastReadableMagnification = 0.25;
    const CCatalogTree& maps = GetEnvironment().GetCatalogManager().CatalogTree;
    const bool hasFineMaps = std::ranges::any_of(
        maps.FindLeavesInRect(m_searchArea, LevelFlag(kFineLevel)),
        [](const CatalogLeaf* leaf) { return leaf->owner->HasFlags(FlagOf(kBitHardDisk)); });
    const double fine = GetFittingMagnification(kFineLevel);
    if (hasFineMaps && fine >= kLeastReadableMagnification) return {kFineLevel, fine};
    return {kCoarseLevel, GetFittingMagnification(kCoarseLevel)};
}

double CMapCollectionView::GetFittingMagnification(int level) const {
    constexpr int kMargins = 20;
    if (m_searchArea.IsEmpty() || std::min(width(), height()) <= kMargins) return 1;
    const MapScale plain = MapScale::ForLevel(GetDocument(), level, m_searchArea.CenterPoint());
    const auto fit = [](int unitsPerPixel, int pixels, int64_t units) {
        return static_cast<double>(unitsPerPixel) * (pixels - kMargins) /
               static_cast<double>(units);
    };
    return std::min(fit(plain.unitsPerPixelX, width(), m_searchArea.Width()),
                    fit(plain.unitsPerPixelY, height(), m_searchArea.Height()));
}

void CMapCollectionView::PickMarker(CGeoPoint point) {
    const CMapCanvas& canvas = GetCanvas();
    SetPicked(m_markers.FindNearest(point, kMarkerRadius * canvas.GetUnitsPerPixelX(),
                                    kMarkerRadius * canvas.GetUnitsPerPixelY()));
    m_frame.SetStatusMessage(m_picked ? m_picked->GetDescription() : m_frame.m_idleMessage);
}

void CMapCollectionView::SetPicked(CCollectionEntry* entry) {
    m_picked = entry;
    const MapCursor overResults = entry ? MapCursor::kStreetLabel : MapCursor::kArrow;
    setCursor(GetCursorTable()[m_resultsMode ? overResults : MapCursor::kCentering]);
    Invalidate();
}

void CMapCollectionView::OnDraw(QPainter& painter) {
    constexpr double kFadedOpacity = 0.5;
    const CMapCanvas& canvas = GetCanvas();
    painter.fillRect(rect(), Qt::white);
    if (!canvas.IsPositioned()) return;

    MaskOutsideRegion(painter, GetClientRect(), kOutsideRegionGrey);
    painter.setOpacity(m_resultsMode ? kFadedOpacity : 1);
    canvas.DrawCachedImage(painter);
    painter.setOpacity(1);

    DrawFrame(painter, canvas.GeoToClient(m_searchArea).Inflated(1, 1), kNavy, kFrameWidth);
    if (!m_previewArea.IsEmpty())
        DrawFrame(painter, canvas.GeoToClient(m_previewArea).Inflated(1, 1), Qt::blue, kFrameWidth);
    if (!m_resultsMode) return;
    m_markers.ForEach(
        [&](const CCollectionEntry& entry) { DrawMarker(painter, entry, kMarkerRadius); });
    if (m_picked) DrawMarker(painter, *m_picked, kPickedMarkerRadius);
}

void CMapCollectionView::DrawMarker(QPainter& painter, const CCollectionEntry& entry,
                                    int radius) const {
    const PixelPoint center = GeoToClient(entry.MarkerPoint);
    DrawResultDot(painter, center, radius, entry.GetColor());
    if (entry.FlaggedForDownload) DrawDownloadFlag(painter, center);
}

void CMapCollectionView::resizeEvent(QResizeEvent*) {
    if (!GetCanvas().IsPositioned()) return;
    FitMap(m_resultsMode ? m_searchArea.CenterPoint() : GetCanvas().GetVisibleCenter());
}

void CMapCollectionView::mouseMoveEvent(QMouseEvent* event) { Hover(event->pos()); }

void CMapCollectionView::Hover(PixelPoint point) {
    const CGeoPoint position = ClientToGeo(point);
    m_frame.SetCursorPosition(position, true);
    if (m_resultsMode) return PickMarker(position);
    m_previewArea = rect().contains(point) ? MakeSearchArea(position) : CGeoRect();
    Invalidate();
}

void CMapCollectionView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (m_resultsMode) return SelectResultAt(event->pos(), false);

    const CGeoPoint position = ClientToGeo(event->pos());
    m_frame.GetOptionSets().GetCurrent().Center = position;
    CenterSearchArea(position);
    // The map has moved under the pointer, which follows it.
    MovePointerTo(GeoToClient(position));
    Hover(GeoToClient(position));
}

void CMapCollectionView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_resultsMode) SelectResultAt(event->pos(), true);
}

void CMapCollectionView::SelectResultAt(PixelPoint point, bool toggle) {
    PickMarker(ClientToGeo(point));
    m_frame.GetResultsView().SelectInCurrentList(m_picked, toggle);
}

void CMapCollectionView::leaveEvent(QEvent*) {
    if (m_previewArea.IsEmpty()) return;
    m_previewArea = {};
    m_frame.ResetStatusMessage();
    Invalidate();
}

}  // namespace kest
