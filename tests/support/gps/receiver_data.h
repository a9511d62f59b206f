#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kest::test {

struct ReceiverPoint {
    std::string name;
    double latitude = 0;
    double longitude = 0;
    std::optional<double> metres;
    std::string comment;
    /// Seconds since 1970 UTC.
    int64_t time = 0;
    /// Garmin's number; the dot, 18, is what a waypoint shows that no symbol was chosen for.
    uint16_t symbol = 18;
};
using ReceiverPoints = std::vector<ReceiverPoint>;

struct ReceiverRoute {
    std::string name;
    ReceiverPoints points;
};

/// What a simulated receiver holds. Uploads add to it.
struct ReceiverData {
    ReceiverPoints waypoints;
    /// Their points are among the waypoints.
    std::vector<ReceiverRoute> routes;
    std::vector<ReceiverPoints> tracks;
    /// Where it is; nothing while it has no fix.
    std::optional<ReceiverPoint> position;
};

/// Five waypoints in the Sierra Nevada (TRAILHEAD, CAMP, LAKE, PASS, SUMMIT), routes over the first
/// three (ASCENT) and the last two (RIDGE), a track of 20 points, and a fix at 37.75 N, 119.55 W.
ReceiverData SampleReceiverData();

/// Points about 36 feet and ten seconds apart, heading north on the morning of 2007-06-15.
ReceiverPoints MakeReceiverTrack(int count, double latitude = 37.7, double longitude = -119.6);

}  // namespace kest::test
