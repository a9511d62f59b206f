/*
 * Works out which record layouts a receiver uses, from the protocol array it sends or else from
 * the preference ProtocolCode. ReadProtocols walks the array once, with a static table telling it
 * what the "D" entries after each "A" entry stand for, and stores the numbers it supports. The
 * getters then choose between a stored number and the preference each time they are called, so a
 * changed preference takes effect without another read.
 */
#include "gps/garmin/garmin_types.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "gps/link/traffic_log.h"
#include "platform/base/byte_reader.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

// A tag byte and a 16-bit number.
constexpr size_t kEntrySize = 3;
constexpr int kLinkType = 210;

// ProtocolCode holds three types of three digits each.
int CodeWaypoint() { return Prefs().GPSSettings.ProtocolCode / 1'000'000; }
// With 108201109, dividing by 1000 gives 108201, and the remainder 201 is the route header.
int CodeRouteHeader() { return Prefs().GPSSettings.ProtocolCode / 1000 % 1000; }
int CodeRouteWaypoint() { return Prefs().GPSSettings.ProtocolCode % 1000; }

}  // namespace

/// What one "D" entry after an "A" entry stands for.
struct CGarminTypes::Slot {
    int CGarminTypes::*type;
    const char* name;
    std::vector<int> supported;
};

struct CGarminTypes::Protocol {
    int number;
    std::vector<Slot> entries;
};

// The result points into a static table, so ReadProtocols can keep a span of its entries between
// turns of the loop.
const CGarminTypes::Protocol* CGarminTypes::FindProtocol(int number, bool withA302) {
    static const std::vector<Protocol> protocols = [] {
        const std::vector<int> waypoints{100, 102, 103, 104, 105, 106, 107, 108, 109, 110, 155};
        const Slot waypoint{&CGarminTypes::m_waypoint, "Waypoints", waypoints};
        const Slot routeHeader{&CGarminTypes::m_routeHeader, "Route Header", {200, 201, 202}};
        const Slot routePoint{&CGarminTypes::m_routeWaypoint, "Route Points", waypoints};
        const Slot routeLink{&CGarminTypes::m_routeLink, "Route Link", {kLinkType}};
        const Slot trackHeader{&CGarminTypes::m_trackHeader, "Track Header", {310, 311, 312}};
        const Slot trackPoint{&CGarminTypes::m_trackPoint, "Tracks", {300, 301, 302, 304}};
        return std::vector<Protocol>{
            {100, {waypoint}},
            {200, {routeHeader, routePoint}},
            {201, {routeHeader, routePoint, routeLink}},
            {300, {trackPoint}},
            {301, {trackHeader, trackPoint}},
        };
    }();
    // A302 is looked up as A301, so it gets the same two slots: track header, then track point.
    if (withA302 && number == 302) number = 301;
    const auto found = std::ranges::find(protocols, number, &Protocol::number);
    return found == protocols.end() ? nullptr : &*found;
}

void CGarminTypes::ReadProtocols(ByteSpan array, bool withA302, CTrafficLog* log) {
    std::span<const Slot> expected;
    for (ByteReader reader(array); reader.Remaining() >= kEntrySize;) {
        const uint8_t tag = reader.ReadU8();
        const int number = reader.ReadU16();
        // A "D" entry that no slot waits for also lands here and leaves `expected` empty, so it is
        // skipped. After A201, three "D" entries are matched, and a fourth is ignored.
        if (tag != 'D' || expected.empty()) {
            const Protocol* protocol = tag == 'A' ? FindProtocol(number, withA302) : nullptr;
            expected = protocol ? protocol->entries : std::span<const Slot>();
            continue;
        }
        const Slot& slot = expected.front();
        // The slot is used up even if its number turns out to be unsupported. Otherwise the next
        // "D" entry would be taken for the wrong kind of record.
        expected = expected.subspan(1);
        if (std::ranges::find(slot.supported, number) == slot.supported.end()) continue;
        this->*slot.type = number;
        if (log) log->LogInt(std::string("Garmin Protocol for ") + slot.name, number);
    }
    m_known = true;
}

// A type that is still 0 was not announced, so the preference fills that gap alone.
int CGarminTypes::AnnouncedOr(int announced, int fallback) const {
    return m_known && announced > 0 ? announced : fallback;
}

int CGarminTypes::Waypoint() const { return AnnouncedOr(m_waypoint, CodeWaypoint()); }
int CGarminTypes::RouteHeader() const { return AnnouncedOr(m_routeHeader, CodeRouteHeader()); }
int CGarminTypes::RouteWaypoint() const {
    return AnnouncedOr(m_routeWaypoint, CodeRouteWaypoint());
}

bool CGarminTypes::HasRouteLinks() const {
    // The link type counts once both the header and the waypoint type were announced. Short of
    // that, the preference decides, with links for 108 to 110.
    if (m_known && m_routeHeader > 0 && m_routeWaypoint > 0) return m_routeLink == kLinkType;
    return CodeRouteWaypoint() >= 108 && CodeRouteWaypoint() <= 110;
}

int CGarminTypes::TrackPoint(bool longRecord) const {
    // The preference picks just the fallback here; an announced track type wins in each case.
    switch (CodeRouteWaypoint()) {
    case 108:
    case 109:
        return AnnouncedOr(m_trackPoint, 301);
    case 110:
        return AnnouncedOr(m_trackPoint, longRecord ? 302 : 304);
    default:
        return AnnouncedOr(m_trackPoint, 300);
    }
}

}  // namespace kest
