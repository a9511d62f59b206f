/*
 * Turns waypoints near a line into profile marks. One pending candidate holds the closest sample
 * so far for one waypoint, and becomes a mark once the line has left it. Samples must come in line
 * order, with Finish called once at the end: it settles the last candidate and moves the marks
 * out.
 */
#include "views/profile/waypoint_capture.h"

#include <algorithm>
#include <utility>

#include "geo/distance.h"

namespace kest {
namespace {

constexpr int kLeastCaptureFeet = 250;
constexpr int kExtraCaptureFeet = 20;

}  // namespace

// Half the sample spacing plus a margin keeps a waypoint beside the middle of a gap in reach: 10
// points a mile give 264 + 20 = 284 feet, while 20 give 152, raised to 250. pointsPerMile must not
// be 0.
WaypointCapture::WaypointCapture(std::vector<NamedPoint> waypoints, int pointsPerMile)
    : m_waypoints(std::move(waypoints)),
      m_captureFeet(
          std::max(kFeetPerMile / 2 / pointsPerMile + kExtraCaptureFeet, kLeastCaptureFeet)) {}

void WaypointCapture::Visit(CGeoPoint point, int sample) {
    const std::optional<Candidate> nearest = FindNearest(point, sample);
    if (!m_candidate || !nearest || nearest->waypoint != m_candidate->waypoint) {
        // Within 250 feet of the old waypoint, a different one takes over and the old gets no
        // mark. Farther on, or with nothing in reach, the old one is marked first.
        if (m_candidate && (!nearest || GetDistanceFeet(m_candidate->waypoint->point, point) >
                                            kLeastCaptureFeet)) {
            Commit();
        }
        m_candidate = nearest;
    } else if (nearest->feet < m_candidate->feet) {
        m_candidate = nearest;
    }
}

std::vector<ProfileMark> WaypointCapture::Finish() {
    if (m_candidate) Commit();
    return std::move(m_marks);
}

std::optional<WaypointCapture::Candidate> WaypointCapture::FindNearest(CGeoPoint point,
                                                                       int sample) const {
    // A generous box spares most waypoints the exact distance.
    const double reachMiles = 2.0 * m_captureFeet / kFeetPerMile;
    const int64_t reachX = DegreesToFixed(reachMiles * DegreesLongitudePerMile(point));
    const int64_t reachY = DegreesToFixed(reachMiles * DegreesLatitudePerMile(point));

    std::optional<Candidate> nearest;
    for (const NamedPoint& waypoint : m_waypoints) {
        if (std::abs(waypoint.point.DeltaX(point)) > reachX ||
            std::abs(waypoint.point.DeltaY(point)) > reachY)
            continue;
        const uint32_t feet = GetDistanceFeet(waypoint.point, point);
        // The first hit must be in reach and later ones strictly closer, so the earlier waypoint
        // in the list wins a tie.
        if (nearest ? feet < nearest->feet : feet <= m_captureFeet)
            nearest = {&waypoint, feet, sample};
    }
    return nearest;
}

void WaypointCapture::Commit() {
    m_marks.push_back({m_candidate->waypoint->name, m_candidate->sample});
    m_candidate.reset();
}

}  // namespace kest
