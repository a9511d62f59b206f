#pragma once

// The data of Garmin packets, by record type; see docs/formats/gps-protocols.md. Readers give
// nothing for a record that is too short or whose position is out of range. Positions are in the
// receiver's datum.

#include <optional>
#include <string_view>

#include "gps/link/gps_importer.h"
#include "platform/base/types.h"

namespace kest {

class CKestWaypoint;

struct GarminTrackPoint {
    GpsPoint point;
    /// The byte that marks the first point of a track.
    uint8_t mark = 0;
};

std::optional<GpsPoint> ReadGarminWaypoint(ByteSpan data, int type);
std::optional<GarminTrackPoint> ReadGarminTrackPoint(ByteSpan data, int type);
/// Empty for a route that has none.
QString ReadGarminRouteName(ByteSpan data, int type);
/// Nothing for a type without numbers.
std::optional<int> ReadGarminRouteNumber(ByteSpan data, int type);
std::optional<int64_t> ReadGarminTime(ByteSpan data);
std::optional<CGeoPoint> ReadGarminPosition(ByteSpan data);

/// The longest name that a waypoint record of `type` holds.
size_t GarminNameSize(int type);
/// Whether route headers of `type` carry a number, by which the receiver keeps its routes. The
/// others carry only a name.
bool HasGarminRouteNumber(int type);
/// `name` is what the receiver is to call the waypoint. Texts are cut so that the record fits a
/// serial packet. D110 is written as D109.
Bytes WriteGarminWaypoint(const CKestWaypoint& waypoint, std::string_view name, CGeoPoint position,
                          int type);
/// What a receiver that speaks `type` keeps of `waypoint` sent under `name` at `position`: the
/// record as WriteGarminWaypoint has it, read back as the receiver gives it again, so that each
/// detail is to the record's precision and one the record lacks is empty. Nothing where the
/// position is out of range.
std::optional<GpsPoint> KeptGarminWaypoint(const CKestWaypoint& waypoint, std::string_view name,
                                           CGeoPoint position, int type);
/// The longest route name that a header holds.
inline constexpr size_t kGarminRouteNameSize = 19;
Bytes WriteGarminRouteHeader(const QString& name, int number, int type);
Bytes WriteGarminRouteLink();

}  // namespace kest
