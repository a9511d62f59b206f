#pragma once

#include <QPoint>
#include <QString>

class QPainter;

namespace kest {

class CKestWaypoint;

/// The straight stretch between two successive waypoints of a GPS route.
class CKestGpsLeg {
public:
    CKestGpsLeg() = default;
    CKestGpsLeg(CKestWaypoint* from, CKestWaypoint* to) : m_pFrom(from), m_pTo(to) {}

    /// False only for the one leg of a route with fewer than two waypoints.
    bool IsComplete() const { return m_pFrom && m_pTo; }

    /// The bearing and the distance in the user's units, "NA" or "Out of Range". With `pad`,
    /// distances of one digit line up with those of two.
    QString GetDistanceBearingText(bool pad) const;

    /// Blue; red for the active route; magenta and with an arrowhead when highlighted.
    static void Draw(QPainter& painter, QPoint from, QPoint to, double zoom, bool active,
                     bool highlight);

    /// Longer legs are "Out of Range".
    static constexpr uint32_t kMaxFeet = 200'000'000;

    CKestWaypoint* m_pFrom = nullptr;
    CKestWaypoint* m_pTo = nullptr;
};

}  // namespace kest
