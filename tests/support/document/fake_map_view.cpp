/*
 * Turns client pixels into map units and back from one corner point, and places and draws the
 * active document's objects by it. Moving the view changes only the corner and the level. The
 * objects keep their old screen places until UpdateObjectScreenRects runs, which Render does
 * before it draws.
 */
#include "support/document/fake_map_view.h"

#include <QPainter>

#include "document/kest_doc.h"

namespace kest::test {

CGeoPoint FakeMapView::At(int x, int y) const {
    return {corner.x + int64_t{x} * unitsPerPixel, corner.y + int64_t{y} * unitsPerPixel};
}

// Cuts toward zero: at 400 units per pixel, offsets of 399 and -399 both give pixel 0.
PixelPoint FakeMapView::GeoToClient(CGeoPoint point) const {
    return {static_cast<int>(point.DeltaX(corner) / unitsPerPixel),
            static_cast<int>(point.DeltaY(corner) / unitsPerPixel)};
}

CGeoRect FakeMapView::GetImageArea() const {
    // Larger than the window, as in the real view, so that mixing up the two origins shows.
    return {At(-40, -30), At(size.width() + 40, size.height() + 30)};
}

void FakeMapView::ShowPoint(CGeoPoint point) {
    corner = point;
    // At counts from the corner, which is the wanted point for now, so this steps back half a
    // window: -200 and -150 pixels at the default size.
    corner = At(-size.width() / 2, -size.height() / 2);
}

void FakeMapView::SetStartPosition(int startLevel, CGeoPoint center) {
    level = startLevel;
    ShowPoint(center);
}

void FakeMapView::UpdateObjectScreenRects(bool) {
    using enum KestObjectType;
    CKestGroup& root = GetActiveDocument()->m_rootGroup;
    for (auto* text : root.m_lstTexts)
        text->CalcTextExtent(unitsPerPixel, unitsPerPixel, magnification);
    for (auto* route : root.m_lstRoutes) route->RecalcScreenPath(*this);
    for (auto* line : root.m_lstAzimuths) line->RecalcScreenPath(*this);
    for (const KestObjectType kind : {Route, Azimuth, Text, Symbol, Note, Waypoint, GpsRoute}) {
        for (CKestObject* object : root.GetObjects(kind)) {
            object->UpdateDisplayBounds();
            object->m_bOnScreen =
                object->IsShownOnLevel(level) && object->m_rcDisplay.Intersects(GetImageArea());
        }
    }
}

QImage FakeMapView::Render() {
    UpdateObjectScreenRects(true);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    GetActiveDocument()->m_rootGroup.Draw(painter);
    return image;
}

}  // namespace kest::test
