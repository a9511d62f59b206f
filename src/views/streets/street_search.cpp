/*
 * Tells whether a line comes into a box, either by one of its vertices or by points sampled along
 * its segments.
 */
#include "views/streets/street_search.h"

#include <algorithm>
#include <cmath>

namespace kest {
namespace {

constexpr int kExtraStep = 4;

bool SegmentMeets(QPoint from, QPoint to, const PixelRect& box) {
    // One unit wider, so that a segment due north or east has an area too.
    const PixelRect span = PixelRect::FromCorners(from, to).Normalized();
    if (!span.Inflated(1, 1).Intersects(box)) return false;

    // A 20 by 12 box gives a step of 10, and a segment 35 long then gets 4 points, 7 apart. The
    // ends are not among them; HasVertexIn tests those.
    const int step = std::min(box.Width(), box.Height()) / 2 + kExtraStep;
    const int count = static_cast<int>(std::ceil(std::hypot(span.Width(), span.Height()) / step));
    for (int i = 1; i <= count; ++i) {
        const QPointF point = to + QPointF(from - to) * i / (count + 1);
        if (box.Contains(QPoint(static_cast<int>(point.x()), static_cast<int>(point.y()))))
            return true;
    }
    return false;
}

}  // namespace

bool HasVertexIn(std::span<const QPoint> line, const PixelRect& box) {
    return std::ranges::any_of(line, [&](QPoint point) { return box.Contains(point); });
}

bool HasSegmentIn(std::span<const QPoint> line, const PixelRect& box) {
    const auto meets = [&](QPoint from, QPoint to) { return SegmentMeets(from, to, box); };
    // A line of fewer than two points has no neighbours to pair, so the answer is false.
    return std::ranges::adjacent_find(line, meets) != line.end();
}

}  // namespace kest
