#pragma once

#include <algorithm>
#include <cstdlib>
#include <span>

#include "geo/datum.h"
#include "geo/geo_point.h"

namespace kest {

/// An area in the units of CGeoPoint. The east and south edges lie outside it.
class CGeoRect {
public:
    /// The size of a rectangle in older documents.
    static constexpr size_t kSerializedSize = 32;

    constexpr CGeoRect() = default;
    /// As SetRect, except that (x, y, 0, 0) stands for the one-unit square at that point.
    CGeoRect(int64_t west, int64_t north, int64_t east, int64_t south);
    CGeoRect(CGeoPoint northWest, CGeoPoint southEast) { SetRect(northWest, southEast); }
    static CGeoRect FromDegrees(double west, double north, double east, double south);
    static CGeoRect FromPoint(CGeoPoint point);

    /// Wraps and clamps each edge as CGeoPoint does.
    void SetRect(int64_t west, int64_t north, int64_t east, int64_t south);
    /// Takes the corners as they are.
    void SetRect(CGeoPoint northWest, CGeoPoint southEast);
    /// The one-unit square at `point`.
    void SetFromPoint(CGeoPoint point);
    void SetDegrees(double west, double north, double east, double south);
    /// Whether edges in degrees, as files and replies give them, are numbers that lie on the
    /// earth, with room for an area that reaches across the date line. NaN and infinities do not.
    static bool AreDegreesOnEarth(double west, double north, double east, double south);
    void SetRectEmpty() { *this = {}; }

    /// Loads the form of older documents: four little-endian doubles (west, north, east, south)
    /// whose longitudes count westward. That form is never written.
    void Serialize(std::span<const uint8_t, kSerializedSize> stored);

    constexpr double GetWest() const { return FixedToDegrees(left); }
    constexpr double GetNorth() const { return FixedToDegrees(-int64_t{top}); }
    constexpr double GetEast() const { return FixedToDegrees(right); }
    constexpr double GetSouth() const { return FixedToDegrees(-int64_t{bottom}); }
    double GetWidthDegrees() const { return FixedToDegrees(Width()); }
    double GetHeightDegrees() const { return FixedToDegrees(Height()); }
    int64_t Width() const { return std::abs(int64_t{right} - left); }
    int64_t Height() const { return std::abs(int64_t{bottom} - top); }

    CGeoPoint TopLeft() const { return Corner(left, top); }
    CGeoPoint TopRight() const { return Corner(right, top); }
    CGeoPoint BottomLeft() const { return Corner(left, bottom); }
    CGeoPoint BottomRight() const { return Corner(right, bottom); }
    CGeoPoint CenterPoint() const;

    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool ContainsPoint(CGeoPoint point) const {
        return left <= point.x && point.x < right && top <= point.y && point.y < bottom;
    }
    /// False for an empty `other`.
    bool ContainsRect(const CGeoRect& other) const;
    /// Rectangles that only touch do not intersect.
    constexpr bool Intersects(const CGeoRect& other) const {
        return std::max(left, other.left) < std::min(right, other.right) &&
               std::max(top, other.top) < std::min(bottom, other.bottom);
    }
    /// The common area; all zero when there is none.
    [[nodiscard]] CGeoRect Intersected(const CGeoRect& other) const;

    /// Shrinks to the common area. Returns false, changing nothing, when there is none.
    bool IntersectRect(const CGeoRect& other);
    /// Grows to the bounding box of both; an empty one does not count.
    void UnionRect(const CGeoRect& other);
    /// Moves every edge outward, or inward for negative amounts. Neither wraps nor clamps.
    void InflateRect(int64_t dx, int64_t dy);
    /// Moves east and south. Neither wraps nor clamps.
    void OffsetRect(int64_t dx, int64_t dy);
    /// Grows to reach `point`, which ends up on the edge if it is the easternmost or southernmost.
    void IncludePoint(CGeoPoint point);

    /// Moves each edge by the shift at its midpoint. False when no grid covers any of the four.
    bool ShiftDatum(DatumShift shift);

    friend constexpr bool operator==(const CGeoRect&, const CGeoRect&) = default;

    int32_t left = 0;    ///< West.
    int32_t top = 0;     ///< North, negated.
    int32_t right = 0;   ///< East.
    int32_t bottom = 0;  ///< South, negated.

private:
    static CGeoPoint Corner(int32_t x, int32_t y) {
        CGeoPoint corner;
        corner.x = x;
        corner.y = y;
        return corner;
    }
};

}  // namespace kest
