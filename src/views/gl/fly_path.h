#pragma once

#include <QPointF>
#include <QSize>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kest {

/// A route across the 3D area, which is this many units wide and high, from its north-west corner.
struct FlyRoute {
    static constexpr int kGridSize = 16384;

    std::vector<uint32_t> points;  ///< Each is (row << 16) | column.
    bool loop = false;
};

/// Points `step` pixels apart along a line on a texture of `size`, the first one twice. What lies
/// outside is moved to the edge. A long line that ends near its start is a loop.
FlyRoute BuildFlyPath(const std::vector<QPoint>& line, QSize size, int step);

/// The flight along a route: the points of it that the camera passes, and how far it has come.
class CFlyPath {
public:
    struct Pose {
        QPointF place;   ///< In the units of FlyRoute.
        double heading;  ///< Degrees clockwise from north, in [0, 360).
    };

    CFlyPath() = default;
    explicit CFlyPath(FlyRoute route) : m_route(std::move(route)) {}

    bool HasRoute() const { return !m_route.points.empty(); }
    /// Keeps points at least `spacing` pixels apart, and returns their number. The progress stays.
    int SampleFlyPath(int spacing, int textureSize);
    int GetKeptCount() const { return static_cast<int>(m_kept.size()); }

    /// From 0 to 1.
    double GetProgress() const { return m_progress; }
    void SetProgress(double progress) { m_progress = progress; }
    /// A loop never is.
    bool IsFinished() const { return !m_route.loop && m_progress >= 1; }

    /// Moves to the step nearest to `progress`, or without one to the next step, and gives the
    /// camera there, `offset` units to the left of the path. Empty when there is no way to go.
    std::optional<Pose> CameraOnPath(std::optional<double> progress, int stepsPerSegment,
                                     double offset);

private:
    /// In radians, with the turns at both ends of the segment blended in.
    double GetDirection(int segment, double along) const;

    FlyRoute m_route;
    std::vector<QPoint> m_kept;
    double m_progress = 0;
};

}  // namespace kest
