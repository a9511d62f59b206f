#pragma once

#include "geo/geo_rect.h"

namespace kest {

/// A CGeoRect with room to spare: a wide window on the coarsest map spans more than the earth.
struct GeoExtent {
    static GeoExtent Of(const CGeoRect& rect) {
        return {rect.left, rect.top, rect.right, rect.bottom};
    }

    /// Neither wrapped nor clamped, only cut to 32 bits.
    CGeoRect ToGeoRect() const {
        CGeoRect rect;
        rect.left = ClampToInt32(left);
        rect.top = ClampToInt32(top);
        rect.right = ClampToInt32(right);
        rect.bottom = ClampToInt32(bottom);
        return rect;
    }

    int64_t Width() const { return right - left; }
    int64_t Height() const { return bottom - top; }
    [[nodiscard]] GeoExtent Translated(int64_t dx, int64_t dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    bool operator==(const GeoExtent&) const = default;

    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
};

}  // namespace kest
