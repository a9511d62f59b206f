/*
 * Plays both the view host and its geometry, so that document code can ask where things lie and
 * call for repaints without a window. The conversions rest on the corner, the size and the units
 * per pixel, which a test may change directly. Calls for a repaint are only counted, and the hot
 * leg, export area and viewer map are whatever the test has put in the fields.
 */
#pragma once

#include <QImage>

#include "document/document_hosts.h"

namespace kest::test {

/// The main map view while it lives, without a window or maps: 400 by 300 pixels at level 5.
class FakeMapView final : public CMapViewHost, public CViewGeometry {
public:
    explicit FakeMapView(CGeoPoint northWest) : corner(northWest) {}

    /// The point at a client pixel.
    CGeoPoint At(int x, int y) const;
    /// Places the active document's objects and draws them on white.
    QImage Render();

    PixelPoint GeoToClient(CGeoPoint point) const override;
    CGeoRect GetVisibleArea() const override { return {At(0, 0), At(size.width(), size.height())}; }
    CGeoRect GetImageArea() const override;
    int GetUnitsPerPixelX() const override { return unitsPerPixel; }
    int GetUnitsPerPixelY() const override { return unitsPerPixel; }
    double GetMagnification() const override { return magnification; }
    int GetLevel() const override { return level; }

    const CViewGeometry& GetGeometry() const override { return *this; }
    void InvalidateMap() override { ++repaints; }
    void InvalidateMapRect(const PixelRect&) override { ++repaints; }
    void UpdateObjectScreenRects(bool recompute) override;
    void ShowPoint(CGeoPoint point) override;
    void SetStartPosition(int startLevel, CGeoPoint center) override;
    void ResetPosition() override { ++repaints; }
    const CKestGpsLeg* GetHotLeg() const override { return hotLeg; }
    std::optional<ExportArea> GetExportArea() const override { return exportArea; }
    // Ignores the area and both numbers; the answer is empty until a test sets compiledMap.
    std::optional<Bytes> CompileViewerMap(const CGeoRect&, int, int) override {
        return compiledMap;
    }

    // The point at client pixel 0, 0.
    CGeoPoint corner;
    PixelSize size{400, 300};
    int unitsPerPixel = 400;
    double magnification = 1;
    int level = 5;
    // Counts InvalidateMap, InvalidateMapRect and ResetPosition; ShowPoint and SetStartPosition
    // leave it alone.
    int repaints = 0;
    const CKestGpsLeg* hotLeg = nullptr;
    std::optional<ExportArea> exportArea;
    std::optional<Bytes> compiledMap;
};

}  // namespace kest::test
