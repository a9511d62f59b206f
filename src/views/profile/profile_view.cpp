/*
 * Shows a profile in a primary view and, on request, part of it in a magnified one. Samples,
 * selection and edges live in the primary; both views reach them through m_pOwner, which in the
 * primary points to itself. Mouse events are turned into sample numbers by a layout made afresh
 * from the current size and range. Dragging or moving the edges ends in CalcRangeStats, which
 * gives the magnified view its new range and repaints both.
 */
#include "views/profile/profile_view.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "core/text_constants.h"
#include "document/position_text.h"
#include "platform/base/scope_guard.h"
#include "platform/services/status.h"
#include "views/tools/cursor_table.h"

namespace kest {
namespace {

// Must match the area that the painter fills for the button.
constexpr QSize kCornerButton(20, 18);
constexpr int kEdgeReach = 3;
constexpr int kLeastPaintedHeight = 10;

constexpr char kNoProfile[] =
    "No profile exists. Right-click on a route and choose 'Build Profile' from the Edit Route "
    "dialog.";

}  // namespace

// Tracking delivers mouse moves with no button down, which the crosshair depends on.
CProfileView::CProfileView(CProfileHost& host) : m_host(host) { setMouseTracking(true); }

CProfileView::CProfileView(CProfileView& owner, int first, int last)
    : m_host(owner.m_host), m_pOwner(&owner) {
    setMouseTracking(true);
    // Has to be set before CalcRangeStats, which writes the range through this pointer.
    owner.m_pMagnified = this;
    owner.CalcRangeStats(first, last);
}

CProfileView::~CProfileView() {
    // The primary has nobody to sign off from.
    if (m_pOwner == this) return;
    m_pOwner->m_pMagnified = nullptr;
    // A drag left open would make the next release call CalcRangeStats without a magnified view to
    // write to.
    m_pOwner->m_draggedEdge = nullptr;
    m_pOwner->update();
}

void CProfileView::BuildProfile(std::span<const CGeoPoint> line, int pointsPerMile,
                                const ElevationSource& elevationAt,
                                std::vector<NamedPoint> waypoints) {
    const ScopedValue collecting(m_collecting, true);
    // Being empty while collecting makes OnDraw show the waiting message and AcceptsMouse refuse
    // input.
    m_data = {};
    m_nCursorSample = 0;
    // Paints at once. update() would wait for the event loop, which is not reached before sampling
    // ends.
    repaint();

    m_data = SampleProfile(line, pointsPerMile, elevationAt, std::move(waypoints));
    // The last sample, the end of the line, is selected at first.
    m_nSelSample = m_data.Count();
    if (!IsEmpty()) m_range = m_data.CalcWholeStats();
    update();
}

void CProfileView::ClearCursorMarks() {
    for (CProfileView* view : {m_pOwner, GetMagnified()}) {
        // Only a view that had a crosshair is repainted.
        if (view && std::exchange(view->m_nCursorSample, 0) != 0) view->update();
    }
}

void CProfileView::DrawIntoRect(QPainter& painter, const PixelRect& rect,
                                const Output& output) const {
    ProfileMarkers markers = GetMarkers();
    // The crosshair follows the mouse and has no place in output.
    markers.cursor = 0;
    if (!output.withRangeEdges) markers.magnified.reset();

    painter.save();
    // Set before the translation, since `rect` is in the caller's coordinates. It also cuts off
    // outlines that are drawn slightly outside.
    painter.setClipRect(rect.ToQRect(), Qt::IntersectClip);
    painter.translate(rect.TopLeft());
    painter.scale(output.scale, output.scale);
    // The layout works in profile pixels and the painter enlarges them: a rectangle 1200 wide at
    // scale 2 is laid out as 600.
    OnDraw(painter, rect.Size() / output.scale, markers, {output.hiRes, output.greyscale, true});
    painter.restore();
}

void CProfileView::paintEvent(QPaintEvent*) {
    if (height() < kLeastPaintedHeight) return;
    QPainter painter(this);
    OnDraw(painter, size(), GetMarkers(), {});
}

void CProfileView::OnDraw(QPainter& painter, QSize size, const ProfileMarkers& markers,
                          const ProfileStyle& style) const {
    if (IsEmpty()) {
        DrawProfileMessage(painter, size, m_collecting ? kCollectingElevations : kNoProfile, style);
    } else {
        DrawProfile(painter, ProfileLayout(GetData(), m_range, size), markers, style);
    }
}

ProfileMarkers CProfileView::GetMarkers() const {
    ProfileMarkers markers{GetSelectedSample(), m_nCursorSample};
    // Both views receive the edges of the primary, and their presence also tells the painter to
    // draw the button with a minus.
    if (GetMagnified()) markers.magnified = m_pOwner->m_edges;
    return markers;
}

void CProfileView::mouseMoveEvent(QMouseEvent* event) {
    if (!AcceptsMouse()) return unsetCursor();
    // While an edge is held, hovering is suspended and the pointer moves that edge alone.
    if (m_draggedEdge) return DragEdgeTo(Reshape().XToSample(event->pos().x()));
    Hover(event->pos());
}

void CProfileView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !AcceptsMouse()) return;
    // Leaves at once, with no further use of this view, because the host may close it.
    if (IsOnCornerButton(event->pos())) return m_host.ToggleSecondProfile();
    m_draggedEdge = HitRangeEdge(event->pos().x());
    if (!m_draggedEdge) SelectSample(Reshape().XToSample(event->pos().x()));
    Hover(event->pos());
}

void CProfileView::mouseReleaseEvent(QMouseEvent* event) {
    // Clears the drag and tells whether there was one. Only now are the statistics of the new
    // range worked out; during the drag just the edges moved.
    if (event->button() == Qt::LeftButton && std::exchange(m_draggedEdge, nullptr)) {
        CalcRangeStats(m_edges.first, m_edges.second);
    }
}

bool CProfileView::IsOnCornerButton(QPoint point) const {
    return point.x() > width() - kCornerButton.width() &&
           point.y() > height() - kCornerButton.height();
}

void CProfileView::UpdateBoth() {
    m_pOwner->update();
    if (GetMagnified()) GetMagnified()->update();
}

void CProfileView::Hover(QPoint point) {
    // The button goes before the edges, and these before the samples. Over the first two the
    // crosshair is removed, so the next sample hovered over counts as new.
    if (IsOnCornerButton(point)) {
        ClearCursorMarks();
        setCursor(GetCursorTable()[GetMagnified() ? MapCursor::kZoomOut : MapCursor::kZoomIn]);
        SetStatusMessage(GetMagnified() ? hint::kCloseMagnifiedProfile : hint::kMagnifyProfile);
    } else if (const Edge edge = HitRangeEdge(point.x())) {
        ClearCursorMarks();
        setCursor(GetCursorTable()[MapCursor::kSizeWe]);
        SetStatusMessage(hint::kChangeProfileSelection + (" Edge now at " + EdgeText(*edge)) + '.');
    } else {
        setCursor(GetCursorTable()[MapCursor::kCrosshair]);
        HoverSample(Reshape().XToSample(point.x()));
    }
}

void CProfileView::HoverSample(int sample) {
    // Saves repainting while the pointer stays within one sample.
    if (sample == m_nCursorSample) return;
    // Comes before the assignment because it resets this view as well. At most one of the two
    // views thus shows a crosshair.
    ClearCursorMarks();
    m_nCursorSample = sample;
    update();
    SetStatusMessage("Terrain distance (includes ups and downs) and elevation: " +
                     Reshape().SampleText(sample));
    m_host.ShowPosition(GetData().Sample(sample).point);
}

CProfileView::Edge CProfileView::HitRangeEdge(int x) {
    // Uses the member and not GetMagnified(), so in the magnified view it is null and no edge can
    // be grabbed there.
    if (!m_pMagnified) return nullptr;
    // If both edges are within reach, the first one wins.
    for (const Edge edge : {&m_edges.first, &m_edges.second}) {
        if (std::abs(x - Reshape().SampleToX(*edge)) <= kEdgeReach) return edge;
    }
    return nullptr;
}

/// An edge that passes the other takes its place; the two never meet.
void CProfileView::DragEdgeTo(int sample) {
    const int other = m_draggedEdge == &m_edges.first ? m_edges.second : m_edges.first;
    if (sample == *m_draggedEdge || sample == other) return;
    // With edges at 100 and 200, dragging the first to 250 gives 200 and 250, and the drag
    // continues with the second. The pointer to the held edge must therefore be set again after
    // the swap.
    m_edges = {std::min(sample, other), std::max(sample, other)};
    m_draggedEdge = sample < other ? &m_edges.first : &m_edges.second;
    update();
    SetStatusMessage("Release mouse button to view portion of profile from " +
                     EdgeText(m_edges.first) + " to " + EdgeText(m_edges.second) + '.');
}

QString CProfileView::EdgeText(int sample) const {
    // Counted from the start of the line, not of the range.
    return FormatUserDistance(RoundToInt(GetData().MilesAt(sample) * kFeetPerMile),
                              UnitSuffix::kLong);
}

void CProfileView::SelectSample(int sample) {
    if (m_pMagnified) {
        const int span = m_edges.second - m_edges.first;
        // Keeps the span and centres it on the sample, within the profile. With 500 samples and a
        // span of 100, a click on 480 gives 400 to 500, and one on 20 gives 1 to 101.
        const int first = std::max(1, std::min(sample - span / 2, m_data.Count() - span));
        CalcRangeStats(first, first + span);
    }
    // Both views share the selection, so a click in either moves the dot in both.
    m_pOwner->m_nSelSample = sample;
    UpdateBoth();
    m_host.ShowOnMap(GetData().Sample(sample).point);
}

// To be called on the primary, and only while a magnified view exists.
void CProfileView::CalcRangeStats(int first, int last) {
    m_pMagnified->m_range = m_data.CalcRangeStats(first, last);
    // The sample under the old crosshair may lie outside the new range.
    m_pMagnified->m_nCursorSample = 0;
    // Read back from the range, so that the edges agree with what the magnified view shows.
    m_edges = {m_pMagnified->m_range.first, m_pMagnified->m_range.last};
    UpdateBoth();
}

}  // namespace kest
