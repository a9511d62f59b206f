/*
 * Answers whole packets from the program and keeps the simulated receiver's data up to date.
 * Answer logs each message and picks a path by its id: arriving records are decoded into the data,
 * while a command is answered with a series that the record builders encode from it. A route
 * arrives as a header and then its points; the header sets m_route, which the points rely on, so
 * that order matters. The protocol array decides the form of route headers in both directions.
 */
#include "support/gps/garmin_device.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/clock.h"

namespace kest::test {
namespace {

enum Id {
    kCommand = 10,
    kComplete = 12,
    kTime = 14,
    kPosition = 17,
    kRecords = 27,
    kRouteHeader = 29,
    kRoutePoint = 30,
    kTrackPoint = 34,
    kWaypoint = 35,
    kRouteLink = 98,
    kTrackHeader = 99,
    kProtocols = 253,
    kProductRequest = 254,
    kProductData = 255,
};
// The names without a value count on from 4: kSendTime is 5, kSendTracks 6 and kSendWaypoints 7. A
// name put in between would shift those after it.
enum Command { kSendPosition = 2, kSendRoutes = 4, kSendTime, kSendTracks, kSendWaypoints };

// Positions travel as 32-bit integers in which 2^31 stands for 180 degrees, so 90 degrees is
// 1,073,741,824.
constexpr double kSemicircles = 2147483648.0 / 180;
// Marks a missing altitude in a record.
constexpr float kNoAltitude = 1.0e25F;
// Record times count from 1989-12-31 00:00 UTC, which is 7304 days of 86,400 seconds after 1970.
constexpr int64_t kEpoch = 631'065'600;

// Two bytes, the low one first: 300 becomes 44, 1. Higher bits are dropped.
Bytes Word(size_t value) { return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)}; }
Bytes Text(const std::string& text) { return ToBytes(text + '\0'); }

void WritePosition(ByteWriter& record, const ReceiverPoint& point) {
    record.WriteI32(static_cast<int32_t>(std::lround(point.latitude * kSemicircles)));
    record.WriteI32(static_cast<int32_t>(std::lround(point.longitude * kSemicircles)));
}

// Shared by the writer and the reader of the record, so that both find the symbol in the same
// place.
constexpr size_t kD108Symbol = 4;

// The fills keep the fields at the offsets that FromD108 seeks: 4 + 2 + 18 puts the position at
// 24, its 8 bytes put the altitude at 32, and 4 + 12 more put the name at 48. A change of any
// width here has to be made there too.
Bytes D108(const ReceiverPoint& point) {
    ByteWriter record;
    record.WriteFill(kD108Symbol);
    record.WriteU16(point.symbol);
    record.WriteFill(18);
    WritePosition(record, point);
    record.WriteFloat(static_cast<float>(point.metres.value_or(kNoAltitude)));
    record.WriteFill(12);
    record.WriteZeroTerminated(point.name);
    record.WriteZeroTerminated(point.comment);
    record.WriteFill(4);
    return record.Take();
}

// Leaves the point's time at 0, as it takes none from the record.
ReceiverPoint FromD108(const Bytes& record) {
    ByteReader reader(record);
    ReceiverPoint point;
    reader.Seek(kD108Symbol);
    point.symbol = reader.ReadU16();
    reader.Seek(24);
    point.latitude = reader.ReadI32() / kSemicircles;
    point.longitude = reader.ReadI32() / kSemicircles;
    // The exact comparison works because the mark is the same float on both sides. A match leaves
    // metres empty.
    if (const float altitude = reader.ReadFloat(); altitude != kNoAltitude) point.metres = altitude;
    reader.Seek(48);
    point.name = reader.ReadZeroTerminated();
    point.comment = reader.ReadZeroTerminated();
    return point;
}

Bytes D301(const ReceiverPoint& point, bool first) {
    ByteWriter record;
    WritePosition(record, point);
    // 2007-06-15 08:00 UTC, 1,181,894,400, becomes 550,828,800. The point must not be earlier than
    // kEpoch, or the unsigned value wraps.
    record.WriteU32(static_cast<uint32_t>(point.time - kEpoch));
    record.WriteFloat(static_cast<float>(point.metres.value_or(kNoAltitude)));
    record.WriteFloat(kNoAltitude);
    record.WriteU8(first);
    return record.Take();
}

Bytes D600(const CalendarTime& time) {
    ByteWriter record;
    record.WriteU8(static_cast<uint8_t>(time.month));
    record.WriteU8(static_cast<uint8_t>(time.day));
    record.WriteU16(static_cast<uint16_t>(time.year));
    record.WriteU16(static_cast<uint16_t>(time.hour));
    record.WriteU8(static_cast<uint8_t>(time.minute));
    record.WriteU8(static_cast<uint8_t>(time.second));
    return record.Take();
}

// Unlike the other records, this one holds radians, as doubles.
Bytes D700(const ReceiverPoint& point) {
    ByteWriter record;
    record.WriteDouble(point.latitude * std::numbers::pi / 180);
    record.WriteDouble(point.longitude * std::numbers::pi / 180);
    return record.Take();
}

Bytes D201(size_t number, const std::string& name) {
    ByteWriter record;
    record.WriteU8(static_cast<uint8_t>(number));
    // The name is cut to 19 characters so that its closing zero still fits in the field of 20.
    record.WriteFixedText(name.substr(0, 19) + '\0', 20, ' ');
    return record.Take();
}

// Commands other than waypoints and routes fall through to the tracks, so RunCommand has to turn
// away the rest first.
GarminMessages Records(int command, const ReceiverData& data, int routeHeaderType) {
    GarminMessages records;
    if (command == kSendWaypoints) {
        for (const ReceiverPoint& point : data.waypoints)
            records.push_back({kWaypoint, D108(point)});
    } else if (command == kSendRoutes) {
        for (size_t i = 0; i < data.routes.size(); ++i) {
            const ReceiverRoute& route = data.routes[i];
            records.push_back({kRouteHeader, routeHeaderType == 201 ? D201(i + 1, route.name)
                                                                    : Text(route.name)});
            for (const ReceiverPoint& point : route.points) {
                // A link goes between two points but not after the header: the three points of
                // ASCENT give header, point, link, point, link, point.
                if (records.back().id == kRoutePoint) records.push_back({kRouteLink, Bytes(21)});
                records.push_back({kRoutePoint, D108(point)});
            }
        }
    } else {
        for (const ReceiverPoints& track : data.tracks) {
            records.push_back({kTrackHeader, Text("\1\xFFLOG")});
            for (const ReceiverPoint& point : track) {
                // Comparing addresses flags the first point of each track, where a new line
                // begins.
                records.push_back({kTrackPoint, D301(point, &point == track.data())});
            }
        }
    }
    return records;
}

}  // namespace

// Records that arrive get an empty answer; acknowledging them is left to the transport.
GarminMessages GarminDevice::Answer(const GarminMessage& message, ReceiverData& data) {
    heard.push_back(message);
    switch (message.id) {
    case kProductRequest:
        return {{kProductData, Text("\1\1\2\2Simulated receiver")}, {kProtocols, protocols}};
    case kCommand:
        return RunCommand(ByteReader(message.data).ReadU16(), data);
    case kWaypoint:
        Store(FromD108(message.data), data);
        break;
    case kRouteHeader:
        StoreRouteHeader(message.data, data);
        break;
    case kRoutePoint:
        // The receiver keeps a route's points among its waypoints.
        if (m_route < data.routes.size()) {
            // Store returns the waypoint as kept, with its name cut, and the route takes a copy of
            // that. Later changes to the waypoint do not reach the route.
            data.routes[m_route].points.push_back(Store(FromD108(message.data), data));
        }
        break;
    }
    return {};
}

void GarminDevice::NumberRoutes() {
    // The array is read in threes: a letter, then a number with its low byte first. The bound
    // skips an incomplete group at the end.
    for (size_t i = 0; i + 3 <= protocols.size(); i += 3) {
        if (protocols[i] == 'D' && protocols[i + 1] == 202 && protocols[i + 2] == 0) {
            protocols[i + 1] = 201;
        }
    }
}

int GarminDevice::RouteHeaderType() const {
    for (size_t i = 0; i + 3 <= protocols.size(); i += 3) {
        if (protocols[i] == 'D' && protocols[i + 1] == 201 && protocols[i + 2] == 0) return 201;
    }
    // Also the result when the array names neither type.
    return 202;
}

// The name is cut before the search, so that names which become equal share one waypoint. With a
// limit of 6, TRAILHUT replaces TRAILHEAD, as both become TRAILH. The reference holds until the
// list of waypoints next grows.
ReceiverPoint& GarminDevice::Store(const ReceiverPoint& point, ReceiverData& data) const {
    ReceiverPoint cut = point;
    cut.name = point.name.substr(0, longestName);
    const auto held = std::ranges::find(data.waypoints, cut.name, &ReceiverPoint::name);
    if (held != data.waypoints.end()) return *held = cut;
    return data.waypoints.emplace_back(cut);
}

void GarminDevice::StoreRouteHeader(const Bytes& header, ReceiverData& data) {
    ByteReader reader(header);
    if (RouteHeaderType() == 201) {
        // Number 0 is taken as 1, since number - 1 would otherwise wrap to a huge index.
        const auto number = std::max<size_t>(reader.ReadU8(), 1);
        std::string name = reader.ReadText(20);
        // If there is no zero, find gives npos and the limit alone decides the length.
        name = name.substr(0, std::min(name.find('\0'), longestRouteName));
        // Places below a high number are filled with empty routes: number 3 on an empty receiver
        // makes three.
        if (data.routes.size() < number) data.routes.resize(number);
        m_route = number - 1;
        data.routes[m_route] = {name, {}};
        return;
    }
    const std::string name = reader.ReadZeroTerminated().substr(0, longestRouteName);
    const auto held = std::ranges::find(data.routes, name, &ReceiverRoute::name);
    // The place is worked out before the list grows, which would invalidate the iterator. For a
    // new name it equals the old size, just where the new route lands.
    m_route = static_cast<size_t>(held - data.routes.begin());
    if (held == data.routes.end()) data.routes.emplace_back();
    data.routes[m_route] = {name, {}};
}

GarminMessages GarminDevice::RunCommand(int command, const ReceiverData& data) const {
    if (command == kSendTime) return {{kTime, D600(CalendarFromUnix(UnixTimeNow()))}};
    // Without a fix this falls through to the next line and gets an empty answer.
    if (command == kSendPosition && data.position) return {{kPosition, D700(*data.position)}};
    if (command != kSendWaypoints && command != kSendRoutes && command != kSendTracks) return {};

    GarminMessages series =
        script.contains(command) ? script.at(command) : Records(command, data, RouteHeaderType());
    // The count covers the records alone, not itself or the end. The sample routes make 6 + 4
    // records, so the count says 10 and 12 packets go out.
    series.insert(series.begin(), {kRecords, Word(series.size())});
    series.push_back({kComplete, Word(static_cast<size_t>(command))});
    return series;
}

}  // namespace kest::test
