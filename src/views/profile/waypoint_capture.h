#pragma once

#include <optional>
#include <vector>

#include "views/profile/profile_data.h"

namespace kest {

struct NamedPoint {
    QString name;
    CGeoPoint point;
};

/// Follows a line sample by sample, and marks each waypoint near it at the nearest sample. Of two
/// waypoints close together only the later is marked.
class WaypointCapture {
public:
    WaypointCapture(std::vector<NamedPoint> waypoints, int pointsPerMile);

    void Visit(CGeoPoint point, int sample);
    std::vector<ProfileMark> Finish();

private:
    struct Candidate {
        const NamedPoint* waypoint;
        uint32_t feet;
        int sample;
    };

    std::optional<Candidate> FindNearest(CGeoPoint point, int sample) const;
    void Commit();

    const std::vector<NamedPoint> m_waypoints;
    const uint32_t m_captureFeet;
    std::optional<Candidate> m_candidate;
    std::vector<ProfileMark> m_marks;
};

}  // namespace kest
