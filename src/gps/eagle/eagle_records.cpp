/*
 * Turns the data of Eagle replies into waypoints, routes, tracks and unit facts, and waypoints and
 * routes into the data of requests. Each reader takes its fields in wire order and asks IfWhole
 * once at the end whether the reply was long enough. Waypoint and route replies have one byte
 * before the slot number that requests lack, so a written record needs that byte in front before
 * it can be read back.
 */
#include "gps/eagle/eagle_records.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "document/objects/kest_waypoint.h"
#include "geo/mercator.h"
#include "gps/link/transfer_support.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/clock.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr size_t kNameSize = kEagleNameSize;
// Slot 2, in use 1, symbol 1, position 8, name 13 and time 4 bytes.
constexpr size_t kWaypointRecordSize = 29;
constexpr uint8_t kSlotInUse = 1;
/// In a reply, before the record's own fields: one byte of no use to us, and the slot number.
constexpr size_t kReplyPrefixSize = 3;
constexpr int kLongestStep = 16383;

/// Receivers count seconds of local wall-clock time from 1992-01-01.
constexpr int64_t kEpoch = 694'224'000;
constexpr uint32_t kLatestTime = 1'451'341'600;

/// A time past the receivers' last one, or none in the local calendar, is no time: the time of the
/// download would pass for the waypoint's own.
int64_t FromReceiverTime(uint32_t time) {
    if (time > kLatestTime) return kNoTime;
    // The count is split as if it were UTC and the fields are then read as local time, so 0 is
    // midnight of 1992-01-01 wherever the user is.
    return UnixFromLocalCalendar(CalendarFromUnix(time + kEpoch)).value_or(kNoTime);
}

uint32_t ToReceiverTime(int64_t time) {
    // Unsigned, so that it wraps: at offset 0 the second before 1992 becomes 4294967295, which
    // FromReceiverTime reads as no time.
    return static_cast<uint32_t>(time) + static_cast<uint32_t>(LocalUtcOffset(time) - kEpoch);
}

// Braces fix the order of the two reads, northing first; as arguments of a plain call they could
// run in either order.
EaglePosition ReadPosition(ByteReader& reader) { return {reader.ReadI32(), reader.ReadI32()}; }

template <class Record>
std::optional<Record> IfWhole(const ByteReader& reader, Record record) {
    return reader.Ok() ? std::optional(std::move(record)) : std::nullopt;
}

}  // namespace

std::optional<CGeoPoint> EaglePosition::ToPoint() const {
    // The sums of track steps can outgrow 32 bits, which the fields have room for but the
    // conversion does not.
    return PointFromDegrees(MercatorYToLatitude(ClampToInt32(northing)),
                            MercatorXToLongitude(ClampToInt32(easting)));
}

std::optional<EagleUnitInfo> ReadEagleUnitInfo(ByteSpan reply) {
    ByteReader reader(reply);
    EagleUnitInfo info;
    reader.Seek(11);
    info.waypointSlots = reader.ReadU16();
    reader.Skip(2);
    info.routeSlots = reader.ReadU16();
    info.waypointsPerRoute = reader.ReadU16();
    info.trackCount = reader.ReadU8();
    // The last field is the byte at offset 19, so a reply under 20 bytes gives nothing.
    return IfWhole(reader, info);
}

std::optional<GpsPoint> ReadEagleWaypoint(ByteSpan reply) {
    ByteReader reader(reply);
    reader.Skip(kReplyPrefixSize);
    const bool inUse = reader.ReadU8() == kSlotInUse;
    reader.Skip(1);  // The symbol.
    const std::optional<CGeoPoint> position = ReadPosition(reader).ToPoint();
    if (!inUse || !position) return std::nullopt;

    GpsPoint point;
    point.position = *position;
    point.name = FromReceiverText(reader.ReadText(kNameSize));
    point.time = FromReceiverTime(reader.ReadU32());
    return IfWhole(reader, point);
}

std::optional<EagleRoute> ReadEagleRoute(ByteSpan reply) {
    ByteReader reader(reply);
    reader.Skip(kReplyPrefixSize);
    EagleRoute route;
    route.waypointSlots.resize(reader.ReadU8());
    // A slot with no waypoints ends the reading here: its reply is whole with 4 bytes, while a
    // route of two needs 3 + 1 + 13 + 4 = 21.
    if (!route.waypointSlots.empty()) route.name = FromReceiverText(reader.ReadText(kNameSize));
    for (int& slot : route.waypointSlots) slot = reader.ReadU16();
    return IfWhole(reader, route);
}

std::optional<EagleTrackHeader> ReadEagleTrackHeader(ByteSpan reply) {
    ByteReader reader(reply);
    reader.Skip(2);
    const EagleTrackHeader header{ReadPosition(reader), reader.ReadU16()};
    return IfWhole(reader, header);
}

std::optional<EagleTrackSteps> ReadEagleTrackSteps(ByteSpan reply) {
    ByteReader reader(reply);
    reader.Skip(2);
    EagleTrackSteps track;
    for (int left = reader.ReadU16(); left > 0 && reader.Ok() && !track.ended; --left) {
        const EaglePosition step{reader.ReadI16(), reader.ReadI16()};
        // A step of 16383 still counts; 16384 in either direction marks the end, is not kept
        // itself, and leaves what follows unread.
        track.ended = step.northing > kLongestStep || step.easting > kLongestStep;
        if (!track.ended) track.steps.push_back(step);
    }
    return IfWhole(reader, track);
}

size_t EagleNameLength() {
    // The lower bound comes before the cast, since a negative setting would turn into a huge size:
    // -1 gives 1, 6 gives 6 and 20 gives 13.
    return std::min(static_cast<size_t>(std::max(Prefs().GPSSettings.MaxWaypointChars, 1)),
                    kNameSize);
}

std::string EagleWaypointName(const CKestWaypoint& waypoint) {
    return CutReceiverName(ToReceiverName(waypoint.GetName()), EagleNameLength());
}

Bytes WriteEagleWaypoint(int slot, const CKestWaypoint* waypoint, bool nad83,
                         std::optional<std::string_view> name) {
    ByteWriter record;
    record.WriteU16(static_cast<uint16_t>(slot));
    if (waypoint) {
        const CGeoPoint position = ToReceiverDatum(waypoint->GetPosition(), nad83);
        record.WriteU8(kSlotInUse);
        record.WriteU8(0);  // The symbol.
        record.WriteI32(LatitudeToMercatorY(position.GetLatitude()));
        record.WriteI32(LongitudeToMercatorX(position.GetStandardLongitude()));
        // A given name is not shortened to EagleNameLength here; that is up to the caller.
        record.WriteFixedText(name ? std::string(*name) : EagleWaypointName(*waypoint), kNameSize);
        record.WriteU32(ToReceiverTime(waypoint->m_tTime));
    }
    // For a null waypoint this fills all after the slot number, the in-use byte too, so that the
    // slot reads as empty.
    record.Align(kWaypointRecordSize);
    return record.Take();
}

GpsPoint KeptByEagle(const CKestWaypoint& waypoint) {
    // The slot number is skipped on reading, so 0 will do. The reader shifts no datum, so the
    // position must go in unshifted as well.
    Bytes reply = WriteEagleWaypoint(0, &waypoint, true);
    // A read reply has one byte before the record.
    reply.insert(reply.begin(), 0);
    // A waypoint that cannot be read back gives a default point; IsRenamedCopy compares the time
    // of this result with the one in a slot.
    return ReadEagleWaypoint(reply).value_or(GpsPoint{});
}

Bytes WriteEagleRoute(int slot, const EagleRoute& route) {
    ByteWriter record;
    record.WriteU16(static_cast<uint16_t>(slot));
    // The count is one byte: 256 waypoints would go out as 0, which ReadEagleRoute takes for an
    // empty slot.
    record.WriteU8(static_cast<uint8_t>(route.waypointSlots.size()));
    // Route names keep their case and may fill the record; the setting for the length of waypoint
    // names does not apply.
    record.WriteFixedText(CutReceiverName(ToReceiverName(route.name, NameCase::AsTyped), kNameSize),
                          kNameSize);
    for (const int waypoint : route.waypointSlots) record.WriteU16(static_cast<uint16_t>(waypoint));
    return record.Take();
}

}  // namespace kest
