/*
 * Plays the receiver's side of a packet protocol: Hear gathers bytes into a packet, Answer carries
 * out its command, and the reply goes back. The user's points, routes and tracks lie in data, but
 * once m_routeSlots exists it decides, by waypoint number, which points a route has. Whatever
 * changes a waypoint or those numbers must therefore end with FollowSlots. A track is read by
 * BeginTrack and then piece by piece by NextTrackPoints, which uses up m_track.
 */
#include "support/gps/eagle_receiver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace kest::test {
namespace {

constexpr double kMetresPerRadian = 6356752.3142;
constexpr double kRadians = std::numbers::pi / 180;
// Seconds taken off a time on its way out and added again on its way in.
constexpr int64_t kEpoch = 694'224'000;
constexpr size_t kHeaderSize = 8;
constexpr size_t kNameSize = 13;

/// Whole metres, cut toward zero as the receiver cuts its own positions. A value that lies within
/// a hair of whole metres came from them, when the program sent it, and the receiver keeps those:
/// cut, it could lose a metre that it was sent.
int32_t WholeMetres(double metres) {
    // So 1234.9999999 gives 1235, but 1234.9 gives 1234 and -1234.9 gives -1234.
    const double nearest = std::round(metres);
    return static_cast<int32_t>(std::abs(metres - nearest) < 1e-6 ? nearest : std::trunc(metres));
}

// The Mercator northing on a sphere; latitude 37.5 comes to about 4,494 km.
int32_t Northing(const ReceiverPoint& point) {
    return WholeMetres(kMetresPerRadian * std::asinh(std::tan(point.latitude * kRadians)));
}

int32_t Easting(const ReceiverPoint& point) {
    return WholeMetres(kMetresPerRadian * point.longitude * kRadians);
}

uint8_t Checksum(ByteSpan bytes) {
    // Chosen so that the bytes and their checksum add up to 0 modulo 256: a sum of 0x155 gives
    // 0xAB.
    return static_cast<uint8_t>(-std::accumulate(bytes.begin(), bytes.end(), 0));
}

// Reading past the end gives an empty item and leaves the list as it is.
template <class Item>
Item At(const std::vector<Item>& items, size_t index) {
    return index < items.size() ? items[index] : Item();
}

// Makes the list long enough for the index and never shortens it. The reference holds only until
// the list grows again.
template <class Item>
Item& Grow(std::vector<Item>& items, size_t index) {
    items.resize(std::max(items.size(), index + 1));
    return items[index];
}

/// The start of the reply for a waypoint or route slot.
ByteWriter SlotReply(size_t slot, size_t nextByte) {
    ByteWriter reply;
    reply.WriteU8(0);
    reply.WriteU16(static_cast<uint16_t>(slot));
    reply.WriteU8(static_cast<uint8_t>(nextByte));
    return reply;
}

}  // namespace

std::vector<Bytes> EagleReceiver::Heard(int command) const {
    std::vector<Bytes> found;
    for (const Request& request : m_heard) {
        if (request.command == command) found.push_back(request.data);
    }
    return found;
}

void EagleReceiver::Hear(uint8_t byte) {
    // Skips everything before a start byte.
    if (m_incoming.empty() && byte != 0x55) return;
    m_incoming.push_back(byte);
    if (m_incoming.size() < kHeaderSize) return;
    const size_t size = m_incoming[4] | m_incoming[5] << 8;
    // Content is followed by a checksum byte of its own, so a size of 3 makes a packet of 12
    // bytes; without content the header's 8 are all.
    if (size > 0 && m_incoming.size() <= kHeaderSize + size) return;

    // Emptied before the checks, so that the next byte starts afresh even if this packet is
    // dropped without a reply.
    const Bytes packet = std::exchange(m_incoming, {});
    // The header adds up to 0 by itself, so the second sum tests the content.
    if (Checksum(ByteSpan(packet).first(kHeaderSize)) != 0 || Checksum(packet) != 0) return;
    // Recorded before it is answered, so Heard also finds commands that Answer does not know.
    const Request& request = m_heard.emplace_back(
        packet[2] | packet[3] << 8, ToBytes(ByteSpan(packet).subspan(kHeaderSize, size)));

    const Bytes content = Answer(request);
    ByteWriter reply;
    reply.WriteU16(0x8155);
    // A reply carries the command plus 0x80: 0x0303 is answered as 0x0383.
    reply.WriteU16(static_cast<uint16_t>(request.command + 0x80));
    reply.WriteU16(static_cast<uint16_t>(content.size()));
    reply.WriteU8(0);
    reply.WriteU8(Checksum(reply.Data()));
    reply.WriteBytes(content);
    if (!content.empty()) reply.WriteU8(Checksum(content));
    Send(reply.Take(), 0);
}

void EagleReceiver::NumberRoutes() {
    // The numbers are made only once, at the first request, so routes that a test puts into data
    // later are not numbered.
    if (m_routeSlots) return;
    m_routeSlots.emplace();
    for (const ReceiverRoute& route : data.routes) {
        std::vector<uint16_t>& numbers = m_routeSlots->emplace_back();
        for (const ReceiverPoint& point : route.points) {
            const auto found = std::ranges::find(data.waypoints, point.name, &ReceiverPoint::name);
            // The first waypoint of that name counts. A name not found gets the number just past
            // the last waypoint, which reads as an empty point.
            numbers.push_back(static_cast<uint16_t>(found - data.waypoints.begin()));
        }
    }
}

// Rebuilds each route's points from the waypoints as they are now; a number without a waypoint
// gives an empty point.
void EagleReceiver::FollowSlots() {
    for (size_t route = 0; route < m_routeSlots->size(); ++route) {
        const std::vector<uint16_t>& numbers = (*m_routeSlots)[route];
        ReceiverPoints& points = Grow(data.routes, route).points;
        points.resize(numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i) points[i] = At(data.waypoints, numbers[i]);
    }
}

Bytes EagleReceiver::Answer(const Request& request) {
    // Must come before the commands, as the route handlers and FollowSlots use m_routeSlots
    // without a check.
    NumberRoutes();
    ByteReader reader(request.data);
    switch (request.command) {
    case 0x000D:
        return {sessionId};
    case 0x030E:
        return UnitInfo();
    case 0x0303:
        return ReadWaypoint(reader.ReadU16());
    case 0x0305:
        return ReadRoute(reader.ReadU16());
    case 0x0312:
        return BeginTrack(reader.ReadU8());
    case 0x0313:
        reader.Skip(1);
        return NextTrackPoints(reader.ReadU16());
    case 0x0304:
        WriteWaypoint(request.data);
        break;
    case 0x0306:
        WriteRoute(request.data);
        break;
    }
    // Writes and unknown commands are acknowledged with a bare header.
    return {};
}

Bytes EagleReceiver::UnitInfo() const {
    ByteWriter reply;
    reply.WriteFill(11);
    for (const int word : {waypointSlots, 0, routeSlots, waypointsPerRoute}) {
        reply.WriteU16(static_cast<uint16_t>(word));
    }
    reply.WriteU8(static_cast<uint8_t>(data.tracks.size()));
    return reply.Take();
}

Bytes EagleReceiver::ReadWaypoint(size_t slot) const {
    const ReceiverPoint point = At(data.waypoints, slot);
    // The byte after the slot number is 1 for a waypoint with a name and 0 for an empty slot.
    ByteWriter reply = SlotReply(slot, !point.name.empty());
    reply.WriteU8(0);
    reply.WriteI32(Northing(point));
    reply.WriteI32(Easting(point));
    reply.WriteFixedText(point.name, kNameSize);
    reply.WriteU32(static_cast<uint32_t>(point.time - kEpoch));
    return reply.Take();
}

void EagleReceiver::WriteWaypoint(const Bytes& record) {
    ByteReader reader(record);
    ReceiverPoint& point = Grow(data.waypoints, reader.ReadU16());
    reader.Skip(2);
    point = {};
    // The inverse of Northing; the line after it undoes Easting.
    point.latitude = std::atan(std::sinh(reader.ReadI32() / kMetresPerRadian)) / kRadians;
    point.longitude = reader.ReadI32() / kMetresPerRadian / kRadians;
    point.name = reader.ReadFixedText(kNameSize);
    point.time = reader.ReadU32() + kEpoch;
    // Routes that hold this slot's number take over its new name and place.
    FollowSlots();
}

Bytes EagleReceiver::ReadRoute(size_t slot) const {
    const std::vector<uint16_t> numbers = At(*m_routeSlots, slot);
    // Here the byte after the slot is the number of waypoints, which thus must stay below 256.
    ByteWriter reply = SlotReply(slot, numbers.size());
    reply.WriteFixedText(At(data.routes, slot).name, kNameSize);
    for (const uint16_t number : numbers) reply.WriteU16(number);
    return reply.Take();
}

void EagleReceiver::WriteRoute(const Bytes& record) {
    ByteReader reader(record);
    const size_t slot = reader.ReadU16();
    std::vector<uint16_t>& numbers = Grow(*m_routeSlots, slot);
    numbers.resize(reader.ReadU8());
    Grow(data.routes, slot).name = reader.ReadFixedText(kNameSize);
    for (uint16_t& number : numbers) number = reader.ReadU16();
    FollowSlots();
}

Bytes EagleReceiver::BeginTrack(size_t track) {
    // A copy, so that reading it piece by piece leaves data whole.
    m_track = At(data.tracks, track);
    // Gives an empty or unknown track one default point, so that the count below is 0 and does not
    // wrap.
    const ReceiverPoint origin = Grow(m_track, 0);
    ByteWriter reply;
    reply.WriteU16(0);
    reply.WriteI32(Northing(origin));
    reply.WriteI32(Easting(origin));
    reply.WriteU16(static_cast<uint16_t>(m_track.size() - 1));
    return reply.Take();
}

Bytes EagleReceiver::NextTrackPoints(size_t count) {
    // The first point is already known to the reader, so 5 points leave at most 4 steps. The max
    // keeps an empty track from wrapping below 0.
    count = std::min(count, std::max<size_t>(m_track.size(), 1) - 1);
    ByteWriter reply;
    reply.WriteU16(0);
    reply.WriteU16(static_cast<uint16_t>(count));
    // Dropping the first point after each step leaves the last one sent as the start of the next
    // request.
    for (; count > 0; --count, m_track.erase(m_track.begin())) {
        // Subtracts whole metres, so the steps add up to exactly each point's own northing and no
        // rounding error gathers. A step must fit in 16 bits, at most 32,767 m northward.
        reply.WriteI16(static_cast<int16_t>(Northing(m_track[1]) - Northing(m_track[0])));
        reply.WriteI16(static_cast<int16_t>(Easting(m_track[1]) - Easting(m_track[0])));
    }
    return reply.Take();
}

}  // namespace kest::test
