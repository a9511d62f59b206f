/*
 * Turns a line drawn on a texture into a route of evenly spaced grid points, and moves a camera
 * along it. A route must first be thinned by SampleFlyPath, as CameraOnPath travels only between
 * the kept points. Each camera step updates the stored progress, from which the next step without
 * a given progress continues.
 */
#include "views/gl/fly_path.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "geo/angles.h"
#include "geo/units.h"

namespace kest {
namespace {

constexpr double kMinLoopLength = 200;
constexpr double kMaxLoopGap = 50;

// A turn begins this far along one segment, and ends this far along the next.
constexpr double kTurnLate = 0.7;
constexpr double kTurnEarly = 0.2;
// The two parts of a turn, 0.3 before the corner and 0.2 after it, make 0.5 of a segment.
constexpr double kTurnWindow = 1 - kTurnLate + kTurnEarly;

// The largest value, 16384, fits in a signed 16-bit half, so Unpack gets both numbers back
// unchanged.
uint32_t Pack(QPointF pixel, QSize size) {
    const auto toGrid = [](double position, int extent) -> uint32_t {
        return std::clamp(RoundToInt(position * FlyRoute::kGridSize / extent), 0,
                          FlyRoute::kGridSize);
    };
    return toGrid(pixel.y(), size.height()) << 16 | toGrid(pixel.x(), size.width());
}

QPoint Unpack(uint32_t packed) {
    return {static_cast<int16_t>(packed), static_cast<int16_t>(packed >> 16)};
}

double Distance(QPointF a, QPointF b) { return QLineF(a, b).length(); }
double AngleOf(QPoint vector) { return std::atan2(vector.y(), vector.x()); }

/// The shorter way round.
double TurnBetween(double from, double to) {
    return NormalizeAngle180((to - from) * kDegreesPerRadian) * kRadiansPerDegree;
}

}  // namespace

FlyRoute BuildFlyPath(const std::vector<QPoint>& line, QSize size, int step) {
    if (line.empty() || size.isEmpty()) return {};
    FlyRoute route{.points = std::vector(2, Pack(line.front(), size))};
    double walked = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        const QPointF from = line[i - 1];
        const QPointF to = line[i];
        const double length = Distance(from, to);
        walked += length;
        // How far before the end of this segment the next point lies.
        double back = walked - static_cast<double>(route.points.size() - 1) * step;
        // Rounding up to whole steps makes the last point fall exactly on the line's end. With a
        // step of 10 and a single segment of 25 pixels, back goes from 15 to 20, and points land
        // 5, 15 and 25 pixels along; on an earlier segment they would land at 10 and 20.
        if (i + 1 == line.size()) back = std::ceil(back / step) * step;
        // A segment without length must not reach the division by length below.
        if (length == 0) back = std::min(back, 0.0);
        for (; back >= 0; back -= step)
            route.points.push_back(Pack(back == 0 ? to : to + (from - to) * back / length, size));
    }
    route.loop = walked > kMinLoopLength && Distance(line.front(), line.back()) < kMaxLoopGap;
    return route;
}

int CFlyPath::SampleFlyPath(int spacing, int textureSize) {
    m_kept.clear();
    if (m_route.points.size() < 2 || textureSize < 1) return 0;
    const double pixelsPerUnit = static_cast<double>(textureSize) / FlyRoute::kGridSize;
    for (const uint32_t packed : m_route.points) {
        const QPoint point = Unpack(packed);
        // The distance is measured from the last kept point, not from the previous one. On a
        // texture of 1024 pixels a unit is 0.0625 pixels, so a spacing of 10 takes 160 units.
        if (m_kept.empty() || Distance(m_kept.back(), point) * pixelsPerUnit >= spacing)
            m_kept.push_back(point);
    }
    return GetKeptCount();
}

std::optional<CFlyPath::Pose> CFlyPath::CameraOnPath(std::optional<double> progress,
                                                     int stepsPerSegment, double offset) {
    // Five kept points and 10 steps per segment give 40 steps. From a progress of 0.5, step 20,
    // the next call goes to step 21, which is segment 2 and 0.1 along it.
    const int steps = stepsPerSegment * (GetKeptCount() - 1);
    if (steps < 2) return std::nullopt;
    int step = RoundToInt(progress.value_or(m_progress) * steps);
    // A loop starts again at 0 instead of showing its last step; any other route stays at its end.
    if (!progress && ++step >= steps) step = m_route.loop ? 0 : steps;
    m_progress = static_cast<double>(step) / steps;

    // The final step belongs to the end of the last segment, with along at 1, as no segment starts
    // there.
    const int segment = std::min(step, steps - 1) / stepsPerSegment;
    const double along = static_cast<double>(step) / stepsPerSegment - segment;
    const QPoint place = m_kept[segment] + (m_kept[segment + 1] - m_kept[segment]) * along;
    const double direction = GetDirection(segment, along);
    // Rows grow southward, so angles run clockwise and a quarter turn less is left: flying east,
    // angle 0, left is north and the heading is 90.
    const double left = direction - std::numbers::pi / 2;
    return Pose{place + QPointF(std::cos(left), std::sin(left)) * offset,
                NormalizeAngle360(direction * kDegreesPerRadian + 90)};
}

double CFlyPath::GetDirection(int segment, double along) const {
    const int last = GetKeptCount() - 1;
    const QPoint from = m_kept[segment];
    const QPoint to = m_kept[segment + 1];
    // A missing neighbour is replaced by the segment's own end, which switches off the turn there.
    // A loop borrows the point at its other end.
    const QPoint before = segment > 0 ? m_kept[segment - 1] : m_route.loop ? m_kept[last] : from;
    const QPoint after = segment + 1 < last ? m_kept[segment + 2] : m_route.loop ? m_kept[0] : to;

    const double angle = AngleOf(to - from);
    // Both sides agree at a corner. In a 90-degree turn the first segment ends 0.3 / 0.5, or 54
    // degrees, into it, and the next begins 0.2 / 0.5, or 36 degrees, short of its own direction.
    if (along > kTurnLate && after != to)
        return angle + TurnBetween(angle, AngleOf(after - to)) * (along - kTurnLate) / kTurnWindow;
    if (along < kTurnEarly && before != from) {
        return angle -
               TurnBetween(AngleOf(from - before), angle) * (kTurnEarly - along) / kTurnWindow;
    }
    return angle;
}

}  // namespace kest
