/*
 * Draws an arrow over the map from a geographic position along a heading. ShowCameraMarker keeps
 * the position, the heading and a length in pixels and invalidates the map, and DrawOverlay works
 * out the end points only when it paints. Whether m_line exists tells if a marker is shown, so
 * Remove resets it and the overlay then draws nothing.
 */
#include "views/gl/camera_marker.h"

#include <cmath>

#include "document/objects/kest_azimuth.h"
#include "document/styles/kest_style_table.h"
#include "views/kest_view.h"

namespace kest {
namespace {

constexpr LevelMask kLevels = 62;
constexpr ColorRef kRed = 0x0000FF;
constexpr int kWidth = 3;
constexpr int kLevelLength = 72;
constexpr int kArrowheadReach = 20;

}  // namespace

CCameraMarker::CCameraMarker(CKestView& view) : CMapTool(view) {}

CCameraMarker::~CCameraMarker() = default;

void CCameraMarker::ShowCameraMarker(CGeoPoint position, double heading, double tilt, bool follow) {
    if (m_line) {
        // Covers the arrow's old place, so it must run before the members change: Invalidate works
        // out its rectangle from them.
        Invalidate();
    } else {
        m_line = std::make_unique<CKestAzimuth>(
            position, position,
            GetStyleTable().AddAzimuthStyle(kLevels, kRed, kWidth, CKestLineStyle::kArrowheads,
                                            {}));
    }
    m_position = position;
    m_heading = heading;
    // A tilt of 0 gives 72 pixels, and one of -90 gives (-90 + 144) / 2 = 27.
    m_length = (static_cast<int>(tilt) + 2 * kLevelLength) / 2;

    // The map must hold still under another tool's drag.
    if (m_view.HasCapture() && m_view.GetFrame().GetCurrentTool() != KestMapTool::kCentering)
        follow = false;
    if (follow && !m_view.GetClientRect().Contains(m_view.GeoToClient(position)))
        m_view.GoTo(position);
    Invalidate();
}

void CCameraMarker::Remove() {
    if (m_line) Invalidate();
    m_line.reset();
}

void CCameraMarker::Invalidate() const {
    // The square reaches equally far on all sides, so it holds the arrow for any heading. The
    // extra pixels are for the arrowhead, which is wider than the line.
    const int reach = m_length + kArrowheadReach;
    m_view.InvalidateMapRect(
        PixelRect::FromSize(m_view.GeoToClient(m_position), {1, 1}).Inflated(reach, reach));
}

void CCameraMarker::DrawOverlay(QPainter& painter) const {
    if (!m_line) return;
    // Laid out here, because its length is in pixels whatever the scale has become.
    const CMapCanvas& canvas = m_view.GetCanvas();
    const double angle = m_heading * kRadiansPerDegree;
    // The heading runs clockwise from the top and y grows downwards, hence the minus: 0 gives (0,
    // -1), straight up, and 90 gives (1, 0), to the right.
    const PixelPoint tip = canvas.GeoToClient(m_position) +
                           (QPointF(std::sin(angle), -std::cos(angle)) * m_length).toPoint();
    m_line->SetPoints({m_position, canvas.ClientToGeo(tip)});
    m_line->RecalcScreenPath(canvas);
    const PixelPoint origin = canvas.GeoToClient(canvas.GetImageArea().TopLeft());
    m_line->Draw(painter, origin.x(), origin.y(), 1);
}

}  // namespace kest
