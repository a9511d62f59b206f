#pragma once

#include <QString>
#include <algorithm>
#include <memory>

#include "geo/geo_rect.h"
#include "views/canvas/street_layer.h"

namespace kest {

class CCatalogManager;

/// What drawing a map needs of the application. It must outlive every canvas and view.
class CMapEnvironment {
public:
    virtual CCatalogManager& GetCatalogManager() = 0;
    /// "US1", "AK1" or "HI1".
    virtual QString GetRegionCode() const = 0;
    /// The 3D area while one is set, else the region.
    virtual CGeoRect GetRegionBounds() const = 0;
    virtual bool Has3DArea() const = 0;
    virtual bool HasRegionDefinition() const = 0;
    /// Coarser levels are dimmed where this one has no maps; 0 for no dimming.
    virtual int GetDimUnavailableLevel() const = 0;
    /// While true, the views ignore the mouse and the keyboard.
    virtual bool IsBusy() const = 0;
    /// Null gives maps without streets.
    virtual std::unique_ptr<CStreetLayer> CreateStreetLayer() { return CreateStreetOverlays(); }

    /// The nearest point within the bounds, edges included.
    CGeoPoint ClampToRegion(CGeoPoint point) const {
        const CGeoRect bounds = GetRegionBounds();
        point.x = std::max(bounds.left, std::min(point.x, bounds.right));
        point.y = std::max(bounds.top, std::min(point.y, bounds.bottom));
        return point;
    }
    bool IsAlaska() const { return GetRegionCode() == u"AK1"; }

protected:
    ~CMapEnvironment() = default;
};

}  // namespace kest
