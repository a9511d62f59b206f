/*
 * Draws a place in three stacked panels and links them by frames and lines. ShowPlace loads the
 * two canvases in advance, so that painting copies their cached images. paintEvent draws the
 * panels first and the frames last, because the lines run across panel borders. Panel coordinates
 * count from below the label, and m_point decides whether there is anything to paint.
 */
#include "shell/places/place_preview.h"

#include <algorithm>

#include <QPainter>

#include "document/kest_doc.h"
#include "views/map_decorations.h"

namespace kest {
namespace {

constexpr int kLabelHeight = 18;
// From the bottom of the label.
constexpr PixelRect kNearPanel{0, 0, 140, 140};
// The panels are 5 pixels apart: the near one ends at 140, this one runs from 145 to 311, and the
// next starts at 316.
constexpr PixelRect kFarPanel{0, 145, 140, 311};
constexpr PixelRect kRegionPanel{0, 316, 140, 394};
// The picture starts 44 pixels above its panel, at 272, so the clipping hides its top 44 rows.
constexpr QPoint kRegionPictureCorner(0, kRegionPanel.top - 44);

constexpr int kNearLevel = 12;
constexpr int kFarLevel = 11;
constexpr int kLineWidth = 2;
constexpr int kPlaceFrameRadius = 7;
constexpr int kLeastMarkerHeight = 8;
constexpr QColor kMaroon(128, 0, 0);

// The canvas draws from its own origin, hence the shift to the panel's corner. The frame is in
// unshifted coordinates and must wait for restore().
void DrawPanel(QPainter& painter, const CMapCanvas& canvas, const PixelRect& panel, QColor border) {
    painter.save();
    painter.setClipRect(panel.ToQRect());
    painter.translate(panel.TopLeft());
    canvas.DrawCachedImage(painter);
    painter.restore();
    DrawFrame(painter, panel, border, kLineWidth);
}

void DrawLinkedFrame(QPainter& painter, QPoint from, const PixelRect& frame, QColor color) {
    DrawFrame(painter, frame, color, kLineWidth);
    painter.setPen(QPen(color, kLineWidth));
    painter.drawLine(from, QPoint(frame.CenterPoint().x(), frame.top));
}

QPoint BottomCenter(const PixelRect& panel) { return {panel.CenterPoint().x(), panel.bottom - 1}; }

}  // namespace

CPlacePreview::CPlacePreview(CMapEnvironment& environment, const CKestDoc& doc)
    : m_doc(doc), m_near(environment, {.mainMap = false}), m_far(environment, {.mainMap = false}) {
    // Comes to 140 by 412 pixels: 18 for the label and 394 for the panels.
    setFixedSize(kRegionPanel.right, kLabelHeight + kRegionPanel.bottom);
}

void CPlacePreview::ShowPlace(const QString& name, CGeoPoint point) {
    m_name = name;
    m_point = point;
    Load(m_near, kNearLevel, kNearPanel.Size());
    Load(m_far, kFarLevel, kFarPanel.Size());
    update();
}

void CPlacePreview::Clear() {
    // The canvases keep their old images, but without a point paintEvent does not draw them.
    m_point.reset();
    update();
}

// Needs m_point to be set. Near the edge of the region the center is moved inward, so the place
// need not lie in the middle of the panel.
void CPlacePreview::Load(CMapCanvas& canvas, int level, PixelSize size) {
    const CGeoPoint center = canvas.GetEnvironment().ClampToRegion(*m_point);
    canvas.ClearMapCache();
    canvas.SetScale(MapScale::ForLevel(m_doc, level, center));
    canvas.CenterOn(center, size);
    canvas.UpdateViewArea();
    canvas.DrawPending();
}

void CPlacePreview::paintEvent(QPaintEvent*) {
    if (!m_point) return;
    QPainter painter(this);
    const int labelEnd = DrawLabel(painter);
    // From here on, y = 0 is the top of the near panel, and negative values lie in the label.
    painter.translate(0, kLabelHeight);

    DrawPanel(painter, m_near, kNearPanel, kMaroon);
    DrawPanel(painter, m_far, kFarPanel, kNavy);
    const PixelRect farInRegion = DrawRegion(painter, m_far.GetVisibleArea());
    // The result of GeoToClient counts from the far canvas's corner, so it is moved by the panel's
    // corner (0, 145).
    const PixelRect nearInFar =
        m_far.GeoToClient(m_near.GetVisibleArea()).Translated(kFarPanel.TopLeft());
    // An empty rectangle on the place grows by 7 pixels to each side, to a frame of 14 by 14. It
    // needs no shift, as the near panel starts at (0, 0).
    const PixelRect place = PixelRect::FromSize(m_near.GeoToClient(*m_point), {0, 0})
                                .Inflated(kPlaceFrameRadius, kPlaceFrameRadius);

    if (!farInRegion.IsEmpty())
        DrawLinkedFrame(painter, BottomCenter(kFarPanel), farInRegion, kNavy);
    DrawLinkedFrame(painter, BottomCenter(kNearPanel), nearInFar, kMaroon);
    // The line starts in the label, 2 pixels to the right of the name and 2 above the panel. It is
    // left out if the frame is outside the panel.
    if (place.Intersects(kNearPanel)) DrawLinkedFrame(painter, {labelEnd + 2, -2}, place, kNavy);
}

int CPlacePreview::DrawLabel(QPainter& painter) const {
    constexpr int kWidestName = 130;
    const QRect strip(0, 0, width(), kLabelHeight - 1);
    painter.setFont(QFont("Times New Roman", 9));
    const QString text = painter.fontMetrics().elidedText(m_name, Qt::ElideRight, kWidestName);
    painter.fillRect(strip, QColor(192, 192, 192));
    painter.setPen(kNavy);
    painter.drawText(strip, Qt::AlignCenter, text);
    // The text is centered, so its end is half the sum of both widths: 140 and 100 give 120.
    return (width() + painter.fontMetrics().horizontalAdvance(text)) / 2;
}

PixelRect CPlacePreview::DrawRegion(QPainter& painter, const CGeoRect& area) const {
    const COverviewTile& picture = m_doc.m_aOverviewTiles[CKestDoc::kTopOverview];
    painter.save();
    painter.setClipRect(kRegionPanel.ToQRect());
    painter.fillRect(kRegionPanel.ToQRect(), QColor(200, 200, 200));
    if (picture.IsLoaded())
        picture.Draw(painter, kRegionPictureCorner.x(), kRegionPictureCorner.y());
    painter.restore();

    // Clipped while still in picture coordinates, and only then moved to where the picture lies in
    // the widget.
    PixelRect marker = GetPreviewMarker(area)
                           .Intersected(PixelRect::FromSize(COverviewTile::kSize))
                           .Translated(kRegionPictureCorner);
    // Keeps the frame's top edge below the far panel, but the frame at least 8 pixels high. With a
    // bottom of 330 the top becomes 312; with a bottom of 315 it becomes 307.
    if (!marker.IsEmpty() && marker.top < kFarPanel.bottom)
        marker.top = std::min(kFarPanel.bottom + 1, marker.bottom - kLeastMarkerHeight);
    return marker;
}

PixelRect CPlacePreview::GetPreviewMarker(const CGeoRect& area) const {
    const CGeoRect& bounds = m_doc.m_aOverviewTiles[CKestDoc::kTopOverview].bounds;
    // An empty rectangle has no width or height to divide by below.
    if (bounds.IsEmpty()) return {};
    const auto x = [&](int64_t units) {
        // The factor makes the whole term floating-point, so the fraction survives until it is
        // rounded.
        return RoundToInt(double{1} * (units - bounds.left) * COverviewTile::kSize.width() /
                          bounds.Width());
    };
    const auto y = [&](int64_t units) {
        return RoundToInt(double{1} * (units - bounds.top) * COverviewTile::kSize.height() /
                          bounds.Height());
    };
    // An area smaller than a pixel still gets one: if both sides round to 57, the right one
    // becomes 58.
    return {x(area.left), y(area.top), std::max(x(area.right), x(area.left) + 1),
            std::max(y(area.bottom), y(area.top) + 1)};
}

}  // namespace kest
