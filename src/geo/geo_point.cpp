/*
 * Keeps positions within the wrapped longitude and clamped latitude ranges. The arithmetic runs in
 * 64 bits, because a full turn in units of 2^-23 degree does not fit int32_t, and it narrows only
 * after WrapLongitude or ClampLatitude has bounded the value.
 */
#include "geo/geo_point.h"

#include <algorithm>

namespace kest {
namespace {

constexpr int64_t kFullTurn = DegreesToFixed(360);
constexpr int64_t kWestLimit = DegreesToFixed(-200);
constexpr int64_t kPole = DegreesToFixed(90);

}  // namespace

int32_t WrapLongitude(int64_t x) {
    if (x < kWestLimit || x >= kWestLimit + kFullTurn) {
        // C++ remainders take the dividend's sign, so a turn is added before the second one. For
        // 172 degrees: 172 + 200 + 360 = 732, remainder 12, result -188.
        x = kWestLimit + (x % kFullTurn - kWestLimit + kFullTurn) % kFullTurn;
    }
    return static_cast<int32_t>(x);
}

int32_t ClampLatitude(int64_t y) { return static_cast<int32_t>(std::clamp(y, -kPole, kPole)); }

CGeoPoint CGeoPoint::FromDegrees(double longitude, double latitude) {
    return {DegreesToFixed(longitude), DegreesToFixed(-latitude)};
}

void CGeoPoint::SetPoint(int64_t newX, int64_t newY) {
    x = WrapLongitude(newX);
    y = ClampLatitude(newY);
}

void CGeoPoint::SetDegrees(double longitude, double latitude) {
    *this = FromDegrees(longitude, latitude);
}

void CGeoPoint::OffsetX(int64_t amount, GeoDirection direction) {
    // Whole turns do not change the place; dropping them first keeps the sum below from
    // overflowing.
    amount %= kFullTurn;
    switch (direction) {
    case GeoDirection::kEast:
        x = WrapLongitude(x + amount);
        break;
    case GeoDirection::kWest:
        x = WrapLongitude(x - amount);
        break;
    default:
        x = 0;
    }
}

void CGeoPoint::OffsetY(int64_t amount, GeoDirection direction) {
    // A full turn reaches either pole from any int32_t, so a larger amount would give the same
    // result.
    amount = std::clamp(amount, -kFullTurn, kFullTurn);
    switch (direction) {
    case GeoDirection::kNorth:
        y = ClampLatitude(y - amount);
        break;
    case GeoDirection::kSouth:
        y = ClampLatitude(y + amount);
        break;
    default:
        y = 0;
    }
}

}  // namespace kest
