#pragma once

#include "geo/geo_rect.h"
#include "geo/pixel.h"

namespace kest {

/// Where a map view stands and at what scale: all that objects need to place themselves.
class CViewGeometry {
public:
    virtual PixelPoint GeoToClient(CGeoPoint point) const = 0;
    /// What the window shows.
    virtual CGeoRect GetVisibleArea() const = 0;
    /// What the off-screen map image covers; it contains the visible area.
    virtual CGeoRect GetImageArea() const = 0;
    virtual int GetUnitsPerPixelX() const = 0;
    virtual int GetUnitsPerPixelY() const = 0;
    virtual double GetMagnification() const = 0;
    /// 0 before the first map is shown.
    virtual int GetLevel() const = 0;

    /// The client pixel from which screen paths count, so that they survive scrolling.
    PixelPoint GetImageOrigin() const { return GeoToClient(GetImageArea().TopLeft()); }
    PixelPoint GeoToImage(CGeoPoint point) const { return GeoToClient(point) - GetImageOrigin(); }
    /// The image area, wider by `pixels` on every side.
    CGeoRect GetClipArea(int pixels) const {
        CGeoRect area = GetImageArea();
        area.InflateRect(int64_t{pixels} * GetUnitsPerPixelX(),
                         int64_t{pixels} * GetUnitsPerPixelY());
        return area;
    }

protected:
    ~CViewGeometry() = default;
};

}  // namespace kest
