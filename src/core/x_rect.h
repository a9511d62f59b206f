#pragma once

#include <cstdint>

namespace kest {

/// A rectangle that excludes its right and bottom edges.
struct XRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const XRect&) const = default;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int32_t x, int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }

    /// Swaps edges that are the wrong way round.
    void NormalizeRect();
    /// These normalise first, then move each side outwards or inwards by its amount.
    void InflateRect(const XRect& amounts);
    void InflateRect(int32_t l, int32_t t, int32_t r, int32_t b) { InflateRect({l, t, r, b}); }
    void DeflateRect(const XRect& amounts);
    void DeflateRect(int32_t l, int32_t t, int32_t r, int32_t b) { DeflateRect({l, t, r, b}); }
};

/// These normalise both sources in place. An empty result is all zeros, and reported as false.
bool XUnionRect(XRect& target, XRect& first, XRect& second);
bool XIntersectRect(XRect& target, XRect& first, XRect& second);

}  // namespace kest
