/*
 * Turns clicks and right drags on the map into moves of the 3D camera. The handlers that move it
 * ask GetCamera anew each time, so once there is none to steer, a drag simply stops turning it.
 */
#include "views/tools/camera_tool.h"

#include "document/objects/kest_object.h"
#include "geo/distance.h"
#include "views/kest_view.h"

namespace kest {

C3dCamera* CCameraTool::GetCamera() const {
    CMapFrameHost& frame = m_view.GetFrame();
    const bool steering =
        m_view.GetEnvironment().Has3DArea() && frame.GetCurrentTool() == KestMapTool::kCentering;
    return steering ? frame.Get3dCamera() : nullptr;
}

void CCameraTool::AfterLButtonDown(const MapMouse& mouse) {
    const MapCursor cursor = m_view.GetCursor();
    C3dCamera* camera = GetCamera();
    if (camera && (cursor == MapCursor::kCentering || cursor == MapCursor::kStreetLabel))
        camera->LookAt(mouse.geo);
}

bool CCameraTool::OnRButtonDown(const MapMouse& mouse) {
    // An object under the mouse is edited instead; a note is not.
    const CKestObject* hot = State().m_pHotObject;
    if (!GetCamera() || (hot && hot->m_nType != KestObjectType::Note)) return false;
    // The camera turns at the press itself, without waiting for the mouse to move.
    OnDragMove(mouse);
    // From the keyboard no release will follow.
    if (mouse.rightButton) m_view.SetCapture(*this);
    return true;
}

void CCameraTool::OnDragMove(const MapMouse& mouse) {
    C3dCamera* camera = GetCamera();
    double bearing = 0;
    // At distance 0 there is no direction to turn to, so the camera keeps its bearing.
    if (camera && GetDistanceFeet(camera->GetGroundPosition(), mouse.geo, &bearing) > 0)
        camera->TurnTo(bearing);
}

void CCameraTool::OnDragRelease(Qt::MouseButton button, const MapMouse&) {
    // Another button let go during the drag does not end it.
    if (button == Qt::RightButton) m_view.ReleaseCapture();
}

}  // namespace kest
