/*
 * Gives map objects a shared comparison, hit test and display rectangle. UpdateDisplayBounds takes
 * the main view's scale and passes it to CalcDisplayBounds, which a kind of object may override.
 * The hit test reads the resulting m_rcDisplay, so that has to be calculated again after the
 * position, the pixel extent or the scale changes.
 */
#include "document/objects/kest_object.h"

#include <algorithm>

#include "document/document_hosts.h"

namespace kest {

int CKestObject::Compare(const CKestObject& other) const {
    if (m_nType != other.m_nType)
        return static_cast<int>(m_nType) - static_cast<int>(other.m_nType);
    return m_rcBounds == other.m_rcBounds ? 0 : -1;
}

bool CKestObject::HitTest(CGeoPoint point) const {
    return m_bOnScreen && m_rcDisplay.ContainsPoint(point);
}

void CKestObject::CalcDisplayBounds(int unitsPerPixelY, int unitsPerPixelX, double zoom) {
    const PixelRect& extent = m_rcPixelExtent;
    // An edge stops at the end of the world: wrapped around, it would empty the rectangle.
    const auto longitude = [&](int32_t edge, int64_t pixels) {
        return std::clamp(edge + pixels * unitsPerPixelX, DegreesToFixed(-200),
                          DegreesToFixed(160) - 1);
    };
    const auto latitude = [&](int32_t edge, int64_t pixels) {
        return edge + pixels * unitsPerPixelY;
    };
    // Fractions round outward so that the rectangle still covers the drawing: an extent from -5 to
    // 5 at zoom 1.5 becomes -8 to 8 pixels.
    m_rcDisplay.SetRect(longitude(m_rcBounds.left, FloorToInt(extent.left * zoom)),
                        latitude(m_rcBounds.top, FloorToInt(extent.top * zoom)),
                        longitude(m_rcBounds.right, CeilToInt(extent.right * zoom)),
                        latitude(m_rcBounds.bottom, CeilToInt(extent.bottom * zoom)));
}

void CKestObject::UpdateDisplayBounds() {
    if (const CViewGeometry* view = GetMapGeometry()) {
        CalcDisplayBounds(view->GetUnitsPerPixelY(), view->GetUnitsPerPixelX(),
                          view->GetMagnification());
    }
}

}  // namespace kest
