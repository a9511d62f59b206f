#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>

namespace kest {

/// Points and sizes in pixels are Qt's own. Rectangles are not, see PixelRect.
using PixelPoint = QPoint;
using PixelSize = QSize;

/// A rectangle of pixels that excludes its right and bottom edges, unlike QRect. Convert with
/// ToQRect only to paint.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr PixelRect FromSize(PixelPoint topLeft, PixelSize size) {
        return {topLeft.x(), topLeft.y(), topLeft.x() + size.width(), topLeft.y() + size.height()};
    }
    static constexpr PixelRect FromSize(PixelSize size) { return FromSize({}, size); }
    static constexpr PixelRect FromCorners(PixelPoint topLeft, PixelPoint bottomRight) {
        return {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
    }
    constexpr QRect ToQRect() const { return {left, top, Width(), Height()}; }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr PixelSize Size() const { return {Width(), Height()}; }
    constexpr PixelPoint TopLeft() const { return {left, top}; }
    constexpr PixelPoint BottomRight() const { return {right, bottom}; }
    constexpr PixelPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

    constexpr bool Contains(PixelPoint point) const {
        return left <= point.x() && point.x() < right && top <= point.y() && point.y() < bottom;
    }
    /// False for an empty `other`.
    constexpr bool Contains(const PixelRect& other) const {
        return !other.IsEmpty() && Intersected(other) == other;
    }
    constexpr bool Intersects(const PixelRect& other) const {
        return !Intersected(other).IsEmpty();
    }

    /// All zero where the two do not overlap.
    [[nodiscard]] constexpr PixelRect Intersected(const PixelRect& other) const {
        const PixelRect common{std::max(left, other.left), std::max(top, other.top),
                               std::min(right, other.right), std::min(bottom, other.bottom)};
        return common.IsEmpty() ? PixelRect{} : common;
    }
    /// The bounding box of the two; an empty one does not count.
    [[nodiscard]] constexpr PixelRect United(const PixelRect& other) const {
        if (other.IsEmpty()) return IsEmpty() ? PixelRect{} : *this;
        if (IsEmpty()) return other;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    [[nodiscard]] constexpr PixelRect Translated(PixelPoint by) const {
        return {left + by.x(), top + by.y(), right + by.x(), bottom + by.y()};
    }
    /// Grown on every side; negative amounts shrink it.
    [[nodiscard]] constexpr PixelRect Inflated(int dx, int dy) const {
        return {left - dx, top - dy, right + dx, bottom + dy};
    }
    /// With the edges swapped as needed to make width and height non-negative.
    [[nodiscard]] constexpr PixelRect Normalized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
    }

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace kest
