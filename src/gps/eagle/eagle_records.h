#pragma once

// The data of Eagle requests and replies; see docs/formats/gps-protocols.md. Readers give nothing
// for data that is too short. Positions are in the receiver's datum.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gps/link/gps_importer.h"
#include "gps/link/gps_link.h"

namespace kest {

class CKestWaypoint;

/// Metres in the receiver's Mercator.
struct EaglePosition {
    int64_t northing = 0;
    int64_t easting = 0;

    /// Nothing when it is off the globe.
    std::optional<CGeoPoint> ToPoint() const;
};

struct EagleRoute {
    QString name;
    /// None in an empty slot.
    std::vector<int> waypointSlots;
};

struct EagleTrackHeader {
    EaglePosition origin;
    /// After the origin.
    int pointCount = 0;
};

struct EagleTrackSteps {
    /// Each from the point before.
    std::vector<EaglePosition> steps;
    /// The receiver marked the end of the track's data.
    bool ended = false;
};

/// The room for a name in waypoint and route records.
inline constexpr size_t kEagleNameSize = 13;

std::optional<EagleUnitInfo> ReadEagleUnitInfo(ByteSpan reply);
/// Nothing also for an empty slot.
std::optional<GpsPoint> ReadEagleWaypoint(ByteSpan reply);
std::optional<EagleRoute> ReadEagleRoute(ByteSpan reply);
std::optional<EagleTrackHeader> ReadEagleTrackHeader(ByteSpan reply);
std::optional<EagleTrackSteps> ReadEagleTrackSteps(ByteSpan reply);

/// The model's length of waypoint names, within the record's.
size_t EagleNameLength();
/// The name that `waypoint` has on the receiver unless it must be told apart from another: its
/// name in the receiver's letters, within the model's length, which may be shorter than the
/// record's.
std::string EagleWaypointName(const CKestWaypoint& waypoint);
/// A null `waypoint` empties the slot. It goes under `name`, or else under EagleWaypointName.
Bytes WriteEagleWaypoint(int slot, const CKestWaypoint* waypoint, bool nad83,
                         std::optional<std::string_view> name = std::nullopt);
/// What a receiver that is sent `waypoint` holds of it: the record written and read back, so that
/// each field is to the receiver's precision. Positions stay in the program's datum.
GpsPoint KeptByEagle(const CKestWaypoint& waypoint);
/// At most 255 waypoints.
Bytes WriteEagleRoute(int slot, const EagleRoute& route);

}  // namespace kest
