// Passing the mouse and the keyboard to the main map's tools.

#include <QKeyEvent>
#include <QMouseEvent>
#include <optional>
#include <utility>

#include "document/kest_doc.h"
#include "views/kest_view.h"
#include "views/tools/map_hover.h"

namespace kest {
namespace {

// Qt numbers the keys Left, Up, Right and Down in a row, so a range check covers all four.
bool IsArrowKey(int key) { return key >= Qt::Key_Left && key <= Qt::Key_Down; }

// These keys act as a right press in OnKey. Qt reports the Enter key of the number pad apart from
// Return, hence both.
bool IsEditKey(int key) {
    return IsArrowKey(key) || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace

bool CKestView::AcceptsInput() const {
    return GetCanvas().IsPositioned() && !GetEnvironment().IsBusy();
}

// m_hCursor keeps the tools' choice; the wait cursor in mouseMoveEvent is set on the widget alone
// and leaves it unchanged.
void CKestView::SetCursor(MapCursor cursor) {
    m_hCursor = cursor;
    setCursor(GetCursorTable()[cursor]);
}

// Only directs events within the view and does not own the tool. The window system's grab is taken
// later, in OnButtonUp, if a gesture goes on with no button held.
void CKestView::SetCapture(CMapTool& tool) { m_capture = &tool; }

void CKestView::ReleaseCapture() {
    m_capture = nullptr;
    // The grab may never have been taken, or may belong to another widget, which must keep it.
    if (mouseGrabber() == this) releaseMouse();
}

void CKestView::CancelCapture() {
    // Remembered first, because the capture is already gone when the tool hears of it; HasCapture
    // is false inside OnCaptureLost.
    CMapTool* tool = m_capture;
    ReleaseCapture();
    if (tool) tool->OnCaptureLost();
}

bool CKestView::IsAtDragEdge(const MapMouse& mouse) const {
    const int margin = GetShownSheet() ? 5 : 10;
    // Holding Ctrl keeps the map from scrolling at the edge.
    return !mouse.ctrl && IsNearEdge(mouse.point, size(), margin);
}

std::optional<MapMouse> CKestView::GetMouse() const {
    if (!m_mouse || (!m_capture && !GetClientRect().Contains(m_mouse->point))) return std::nullopt;
    MapMouse mouse = *m_mouse;
    // The map may have moved since the last mouse event, so the place on the ground is worked out
    // afresh from the pixel.
    mouse.geo = ClientToGeo(mouse.point);
    return mouse;
}

// Qt gives the buttons as they are after the event: a right press already has rightButton set, and
// its release has it cleared.
MapMouse CKestView::TrackMouse(const QMouseEvent& event) {
    m_mouse = MapMouse{.point = event.pos(),
                       .geo = ClientToGeo(event.pos()),
                       .shift = event.modifiers().testFlag(Qt::ShiftModifier),
                       .ctrl = event.modifiers().testFlag(Qt::ControlModifier),
                       .rightButton = event.buttons().testFlag(Qt::RightButton)};
    return *m_mouse;
}

void CKestView::MovePointerTo(PixelPoint point) {
    // Updates the record at once, so that GetMouse is right before any move event arrives.
    if (m_mouse) m_mouse->point = point;
    CMapView::MovePointerTo(point);
}

void CKestView::RefreshHover() {
    const std::optional<MapMouse> mouse = GetMouse();
    // During a capture the hot objects stay as they are, so a drag does not lose what it began
    // with.
    if (!mouse || m_capture || !AcceptsInput()) return;
    UpdateHover(*this, *mouse);
    FollowMouse();
}

void CKestView::FollowMouse() {
    const std::optional<MapMouse> mouse = GetMouse();
    if (!mouse) return;
    UpdateMagnifier(mouse->point);
    m_frame.SetCursorPosition(mouse->geo, true);
}

void CKestView::OnToolChanged() {
    // Must come before RefreshHover, which does nothing while a tool holds the capture.
    CancelCapture();
    if (std::exchange(m_toolState.m_ptAnchor, std::nullopt)) {
        Invalidate();
        AnnounceGpsListChanged();
    }
    RefreshHover();
}

// Asks the tools in the order they were added and stops at the first that returns true, so an
// earlier tool can keep an event from a later one.
bool CKestView::OfferToTools(ToolHandler handler, const MapMouse& mouse) {
    return std::ranges::any_of(m_tools, [&](const auto& tool) { return (*tool.*handler)(mouse); });
}

void CKestView::OnLButtonDown(const MapMouse& mouse) {
    if (std::exchange(m_toolState.m_ptClickPoint, std::nullopt)) return;
    if (!OfferToTools(&CMapTool::OnLButtonDown, mouse)) return;
    // Once one tool has taken the press, every tool is told, including those that were not asked.
    for (const auto& tool : m_tools) tool->AfterLButtonDown(mouse);
}

void CKestView::OnRButtonDown(const MapMouse& mouse) {
    if (AcceptsInput()) OfferToTools(&CMapTool::OnRButtonDown, mouse);
}

void CKestView::mouseMoveEvent(QMouseEvent* event) {
    const MapMouse mouse = TrackMouse(*event);
    // The position has been recorded by now, so a later RefreshHover starts from the right place.
    if (GetEnvironment().IsBusy()) return setCursor(Qt::WaitCursor);
    // Comes before the test of m_capture because a missed release can end the capture.
    EndMissedReleases(event->buttons(), mouse);
    if (!m_capture) return RefreshHover();
    m_capture->OnDragMove(mouse);
    FollowMouse();
}

void CKestView::mousePressEvent(QMouseEvent* event) {
    const MapMouse mouse = TrackMouse(*event);
    // Noted even if the press is then refused, so that m_pressedButtons matches what is really
    // held.
    m_pressedButtons.setFlag(event->button());
    if (!AcceptsInput()) return;
    if (m_capture) {
        m_capture->OnDragPress(event->button(), mouse);
    } else {
        // A tablet, a dialog that closes, or the map moving under a resting mouse gives a press
        // with no move before it.
        MapMouse beforePress = mouse;
        // The hover is chosen as if the right button were not yet down, while the tools below get
        // the true state. A left press with the right button held leaves the flag set.
        beforePress.rightButton &= event->button() != Qt::RightButton;
        UpdateHover(*this, beforePress);
        if (event->button() == Qt::LeftButton) OnLButtonDown(mouse);
        if (event->button() == Qt::RightButton) OnRButtonDown(mouse);
    }
    FollowMouse();
}

void CKestView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends the second press of a double click as this event instead of a press, so during a
    // capture, or for another button, it is treated as an ordinary press rather than lost.
    if (m_capture || event->button() != Qt::LeftButton) return mousePressEvent(event);
    const MapMouse mouse = TrackMouse(*event);
    m_pressedButtons.setFlag(event->button());
    if (AcceptsInput()) OfferToTools(&CMapTool::OnLButtonDblClk, mouse);
}

void CKestView::mouseReleaseEvent(QMouseEvent* event) {
    const MapMouse mouse = TrackMouse(*event);
    // Can end the capture, so m_capture is tested only afterwards.
    OnButtonUp(event->button(), event->buttons(), mouse);
    if (!m_capture) return RefreshHover();
    FollowMouse();
}

void CKestView::OnButtonUp(Qt::MouseButton button, Qt::MouseButtons held, const MapMouse& mouse) {
    m_pressedButtons.setFlag(button, false);
    if (m_capture) m_capture->OnDragRelease(button, mouse);
    // With no button held the window system would stop sending moves at the edge of the view.
    if (m_capture && held == Qt::NoButton && isVisible()) grabMouse();
}

/// A release can go to another window: to a menu that the keyboard opened while the button was
/// held, say. The gesture would then go on with no button held, the map travelling or an object
/// following the mouse until the next click, so the first move without the button stands for it.
void CKestView::EndMissedReleases(Qt::MouseButtons held, const MapMouse& mouse) {
    // With left and right noted as pressed and only right still held, this leaves left.
    const Qt::MouseButtons missed = m_pressedButtons & ~held;
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
        if (missed.testFlag(button)) OnButtonUp(button, held, mouse);
    // Also drops other buttons, such as the middle one, whose missed release is not passed to a
    // tool.
    m_pressedButtons &= held;
}

void CKestView::contextMenuEvent(QContextMenuEvent* event) {
    // The right button has been dealt with as a press.
    if (event->reason() != QContextMenuEvent::Keyboard || m_capture) return;
    // The menu opens at the mouse, or in the middle of the view when the mouse is outside it.
    const PixelPoint point = GetMouse() ? m_mouse->point : GetClientRect().CenterPoint();
    OnRButtonDown({.point = point, .geo = ClientToGeo(point)});
}

bool CKestView::event(QEvent* event) {
    // Under a dialog the release would never arrive, and a grabbed mouse could not answer it.
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowDeactivate)
        CancelCapture();
    // During a capture the position is kept, since a drag may go on outside the view.
    if (event->type() == QEvent::Leave && !m_capture) m_mouse.reset();
    return CMapView::event(event);
}

void CKestView::keyPressEvent(QKeyEvent* event) {
    if (!OnKeyDown(event->key())) CMapView::keyPressEvent(event);
}

void CKestView::keyReleaseEvent(QKeyEvent* event) {
    // A key held down repeats as pairs of release and press; skipping those releases makes the
    // hold one long press, for the 3D camera among others.
    if (event->isAutoRepeat() || !OnKey(event->key(), false)) CMapView::keyReleaseEvent(event);
}

bool CKestView::OnKeyDown(int key) { return OnKey(key, true); }

bool CKestView::OnKey(int key, bool down) {
    if (!AcceptsInput()) return false;
    // Recorded from the key itself, so that a drag or the hover reacts to the modifier without
    // waiting for the mouse to move.
    if (m_mouse && key == Qt::Key_Shift) m_mouse->shift = down;
    if (m_mouse && key == Qt::Key_Control) m_mouse->ctrl = down;
    const std::optional<MapMouse> mouse = GetMouse();
    // Null without a 3D area; the arrow keys then fall through to the edit keys below.
    C3dCamera* camera = GetEnvironment().Has3DArea() ? m_frame.Get3dCamera() : nullptr;

    if (m_capture) {
        // A capturing tool keeps all keys from the other cases, and the key counts as handled.
        if (mouse) m_capture->OnDragKey(key, down, *mouse);
    } else if (key == Qt::Key_Shift || key == Qt::Key_Control) {
        RefreshHover();
    } else if (camera && IsArrowKey(key)) {
        // Gets the release as well as the press, unlike the cases below.
        camera->OnArrowKey(key, down);
    } else if (down && key == Qt::Key_Delete &&
               (m_toolState.m_pHotObject || m_toolState.m_pHotWaypoint || m_toolState.m_pHotLeg)) {
        DeleteHotObject();
    } else if (down && IsEditKey(key) && mouse) {
        OnRButtonDown(*mouse);
    } else {
        return false;
    }
    return true;
}

// Only one thing is deleted, in the order object, waypoint, active route; with just a leg hot, the
// whole active route goes, not the leg.
void CKestView::DeleteHotObject() {
    CKestDoc& doc = GetDocument();
    if (m_toolState.m_pHotObject) {
        doc.DeleteObject(m_toolState.m_pHotObject);
    } else if (m_toolState.m_pHotWaypoint) {
        doc.DeleteWaypoint(m_toolState.m_pHotWaypoint);
        AnnounceGpsRoutesChanged();
        if (m_frame.IsSidePaneShown()) GetFrameHost().ShowGpsListView();
    } else if (m_frame.DeleteActiveGpsRoute()) {
        GetFrameHost().SetActiveGpsRoute(nullptr);
    }
    // Must come before the hover is chosen again, so that nothing goes on pointing at what was
    // deleted.
    ClearHotObjects();
    Invalidate();
    RefreshHover();
}

}  // namespace kest
