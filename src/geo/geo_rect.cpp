/*
 * Builds, combines and moves map rectangles held as four int32_t edges. Input in degrees or as
 * loose numbers passes through CGeoPoint, which wraps and clamps each corner by itself, while
 * Corner takes edges as they are, even past those ranges. Empty rectangles intersect nothing and
 * add nothing to a union.
 */
#include "geo/geo_rect.h"

#include <cmath>

#include <QtEndian>

#include "geo/datum_shifter.h"
#include "geo/geo_context.h"

namespace kest {

CGeoRect::CGeoRect(int64_t west, int64_t north, int64_t east, int64_t south) {
    // (5, 7, 0, 0) becomes (5, 7, 6, 8). Four zeros are excepted and give an empty rectangle.
    const bool isPoint = east == 0 && south == 0 && (west != 0 || north != 0);
    SetRect(west, north, isPoint ? west + 1 : east, isPoint ? north + 1 : south);
}

CGeoRect CGeoRect::FromDegrees(double west, double north, double east, double south) {
    return {CGeoPoint::FromDegrees(west, north), CGeoPoint::FromDegrees(east, south)};
}

CGeoRect CGeoRect::FromPoint(CGeoPoint point) {
    // Corner avoids the wrapping constructor: one unit past the last longitude below 160 degrees
    // would wrap to -200, and one past the south pole would clamp back, either of which leaves the
    // square empty.
    return {point, Corner(ClampToInt32(int64_t{point.x} + 1), ClampToInt32(int64_t{point.y} + 1))};
}

void CGeoRect::SetRect(int64_t west, int64_t north, int64_t east, int64_t south) {
    // The corners wrap separately, so 150 to 170 degrees gives left 150 and right -190, which
    // counts as empty.
    SetRect(CGeoPoint(west, north), CGeoPoint(east, south));
}

void CGeoRect::SetRect(CGeoPoint northWest, CGeoPoint southEast) {
    left = northWest.x;
    top = northWest.y;
    right = southEast.x;
    bottom = southEast.y;
}

void CGeoRect::SetFromPoint(CGeoPoint point) { *this = FromPoint(point); }

void CGeoRect::SetDegrees(double west, double north, double east, double south) {
    *this = FromDegrees(west, north, east, south);
}

bool CGeoRect::AreDegreesOnEarth(double west, double north, double east, double south) {
    constexpr double kWidestLongitude = 360;
    constexpr double kPole = 90;
    const auto within = [](double value, double limit) {
        return std::isfinite(value) && std::abs(value) <= limit;
    };
    // The order of the edges is not checked. An area from 170 to 190 degrees passes because
    // longitudes may reach 360 either way.
    return within(west, kWidestLongitude) && within(north, kPole) &&
           within(east, kWidestLongitude) && within(south, kPole);
}

void CGeoRect::Serialize(std::span<const uint8_t, kSerializedSize> stored) {
    const auto value = [stored](size_t index) {
        return qFromLittleEndian<double>(&stored[index * sizeof(double)]);
    };
    SetDegrees(-value(0), value(1), -value(2), value(3));
}

CGeoPoint CGeoRect::CenterPoint() const { return {left + Width() / 2, top + Height() / 2}; }

bool CGeoRect::ContainsRect(const CGeoRect& other) const {
    // Without the first test an all-zero `other` would equal the all-zero result of a failed
    // intersection and count as contained.
    return !other.IsEmpty() && Intersected(other) == other;
}

CGeoRect CGeoRect::Intersected(const CGeoRect& other) const {
    if (!Intersects(other)) return {};
    return {Corner(std::max(left, other.left), std::max(top, other.top)),
            Corner(std::min(right, other.right), std::min(bottom, other.bottom))};
}

bool CGeoRect::IntersectRect(const CGeoRect& other) {
    const CGeoRect common = Intersected(other);
    if (common.IsEmpty()) return false;
    SetRect(common.left, common.top, common.right, common.bottom);
    return true;
}

void CGeoRect::UnionRect(const CGeoRect& other) {
    if (IsEmpty()) {
        *this = other.IsEmpty() ? CGeoRect() : other;
    } else if (!other.IsEmpty()) {
        SetRect(Corner(std::min(left, other.left), std::min(top, other.top)),
                Corner(std::max(right, other.right), std::max(bottom, other.bottom)));
    }
}

void CGeoRect::InflateRect(int64_t dx, int64_t dy) {
    // The sums are limited to what int32_t holds, about 256 degrees either way, so a large amount
    // stops there instead of overflowing.
    SetRect(Corner(ClampToInt32(left - dx), ClampToInt32(top - dy)),
            Corner(ClampToInt32(right + dx), ClampToInt32(bottom + dy)));
}

void CGeoRect::OffsetRect(int64_t dx, int64_t dy) {
    SetRect(Corner(ClampToInt32(left + dx), ClampToInt32(top + dy)),
            Corner(ClampToInt32(right + dx), ClampToInt32(bottom + dy)));
}

void CGeoRect::IncludePoint(CGeoPoint point) {
    const CGeoRect square = FromPoint(point);
    UnionRect(square);
    // The square reaches one unit beyond the point, and this takes that unit back: with right at
    // 10 and a point at 15, the union ends at 16 and right becomes 15. The width test keeps a
    // single point's square from becoming empty.
    if (right == square.right && Width() > 1) --right;
    if (bottom == square.bottom && Height() > 1) --bottom;
}

bool CGeoRect::ShiftDatum(DatumShift shift) {
    bool covered = false;
    const auto shiftAt = [&](int64_t x, int64_t y) {
        const auto found = GetDatumShifter().GetShift(CGeoPoint(x, y), shift);
        covered = covered || found;
        return found.value_or(GeoShift{});
    };
    // All four shifts are looked up before any edge moves, so that each midpoint belongs to the
    // old rectangle. A midpoint without a grid contributes a zero shift.
    const GeoShift west = shiftAt(left, top + Height() / 2);
    const GeoShift north = shiftAt(left + Width() / 2, top);
    const GeoShift east = shiftAt(right, bottom - Height() / 2);
    const GeoShift south = shiftAt(right - Width() / 2, bottom);
    left += west.dx;
    top += north.dy;
    right += east.dx;
    bottom += south.dy;
    return covered;
}

}  // namespace kest
