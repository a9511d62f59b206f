#pragma once

#include "platform/base/types.h"

namespace kest {

enum class GarminId : uint16_t {
    Acknowledgement = 6,
    Command = 10,
    TransferComplete = 12,
    DateAndTime = 14,
    Position = 17,
    NegativeAcknowledgement = 21,
    /// Announces how many packets follow.
    Records = 27,
    RouteHeader = 29,
    RouteWaypoint = 30,
    TrackPoint = 34,
    Waypoint = 35,
    RouteLink = 98,
    TrackHeader = 99,
    Protocols = 253,
    ProductRequest = 254,
    ProductData = 255,
};

enum class GarminCommand : uint16_t {
    SendPosition = 2,
    SendRoutes = 4,
    SendTime = 5,
    SendTracks = 6,
    SendWaypoints = 7,
    PowerOff = 8,
};

/// The same over a serial port and over USB.
struct GarminPacket {
    GarminId id;
    Bytes data;

    /// A packet whose data is one 16-bit number.
    template <class Number>
    static GarminPacket WithNumber(GarminId id, Number number) {
        const auto value = static_cast<uint16_t>(number);
        return {id, {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)}};
    }
    static GarminPacket ForCommand(GarminCommand command) {
        return WithNumber(GarminId::Command, command);
    }
    static GarminPacket ProductRequest() { return {GarminId::ProductRequest, {0x20}}; }
};

}  // namespace kest
