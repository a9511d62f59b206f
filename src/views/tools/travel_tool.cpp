/*
 * Scrolls the map in steps driven by a single-shot timer: Step reads the mouse, moves the view and
 * starts the timer again for as long as the capture lasts. A plain click steps at once and stops
 * on release. After a double click m_startsOnRelease makes the first release begin the journey
 * instead, and the next press ends it. Stop and OnCaptureLost both halt the timer and clear that
 * flag.
 */
#include "views/tools/travel_tool.h"

#include <QApplication>
#include <optional>
#include <utility>

#include "core/text_constants.h"
#include "platform/services/input_check.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"
#include "views/kest_view.h"

namespace kest {
namespace {

constexpr std::chrono::milliseconds kStepInterval{20};

/// The share of the mouse's distance from the centre that one step covers.
double GetStepFactor() {
    // With the mouse 200 pixels from the centre, a step covers 4, 10 or 50 pixels.
    switch (Prefs().TravelingSpeed) {
    case 0:
        return 0.02;
    case 1:
        return 0.05;
    default:
        return 0.25;
    }
}

}  // namespace

CTravelTool::CTravelTool(CKestView& view) : CMapTool(view) {
    m_timer.SetSingleShot(true);
    m_timer.SetInterval(kStepInterval);
    // While background work is held the step is put off, not dropped: the timer runs another
    // interval and asks again.
    m_timer.OnTimeout([this] { IsBackgroundWorkHeld() ? m_timer.Start() : Step(); });
}

MapHint CTravelTool::GetHint(const CKestView& view, const MapMouse& mouse) {
    return {CCursorTable::GetTravelCursor(view.GetClientRect().CenterPoint(), mouse.point),
            hint::kTravel};
}

bool CTravelTool::OnLButtonDown(const MapMouse&) {
    if (!IsTravelCursor(m_view.GetCursor())) return false;
    m_view.SetCapture(*this);
    Step();
    return true;
}

bool CTravelTool::OnLButtonDblClk(const MapMouse&) {
    if (m_view.GetFrame().GetCurrentTool() != KestMapTool::kTraveling) return false;
    SetStatusMessage(hint::kAutoTravel);
    m_startsOnRelease = true;
    m_view.SetCapture(*this);
    return true;
}

void CTravelTool::OnDragPress(Qt::MouseButton, const MapMouse&) { Stop(); }

void CTravelTool::OnDragRelease(Qt::MouseButton, const MapMouse&) {
    // The exchange clears the flag as it reads it, so only the release that belongs to the double
    // click starts the journey.
    if (std::exchange(m_startsOnRelease, false)) {
        Step();
    } else {
        Stop();
    }
}

void CTravelTool::OnCaptureLost() {
    m_timer.Stop();
    m_startsOnRelease = false;
}

void CTravelTool::Stop() {
    OnCaptureLost();
    m_view.ReleaseCapture();
    SetStatusMessage(hint::kTravel);
}

void CTravelTool::Step() {
    const std::optional<MapMouse> mouse = m_view.GetMouse();
    // A menu that opens takes the mouse, and the release that would end the journey with it.
    if (!mouse || m_view.GetEnvironment().IsBusy() || QApplication::activePopupWidget())
        return Stop();
    SetStatusMessage("Move cursor toward edge of map to speed up");
    m_view.SetCursor(GetHint(m_view, *mouse).cursor);
    m_view.GetFrame().SetCursorPosition(mouse->geo, true);

    const CGeoRect region = m_view.GetEnvironment().GetRegionBounds();
    // Once the whole region is in view there is nothing to scroll to, so it is simply centred; the
    // timer still runs on, as it does when the mouse rests at the centre.
    if (m_view.GetCanvas().GetVisibleArea().ContainsRect(region)) {
        m_view.GoTo(region.CenterPoint());
    } else if (m_view.GetCursor() != MapCursor::kTravelCenter) {
        const QPointF step =
            QPointF(mouse->point - m_view.GetClientRect().CenterPoint()) * GetStepFactor();
        // The step is added in pixels to the visible centre and then turned back into a map point.
        // Fractions round down: 120 pixels off at 0.02 is 2.4, so 2.
        const PixelPoint center = m_view.GeoToClient(m_view.GetCanvas().GetVisibleCenter());
        m_view.GoTo(
            m_view.ClientToGeo(center + PixelPoint(FloorToInt(step.x()), FloorToInt(step.y()))));
        m_view.RedrawNow();
    }
    // A prompt within the step ends the journey.
    if (m_view.HasCapture()) m_timer.Start();
}

}  // namespace kest
