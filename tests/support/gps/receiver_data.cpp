/*
 * Builds the sample contents of a simulated receiver, with one waypoint that lacks an altitude and
 * with routes that copy their points from the waypoints, so that names and positions agree.
 */
#include "support/gps/receiver_data.h"

namespace kest::test {
namespace {

/// 2007-06-15 08:00 UTC.
constexpr int64_t kMorning = 1'181'894'400;

}  // namespace

ReceiverData SampleReceiverData() {
    const ReceiverPoints points{
        {"TRAILHEAD", 37.73, -119.56, 1220, "PARKING", kMorning},
        {"CAMP", 37.74, -119.55, 1850, "", kMorning},
        {"LAKE", 37.75, -119.53, 2100, "GOOD WATER", kMorning},
        {"PASS", 37.76, -119.52, std::nullopt, "", kMorning},
        {"SUMMIT", 37.77, -119.50, 2690, "", kMorning},
    };
    return {
        points,
        {{"ASCENT", {points[0], points[1], points[2]}}, {"RIDGE", {points[3], points[4]}}},
        {MakeReceiverTrack(20)},
        ReceiverPoint{"", 37.75, -119.55, 1900},
    };
}

ReceiverPoints MakeReceiverTrack(int count, double latitude, double longitude) {
    ReceiverPoints track;
    for (int i = 0; i < count; ++i) {
        // The last of 20 points lies 0.0019 degrees north of the first, 19 metres higher and 190
        // seconds later.
        track.push_back(
            {"", latitude + i * 0.0001, longitude, 1200 + i, "", kMorning + int64_t{10} * i});
    }
    return track;
}

}  // namespace kest::test
