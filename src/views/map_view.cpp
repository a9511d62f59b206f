#include "views/map_view.h"

#include <cmath>
#include <utility>

#include <QPaintEvent>
#include <QPainter>

#include "platform/base/scope_guard.h"
#include "platform/services/clock_timer.h"
#include "platform/services/input_check.h"
#include "views/map_decorations.h"

namespace kest {
namespace {

/// How soon to try again when the load step meets other work.
constexpr std::chrono::milliseconds kRetryDelay{100};

}  // namespace

CMapView::CMapView(CMapEnvironment& environment, CKestDoc& doc, CanvasOptions options,
                   QWidget* parent)
    : QWidget(parent), m_canvas(environment, options), m_doc(doc) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void CMapView::GoTo(CGeoPoint&, int, bool, double) {}

void CMapView::Invalidate() {
    OnInvalidate();
    m_mark.reset();
    // Painting first would flash the white of the tiles that are about to be drawn.
    if (isVisible() && !m_loading && NeedsLoad()) {
        QueueLoadStep({});
    } else {
        update();
    }
}

void CMapView::InvalidateGeoRect(const CGeoRect& area) {
    OnInvalidate();
    update(m_canvas.GeoToClient(area).Intersected(GetClientRect()).ToQRect());
}

void CMapView::RedrawNow() {
    RunLoadStep();
    repaint();
}

void CMapView::MovePointerTo(PixelPoint point) {
    if (isVisible()) QCursor::setPos(screen(), mapToGlobal(point));
}

void CMapView::Load() {
    m_canvas.DrawPending([this] { update(); });
}

void CMapView::ShowMark(CGeoPoint point) {
    RunLoadStep();
    m_mark = point;
    repaint();
}

void CMapView::MaskOutsideRegion(QPainter& painter, const PixelRect& bounds, QColor color) const {
    const QRect inside = m_canvas.GetRegionRect().Intersected(bounds).ToQRect();
    for (const QRect& band : QRegion(bounds.ToQRect()) - inside) painter.fillRect(band, color);
    painter.setClipRect(inside, Qt::IntersectClip);
}

void CMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // At 150 % every other pixel of the map would otherwise be doubled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          devicePixelRatio() != std::floor(devicePixelRatio()));
    painter.save();
    OnDraw(painter);
    painter.restore();
    if (m_mark) DrawCrosshair(painter, GeoToClient(*m_mark), GetClientRect());
    if (m_loading) return;
    // Once the map in view is complete, what lies around it may come next.
    NeedsLoad() ? QueueLoadStep({}) : QueueReadAhead();
}

void CMapView::showEvent(QShowEvent*) {
    // The window system takes a while to expose a new window; loading meanwhile lets the first
    // paint show the map instead of an empty frame.
    if (!m_loading && NeedsLoad()) QueueLoadStep({});
}

void CMapView::QueueLoadStep(std::chrono::milliseconds delay) {
    if (std::exchange(m_loadQueued, true)) return;
    CClockTimer::SingleShot(delay, this, [this] {
        m_loadQueued = false;
        if (IsBackgroundWorkHeld()) return QueueLoadStep(kRetryDelay);
        RunLoadStep();
        update();
    });
}

void CMapView::RunLoadStep() {
    if (m_loading || !NeedsLoad()) return;
    const ScopedValue loading(m_loading, true);
    Load();
}

void CMapView::QueueReadAhead() {
    if (std::exchange(m_readAheadQueued, true)) return;
    // Behind the paint that the load step asked for, but with the next events, not at a timer.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_readAheadQueued = false;
            if (!m_loading && !IsBackgroundWorkHeld()) m_canvas.ReadAhead();
        },
        Qt::QueuedConnection);
}

}  // namespace kest
