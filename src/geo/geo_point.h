#pragma once

#include <cstdint>

#include "geo/units.h"

namespace kest {

enum class GeoDirection { kNorth = 0, kSouth = 1, kEast = 2, kWest = 3 };

/// Brings a longitude in units into [-200, 160) degrees, a range that keeps the Aleutians in one
/// piece: 172 E is held as -188.
int32_t WrapLongitude(int64_t x);

/// Limits a latitude in units to [-90, 90] degrees.
int32_t ClampLatitude(int64_t y);

/// A position in units of 2^-23 degree. The setters wrap the longitude and clamp the latitude;
/// copies and writes to the fields do not.
class CGeoPoint {
public:
    constexpr CGeoPoint() = default;
    CGeoPoint(int64_t newX, int64_t newY) { SetPoint(newX, newY); }
    static CGeoPoint FromDegrees(double longitude, double latitude);

    void SetPoint(int64_t newX, int64_t newY);
    void SetPoint(CGeoPoint other) { SetPoint(other.x, other.y); }
    void SetDegrees(double longitude, double latitude);

    /// Moves east or west. Any other direction sets x to 0.
    void OffsetX(int64_t amount, GeoDirection direction);
    /// Moves north or south. Any other direction sets y to 0.
    void OffsetY(int64_t amount, GeoDirection direction);

    /// Positive when this point lies east of `other`. Not wrapped.
    constexpr int64_t DeltaX(CGeoPoint other) const { return int64_t{x} - other.x; }
    /// Positive when this point lies south of `other`.
    constexpr int64_t DeltaY(CGeoPoint other) const { return int64_t{y} - other.y; }

    constexpr double GetLongitude() const { return FixedToDegrees(x); }
    constexpr double GetLatitude() const { return FixedToDegrees(-int64_t{y}); }
    /// The longitude in [-180, 180], as people and other programs expect it.
    constexpr double GetStandardLongitude() const {
        return GetLongitude() < -180 ? GetLongitude() + 360 : GetLongitude();
    }

    constexpr bool IsEqual(int32_t otherX, int32_t otherY) const {
        return x == otherX && y == otherY;
    }
    friend constexpr bool operator==(CGeoPoint, CGeoPoint) = default;

    int32_t x = 0;  ///< Longitude, east positive.
    int32_t y = 0;  ///< Negated latitude: it grows southward, as on a screen.
};

}  // namespace kest
