/*
 * Gives the bearing and length of a route leg as text, and draws a leg between two pixel
 * positions. The text is measured from the waypoints at each call, so it follows a waypoint that
 * has moved. Drawing uses no leg object: the caller projects the ends and may shorten the line
 * first.
 */
#include "document/objects/kest_gps_leg.h"

#include <algorithm>
#include <cmath>

#include "document/objects/kest_waypoint.h"
#include "document/objects/painter_state.h"
#include "document/objects/screen_path.h"
#include "document/position_text.h"
#include "geo/distance.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

/// Whether the distance shows with one digit before the point: under 9.995 miles or kilometres.
bool IsSingleDigit(uint32_t feet) {
    // The limits are 9.995 in feet, rounded up: 9.995 * 5280 = 52773.6 and 9995 / 0.3048 =
    // 32791.99. In other units nothing is padded.
    const DistanceUnit unit = GetDisplayDistanceUnit();
    return (unit == DistanceUnit::kMiles && feet < 52774) ||
           (unit == DistanceUnit::kKilometers && feet < 32792);
}

}  // namespace

QString CKestGpsLeg::GetDistanceBearingText(bool pad) const {
    if (!IsComplete()) return "NA";
    double azimuth = 0;
    const uint32_t feet = GetDistanceFeet(m_pFrom->GetPosition(), m_pTo->GetPosition(), &azimuth);
    if (feet > kMaxFeet) return "Out of Range";
    return FormatBearing(azimuth, Prefs().AzimuthDisplay, m_pFrom->GetPosition()) + ", " +
           (pad && IsSingleDigit(feet) ? "  " : "") + FormatUserDistance(feet, UnitSuffix::kShort);
}

void CKestGpsLeg::Draw(QPainter& painter, QPoint from, QPoint to, double zoom, bool active,
                       bool highlight) {
    const PainterAt saved(painter);
    const QColor color = highlight ? Qt::magenta : active ? Qt::red : Qt::blue;
    // The width follows the zoom but stays at least 1: zoom 3 gives 6, while zoom 0.1 gives 0.2,
    // which rounds to 0 and is raised.
    painter.setPen(QPen(color, std::max(RoundToInt(2 * zoom), 1), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    if (!highlight) return;
    // A leg pointing right has angle 0, so its barbs at 135 and 225 degrees both point back to the
    // left.
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    for (const double degrees : {135, 225}) {
        painter.drawLine(to, BarbEnd(to, angle + degrees * kRadiansPerDegree));
    }
}

}  // namespace kest
