#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kest {

/// `value`, or the nearest number that `Int` can hold; the fraction is dropped. NaN gives 0.
template <typename Int>
constexpr Int SaturateTo(double value) {
    using Limits = std::numeric_limits<Int>;
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value > static_cast<double>(Limits::min())) return static_cast<Int>(value);
    return value <= 0 ? Limits::min() : 0;
}

/// `value`, or the nearest 32-bit number.
constexpr int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

/// Rounds half away from zero.
constexpr int64_t RoundToLong(double x) { return SaturateTo<int64_t>(x < 0 ? x - 0.5 : x + 0.5); }
constexpr int32_t RoundToInt(double x) { return ClampToInt32(RoundToLong(x)); }

inline int32_t CeilToInt(double x) { return SaturateTo<int32_t>(std::ceil(x)); }
inline int32_t FloorToInt(double x) { return SaturateTo<int32_t>(std::floor(x)); }

// The three divisions take a positive divisor; 0 gives 0.

constexpr int32_t FloorDiv(int64_t a, int64_t b) {
    return b == 0 ? 0 : ClampToInt32(a / b - (a % b < 0 ? 1 : 0));
}

constexpr int32_t CeilDiv(int64_t a, int64_t b) {
    return b == 0 ? 0 : ClampToInt32(a / b + (a % b > 0 ? 1 : 0));
}

/// Rounds away from zero when the remainder reaches `b / 2`, that half being truncated: 4 / 3
/// gives 2, and a divisor of 1 adds one. The views' pixel rectangles depend on this.
constexpr int32_t DivRound(int64_t a, int64_t b) {
    if (b == 0) return 0;
    const int64_t magnitude = a < 0 ? -a : a;
    const int64_t quotient = magnitude / b + (magnitude % b >= b / 2 ? 1 : 0);
    return ClampToInt32(a < 0 ? -quotient : quotient);
}

}  // namespace kest
